/*
 * Plays local files through the SDK as shared content, with a play list, a time bar and a volume
 * bar. A change of the pack's current file reaches mediaChange(), which asks the SDK for the
 * file's kind, swaps the video tile and the audio background, starts the capture at once and the
 * sharing after a delay. The SDK's events return through onMediaFileEvent(), which sets m_state,
 * the duration and the looks, so button handlers request a change and do not record it themselves.
 * When a file ends, the pack moves on and the cycle repeats.
 */
#include "share/ShareMediaPlayer.h"

#include "app/UILog.h"
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "share/ShareMediaPack.h"
#include "share/ShareMediaPlayerForm.h"
#include "share/ZkPlayerAudioBackground.h"
#include "share/ZkPlayerMediaItem.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
// Used for two waits: before sharing starts after a change of file, and between a file's end and
// the next one.
constexpr int kMediaSwitchDelayMs = 500;
constexpr int kAudioKind = 1;
constexpr int kVideoKind = 3;
constexpr int kMediaCaptureType = 3;
constexpr const char* kMediaPreviewId = "MediaFileLocalPreviewID";

QString zeroTimeText()
{
    return QStringLiteral("<font color = #e5ffffff >00:00/</font>") +
           QStringLiteral("<font color = #99ffffff >00:00</font>");
}

QString playLook(const char* name)
{
    const QString n = QLatin1String(name);
    // One arg() call replaces every %1, so a single name fills all four button states.
    return QStringLiteral("QPushButton{image: url(:/icons/%1_normal.png); border: 0px;}"
                          "QPushButton:hover{image: url(:/icons/%1_hover.png); border: 0px;}"
                          "QPushButton:pressed{image: url(:/icons/%1_click.png); border: 0px;}"
                          "QPushButton:disabled{image: url(:/icons/%1_disable.png); border: 0px;}")
        .arg(n);
}
} // namespace

ShareMediaPlayer::ShareMediaPlayer(bool openedDuringSharing)
    : QWidget(nullptr)
    , m_ui(new ShareMediaPlayerForm)
    , m_sdk(KorvSdkAdaptor::getInstance())
    , m_openedDuringSharing(openedDuringSharing)
{
    m_ui->setupUi(this);
    ZkResourceManager::registerResource(QStringLiteral("ZkPlayer.rcc"));
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(960, 628);
    setWindowTitle(tr("播放"));
    m_ui->timeAxis->setStyleSheet(gradientStyleSheet(m_ui->timeAxis->height() / 2, 0));

    m_timeLabel = new QLabel(m_ui->controlContainer);
    m_timeLabel->setStyleSheet(QStringLiteral("font: 25 12px;"));
    m_timeLabel->setText(zeroTimeText());

    // Created without a parent, so the destructor has to delete it.
    m_pack = new ShareMediaPack;
    connect(m_sdk, &KorvSdkAdaptor::sigMediaFileEvent, this, &ShareMediaPlayer::onMediaFileEvent);
    connect(m_sdk, &KorvSdkAdaptor::sigMediaFileStart, this, &ShareMediaPlayer::onMediaFileStart);
    connect(m_sdk, &KorvSdkAdaptor::sigMediaFileStop, this, &ShareMediaPlayer::onMediaFileStop);
    connect(m_pack, &ShareMediaPack::mediaListChange, this, &ShareMediaPlayer::mediaListChange);
    connect(m_pack, &ShareMediaPack::mediaAdded, this, &ShareMediaPlayer::mediaAdded);
    connect(m_pack, &ShareMediaPack::mediaChange, this, &ShareMediaPlayer::mediaChange);
    // Qt needs these types registered to copy them into queued signal deliveries.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    qRegisterMetaType<ShareMediaPlayer::Action>("ShareMediaPlayer::Action");

    // Bound to pressed, so the file changes as the mouse button goes down, not on release.
    connect(m_ui->preBtn, &QPushButton::pressed, m_pack, &ShareMediaPack::previous);
    connect(m_ui->nextBtn, &QPushButton::pressed, m_pack, &ShareMediaPack::next);
    connect(m_ui->minBtn, &QPushButton::pressed, this, &QWidget::showMinimized);

    m_knob = new QWidget(m_ui->timeAxisContainer);
    m_knob->setObjectName(QStringLiteral("progressKnob"));
    m_knob->setAttribute(Qt::WA_StyledBackground);
    m_knob->setFixedSize(14, 14);
    m_knob->move(0, 0);
    m_knob->setStyleSheet(
        QStringLiteral("background-color: #ffffff; border: 3px solid #53bbff; border-radius: 7px;"));
    m_ui->playListWidget->setStyleSheet(m_ui->playListWidget->styleSheet() +
                                        QStringLiteral("QTableWidget::item:selected{background-color:rgb(23, 26, 30);}"));
    _createFoldButton();
    m_ui->micBtn->setStyleSheet(QStringLiteral("image: url(:/icons/mic_mid.png); border: 0px;"));
    // Links slots such as on_maxBtn_clicked to the child whose object name is maxBtn, so it must
    // run after the children exist and have their names.
    QMetaObject::connectSlotsByName(this);
}

ShareMediaPlayer::~ShareMediaPlayer()
{
    // Connections go first, so that no report can reach a slot that uses m_pack or m_timeLabel
    // once they are gone.
    disconnect(m_sdk, nullptr, this, nullptr);
    disconnect(m_pack, nullptr, this, nullptr);
    disconnect(m_ui->preBtn, nullptr, m_pack, nullptr);
    disconnect(m_ui->nextBtn, nullptr, m_pack, nullptr);
    delete m_pack;
    m_pack = nullptr;
    m_timeLabel->deleteLater();
    m_timeLabel = nullptr;
    _mediaItemsClear();
    // The pooled tile outlives the player.
    _releaseVideoTile();
}

QWidget* ShareMediaPlayer::videoTile() const
{
    return m_videoTile.data();
}

// ---- Requests to the SDK ----

void ShareMediaPlayer::play()
{
    // Paused is tested first: a resume goes on from where the file stood, while a new capture
    // would begin the file again.
    if (m_state == StatePaused) {
        m_sdk->resumeContentCapture();
        return;
    }
    if (m_pack->mediaCount() == 0)
        return;
    if (m_pack->index() < 0) {
        // Files remain but none is current (the current one was deleted): start from the first.
        m_pack->replaceMedia(m_pack->at(0));
        // No capture is started here because replaceMedia() emits mediaChange, and that slot
        // starts it.
        return;
    }
    _startCapture(m_pack->currentMedia());
}

void ShareMediaPlayer::pause()
{
    // m_state stays as it is until the SDK reports the pause as an event.
    m_sdk->pauseContentCapture();
}

void ShareMediaPlayer::stop()
{
    m_sdk->stopContentCapture();
}

void ShareMediaPlayer::_startCapture(const QString& path)
{
    // Kept in a named variable so that the bytes behind constData() stay valid through the SDK
    // call.
    const QByteArray utf8 = path.toUtf8();
    KorvSDK::ZkContentInfo info;
    info.text = utf8.constData();
    m_sdk->startContentCapture(KorvSDK::ZkContentCaptureType(kMediaCaptureType), info, true);
}

void ShareMediaPlayer::_scheduleSharingStart()
{
    QTimer::singleShot(kMediaSwitchDelayMs, this, [this] {
        // The kind is read now: a file changed meanwhile decides the mode.
        m_sdk->startContentSharing(KorvSDK::ZkDualStreamMode(m_currentKind), true, false);
    });
}

// ---- SDK reports ----

void ShareMediaPlayer::onMediaFileEvent(const KorvSDK::ZkMediaFileEventType& type,
                                        const KorvSDK::ZkMediaFileEventArg& arg)
{
    const int position = arg.values[1];
    switch (int(type)) {
    case 0:
        m_state = StateOpened;
        // The open event supplies the duration on which the later position events rely, for the
        // knob as well as for spotting the end.
        m_duration = arg.values[2];
        m_totalText = timeText(m_duration);
        break;
    case 1:
        m_state = StateOther;
        break;
    case 2:
        m_state = StatePlaying;
        // Fault mended: sending the stored volume while muted would make a muted player audible.
        if (arg.flag2)
            m_sdk->adjustContentVolume(m_muted ? 0.0f : m_volume);
        _setPlayLook(true);
        if (m_currentKind == kAudioKind)
            m_ui->audioBGContainer->play(true);
        break;
    case 3:
        m_state = StatePaused;
        _setPlayLook(false);
        if (m_currentKind == kAudioKind)
            m_ui->audioBGContainer->play(false);
        break;
    case 4:
        m_state = StateStopped;
        _setPlayLook(false);
        UILogImpl("UI", 2, "%s, ZkMediaFileEventType_STOP", "onMediaFileEvent");
        if (m_currentKind == kAudioKind)
            m_ui->audioBGContainer->play(false);
        _updateSelected();
        break;
    case 5:
        timeChanged(position);
        // The end is seen as the position reaching the duration. The test for zero keeps a file
        // that has no duration yet from being skipped at position 0. In the single-file loop
        // next() returns the same file, and without a next file it does nothing.
        if (m_duration != 0 && m_duration == position)
            QTimer::singleShot(kMediaSwitchDelayMs, this, [this] { m_pack->next(); });
        break;
    default:
        break;
    }
}

// The play state is taken from onMediaFileEvent(), so the start and stop reports change nothing
// here.
void ShareMediaPlayer::onMediaFileStart(bool, bool) {}

void ShareMediaPlayer::onMediaFileStop(bool, bool) {}

void ShareMediaPlayer::mediaListChange(bool next, bool previous)
{
    // The flags come from the pack's own getNext() and getPrevious(), so the buttons follow the
    // play mode as well as the place in the list.
    m_ui->preBtn->setEnabled(previous);
    m_ui->nextBtn->setEnabled(next);
    m_ui->playListInfoLabel->setText(QStringLiteral("%1").arg(m_pack->mediaCount()) + tr("个本地文件"));
    m_ui->playBtn->setEnabled(m_pack->mediaCount() > 0);
}

void ShareMediaPlayer::mediaChange(const QString& path)
{
    m_ui->playListInfoLabel->setText(QStringLiteral("%1").arg(m_pack->mediaCount()) + tr("个本地文件"));
    // Forgets the old file's length until the new one opens; a late position event can then
    // neither scale the knob by it nor trigger the move to the next file.
    m_duration = 0;
    m_ui->titleLabel->setText(ShareMediaPack::displayName(path));

    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const KorvSDK::ZkMediaFileType type = m_sdk->getMediaFileType(native.c_str());
    const int old = m_currentKind;
    const int kind = type.kind;
    UILogImpl("UI", 2, "%s, media: %s, curFileType:%d, fileType:%d, w:%d, h:%d", "mediaChange",
              path.toUtf8().constData(), old, kind, type.width, type.height);

    bool sameKind = false;
    // A kind of 0 means that no recognised file came before, so there is no capture to stop and no
    // change of kind to announce.
    if (old != 0) {
        m_sdk->stopContentCapture();
        if (kind == old) {
            sameKind = true;
        } else if (kind != 0) {
            emit mediaAction(ActionSwitchKind, kVideoKind);
        } else if (old == kVideoKind) {
            on_deleteBtn_clicked();
        } else {
            emit mediaAction(ActionStopShare, 0);
        }
    }
    // A new kind gets a share start of its own besides the one of every
    // change of file; a first file that is unrecognised gets only the latter.
    if (!sameKind && (old != 0 || kind != 0)) {
        // Must be set before the timers fire, because they read it for the sharing mode. Going
        // from kind 1 to kind 3 queues this start and the one below; going from 3 to 3 queues only
        // the one below.
        m_currentKind = kind;
        _scheduleSharingStart();
    }
    _showKind(kind);
    _scheduleSharingStart();
    // The capture begins now, while the sharing start queued above follows 500 ms later.
    _startCapture(path);
    _updateSelected();
}

void ShareMediaPlayer::_showKind(int kind)
{
    // A kind that is neither audio nor video leaves the present picture as it is.
    if (kind == kAudioKind) {
        _releaseVideoTile();
        m_ui->audioBGContainer->show();
    } else if (kind == kVideoKind) {
        // A tile already held is reused when one video follows another, so the pool is asked only
        // when there is none.
        if (m_videoTile) {
            m_videoTile->show();
            m_videoTile->raise();
        } else {
            _showVideoTile();
        }
        m_ui->audioBGContainer->hide();
    }
}

void ShareMediaPlayer::_showVideoTile()
{
    m_foldBtn->hide();
    // The cast gives null when the pool has no cell or one of another type; the player then goes
    // on without a tile, and the fold button stays hidden.
    auto* tile = dynamic_cast<VideoCell*>(ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginMediaPlayer));
    if (!tile)
        return;
    m_videoTile = tile;
    // Kept hidden while its stream record is filled in and it moves into this layout.
    tile->hide();
    tile->setLocalPreview(true);
    // Fault mended: a local-preview tile pulls the camera ("LocalPreviewID"),
    // so the player showed the user's own camera, or black with the camera
    // off, where the shared file plays. The SDK gives the file's preview as
    // content under its own id; the name strip stays hidden as it is on a
    // local preview, since this record has no name to show.
    KorvSDK::ZkVideoStreamInfo info = tile->getVideoInfo();
    // These three fields are overwritten and the rest of the tile's record is written back as it
    // was read.
    info.dataSourceId = KorvSDK::ZkString(kMediaPreviewId);
    info.isContent = true;
    info.videoState = 5;
    tile->setVideoInfo(info);
    tile->setAudioNameViewVisible(false);
    // This takes the audio background out of the layout but leaves it a child of its parent, so
    // _releaseVideoTile() can put the same widget back.
    m_ui->videoHorizontalLayout->removeWidget(m_ui->audioBGContainer);
    m_ui->videoHorizontalLayout->addWidget(tile);
    tile->show();
    tile->raise();
    // Fault mended: an overlay container window over the video area showed
    // black over the play list and the preview wherever no compositor blends
    // it. The tile draws inside this window (no native surface of its own),
    // so the raised fold button stays above it without one.
    m_foldBtn->show();
    // Must follow the tile's raise(), or the tile would cover the button.
    m_foldBtn->raise();
    _placeFoldButton();
}

void ShareMediaPlayer::_releaseVideoTile()
{
    if (!m_videoTile)
        return;
    // Detaching the tile keeps Qt from deleting it along with the player's children, as it belongs
    // to the render manager's pool.
    m_videoTile->setParent(nullptr);
    m_ui->videoHorizontalLayout->removeWidget(m_videoTile);
    m_videoTile = nullptr;
    // The check keeps the audio background from being added to the layout a second time.
    if (m_ui->videoHorizontalLayout->indexOf(m_ui->audioBGContainer) < 0)
        m_ui->videoHorizontalLayout->addWidget(m_ui->audioBGContainer);
}

void ShareMediaPlayer::timeChanged(int elapsedMs)
{
    const QString text = QStringLiteral("<font color = #e5ffffff >%1/</font>").arg(timeText(elapsedMs)) +
                         QStringLiteral("<font color = #99ffffff >%1</font>").arg(m_totalText);
    m_timeLabel->setText(text);
    m_timeLabel->resize(QFontMetrics(m_timeLabel->font()).horizontalAdvance(text), m_timeLabel->height());
    // Without a duration there is no proportion: the knob stays at the start.
    const float share = m_duration > 0 ? float(elapsedMs) / float(m_duration) : 0.0f;
    // The travel is the bar less the knob, so the knob stays on the bar at the end. With a bar of
    // 614 and a knob of 14, half of the file puts it at 300.
    _moveKnob(float(m_ui->timeAxis->width() - m_knob->width()) * share);
}

// ---- Looks ----

QString ShareMediaPlayer::timeText(qint64 ms)
{
    // Parts of a second are dropped: 65999 ms reads 01:05. From one hour on an hour field appears,
    // so 3661000 ms reads 01:01:01.
    const qint64 s = ms / 1000;
    auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (s < 3600)
        return QStringLiteral("%1:%2").arg(two(s / 60), two(s % 60));
    return QStringLiteral("%1:%2:%3").arg(two(s / 3600), two((s % 3600) / 60), two(s % 60));
}

QString ShareMediaPlayer::gradientStyleSheet(int radius, float position)
{
    // position is the filled share of the bar, from 0 to 1. The second stop lies just 0.0001
    // further on, which turns the gradient into a sharp edge between the played and the remaining
    // part.
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #53bbff, "
                          "stop:%1 #53bbff, stop:%2 #71ffffff, stop:1.0 #71ffffff);border-radius: %3px;")
        .arg(double(position))
        .arg(double(position) + 0.0001)
        .arg(radius);
}

void ShareMediaPlayer::_setPlayLook(bool playing)
{
    // The button shows what a click will do, so the pause icon stands while the file plays.
    m_ui->playBtn->setStyleSheet(playLook(playing ? "pause" : "play"));
}

void ShareMediaPlayer::_setVolumeLevel(MediaVolumeLevel level)
{
    m_volumeLevel = level;
    static const char* const names[] = {"mic_high", "mic_mid", "mic_low", "mic_mute"};
    // The table is indexed by the level's value, so its order must follow MediaVolumeLevel; the
    // mask keeps the index between 0 and 3.
    m_ui->micBtn->setStyleSheet(
        QStringLiteral("image: url(:/icons/%1.png);  border: 0px;").arg(QLatin1String(names[int(level) & 3])));
}

void ShareMediaPlayer::_moveKnob(float x)
{
    const int barWidth = m_ui->timeAxis->width();
    m_knob->move(int(x), 0);
    // The bar may have no width before it is laid out, hence the guard against dividing by zero.
    m_ui->timeAxis->setStyleSheet(gradientStyleSheet(m_ui->timeAxis->height() / 2, barWidth > 0 ? x / barWidth : 0));
}

void ShareMediaPlayer::_moveDot(float x)
{
    const int barWidth = m_ui->volumeAxis->width();
    m_ui->volumeSlider->move(int(x), m_ui->volumeSlider->y());
    m_ui->volumeAxis->setStyleSheet(gradientStyleSheet(m_ui->volumeAxis->height() / 2, x / barWidth));
}

void ShareMediaPlayer::_setVolumeFromDot(float x)
{
    // The dot's travel stands for the whole volume range. With a travel of 100, x = 75 gives 0.75
    // and the high icon, 40 the middle one, 5 the low one and 0 the mute one.
    const float v = x / float(m_ui->volumeAxis->width() - m_ui->volumeSlider->width());
    MediaVolumeLevel level = VolumeMute;
    if (v >= 0.7f)
        level = VolumeHigh;
    else if (v >= 0.3f)
        level = VolumeMid;
    else if (v > 0)
        level = VolumeLow;
    _setVolumeLevel(level);
    m_volume = v;
    m_sdk->adjustContentVolume(v);
}

// ---- Buttons ----

void ShareMediaPlayer::on_maxBtn_clicked()
{
    if (!isFullScreen())
        showFullScreen();
    else
        showNormal();
}

void ShareMediaPlayer::on_closeBtn_clicked()
{
    // The pack's clear() emits no mediaChange, so emptying the list does not start another file;
    // the capture is stopped by closeEvent(), which close() leads to.
    m_pack->clear();
    m_ui->playListWidget->setRowCount(0);
    _mediaItemsClear();
    close();
}

void ShareMediaPlayer::on_playBtn_clicked()
{
    switch (m_state) {
    case StatePlaying:
        pause();
        emit mediaAction(ActionPause, kVideoKind);
        break;
    case StateStopped:
        // After a stop the file goes through replaceMedia() even when it is unchanged, because
        // mediaChange() then queues the sharing start again as well as the capture. play() would
        // start only the capture.
        if (m_pack->index() < 0 && m_pack->mediaCount() > 0)
            m_pack->replaceMedia(m_pack->at(0));
        else
            m_pack->replaceMedia(m_pack->currentMedia());
        break;
    // Covers the paused state, where play() resumes, and the states before playback, where it
    // starts the current or the first file.
    default:
        play();
        emit mediaAction(ActionPlay, kVideoKind);
        break;
    }
}

void ShareMediaPlayer::on_micBtn_clicked()
{
    const int travel = m_ui->volumeAxis->width() - m_ui->volumeSlider->width();
    if (!m_muted) {
        m_muted = true;
        m_sdk->adjustContentVolume(0.0f);
        // The icon is set directly, not through _setVolumeLevel(), so m_volumeLevel and m_volume
        // keep the values that unmuting restores.
        m_ui->micBtn->setStyleSheet(QStringLiteral("image: url(:/icons/mic_mute.png);  border: 0px;"));
        _moveDot(0);
    } else {
        m_muted = false;
        m_sdk->adjustContentVolume(m_volume);
        _setVolumeLevel(m_volumeLevel);
        // The dot's place is worked out again from the stored volume: a travel of 100 and a volume
        // of 0.4 put it at 40.
        _moveDot(float(travel) * m_volume);
    }
}

// ---- Mouse: seeking, volume, moving the window ----

void ShareMediaPlayer::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPos();
    // The bars lie in containers with their own coordinates, so each hit test maps the global
    // position into the container concerned.
    const QPoint p = m_ui->timeAxisContainer->mapFromGlobal(global);
    const QPoint q = m_ui->volumeAxisContainer->mapFromGlobal(global);
    // The bar is tested before its knob, so a press where they overlap moves the knob to the
    // pointer. The knob's own test further down catches the parts that stick out beyond the bar.
    if (m_ui->timeAxis->geometry().contains(p)) {
        // m_dragMode is 1 for moving the window, 2 for seeking, 3 for volume and 0 for none; the
        // move and release handlers act on it.
        m_dragMode = 2;
        const float limit = float(m_ui->timeAxis->width() - m_knob->width());
        // Taking off half the knob's width centres it under the pointer: a press at 107 with a 14
        // px knob puts its left edge at 100.
        _moveKnob(qBound(0.0f, float(p.x()) - float(m_knob->width()) / 2, limit));
    } else if (m_ui->volumeAxis->geometry().contains(q)) {
        m_dragMode = 3;
        const float limit = float(m_ui->volumeAxis->width() - m_ui->volumeSlider->width());
        const float x = qBound(0.0f, float(q.x()) - float(m_ui->volumeSlider->width()) / 2, limit);
        _moveDot(x);
        _setVolumeFromDot(x);
    } else if (m_knob->geometry().contains(p)) {
        m_dragMode = 2;
    } else if (m_ui->volumeSlider->geometry().contains(q)) {
        m_dragMode = 3;
    } else if (m_ui->titleBarContainer->geometry().contains(mapFromGlobal(global))) {
        m_dragMode = 1;
        m_lastCursor = global;
    }
    QWidget::mousePressEvent(event);
}

void ShareMediaPlayer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPos();
    if (m_dragMode == 2) {
        const QPoint p = m_ui->timeAxisContainer->mapFromGlobal(global);
        _moveKnob(qBound(0.0f, float(p.x()), float(m_ui->timeAxis->width() - m_knob->width())));
    } else if (m_dragMode == 3) {
        const QPoint q = m_ui->volumeAxisContainer->mapFromGlobal(global);
        const float x = qBound(0.0f, float(q.x()), float(m_ui->volumeAxis->width() - m_ui->volumeSlider->width()));
        _moveDot(x);
        // Volume takes effect throughout the drag, whereas a seek is sent once, on release.
        _setVolumeFromDot(x);
    } else if (m_dragMode == 1) {
        move(pos() + global - m_lastCursor);
        // The window moves by the distance since the last event, so the stored position has to
        // advance with each one.
        m_lastCursor = global;
    }
    QWidget::mouseMoveEvent(event);
}

void ShareMediaPlayer::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragMode == 2) {
        const float travel = float(m_ui->timeAxis->width() - m_knob->width());
        // Turns the knob's place back into a time: 300 of 600 px in a file of 120000 ms seeks to
        // 60000. Without any travel there is nothing to divide by, and no seek is sent.
        if (travel > 0)
            m_sdk->seekContentCapture(long(float(m_knob->x()) / travel * float(m_duration)));
    }
    m_dragMode = 0;
    QWidget::mouseReleaseEvent(event);
}

void ShareMediaPlayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_ui->videoWidget->geometry().contains(m_ui->videoContainer->mapFromGlobal(event->globalPos())))
        on_maxBtn_clicked();
    QWidget::mouseDoubleClickEvent(event);
}

// ---- Window events ----

void ShareMediaPlayer::closeEvent(QCloseEvent* event)
{
    // Listeners hear of the close before the capture stops. Every way of closing the window comes
    // through here, not just the close button.
    emit mediaAction(ActionClose, kVideoKind);
    m_sdk->stopContentCapture();
    event->accept();
}

void ShareMediaPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tile is shown only if one is held and the file is a video; otherwise the audio
    // background fills the area, also before the first file.
    if (m_videoTile && m_currentKind == kVideoKind) {
        m_ui->audioBGContainer->hide();
        m_videoTile->show();
        m_videoTile->raise();
        m_foldBtn->show();
        m_foldBtn->raise();
    } else {
        m_ui->audioBGContainer->show();
    }
    if (m_timeLabel->text().isNull())
        m_timeLabel->setText(zeroTimeText());
    _placeFoldButton();
    _placeTimeLabel();
    // A width of 0 is not stored, so m_panelWidth keeps the last real width of the play list.
    if (m_ui->playListContainer->width() != 0)
        m_panelWidth = m_ui->playListContainer->width();
}

void ShareMediaPlayer::_placeTimeLabel()
{
    const QRect next = m_ui->nextBtn->geometry();
    // The label is placed by hand, 29 px to the right of the next button: a button at x = 100 that
    // is 24 wide puts it at 153.
    m_timeLabel->setGeometry(next.x() + next.width() + 29, 4,
                             QFontMetrics(m_timeLabel->font()).horizontalAdvance(m_timeLabel->text()), 16);
}

void ShareMediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fold button's place is computed in code, so it has to be worked out again at each new
    // size.
    _placeFoldButton();
}
