/*
 * Runs a small frameless window that shows one borrowed video tile above a row of four buttons.
 * The tile comes from ZkRenderManager by render id and goes back through _giveBack, so m_cell is a
 * loan and null between loans. layoutRequest sends out the native window id; onStreamChanged looks
 * for the stream carrying that id, _layoutStream puts it on a tile, and onVideoFrameReady then
 * passes on frames whose data source matches. Clicks change SDK state or, in the waiting room,
 * cached flags, from which the buttons are redrawn. Hiding returns the tile; showAndUpdate borrows
 * one again.
 */
#include "share/ShareScreen_SuspendedWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "share/MenuButton.h"
#include "share/SuspendWaitRoomWidget.h"
#include "ui/framework/ZkUiCompat.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {
const char* const kSmallView = "[SmallView]";
const int kFloatingWidth = 240;
const int kFloatingHeight = 177;
const char* const kMicMutedIcon = ":/res/meeting/open_mic_click.png";
const char* const kCameraOffIcon = ":/res/meeting/open_camera_click.png";

// The cast gives null both for a null result and for a tile of another class, so callers must test
// what they get.
VideoCell* borrowCell(unsigned long long renderId)
{
    return dynamic_cast<VideoCell*>(ZkRenderManager::instance()->getZkVideoCell(renderId, ZkRenderOriginShareFloating));
}
} // namespace

// The 135 px video area and the 42 px button row stack without gaps to 177, which is
// kFloatingHeight; change one and the constant has to follow.
void Ui_ShareScreen_SuspendedWindow::setupUi(QWidget* form)
{
    // The style sheet set in the constructor selects the window by this object name, and the
    // button row by its own.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareScreen_SuspendedWindow"));
    form->setWindowTitle(QCoreApplication::translate("ShareScreen_SuspendedWindow", "Form"));
    form->resize(kFloatingWidth, kFloatingHeight);
    form->setMinimumSize(kFloatingWidth, kFloatingHeight);
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    videoWidget = new QWidget(form);
    videoWidget->setObjectName(QStringLiteral("videoWidget"));
    videoWidget->setMinimumSize(240, 135);
    videoWidget->setMaximumHeight(135);
    gridLayout_2 = new QGridLayout(videoWidget);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addWidget(videoWidget);
    horizontalWidget = new QWidget(form);
    horizontalWidget->setObjectName(QStringLiteral("horizontalWidget"));
    horizontalWidget->setFixedHeight(42);
    horizontalLayout = new QHBoxLayout(horizontalWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    int left = 0;
    int right = 0;
    // Null pointers skip the top and bottom margins: left and right stay as the style gives them,
    // the other two are set to 0 and 5.
    horizontalLayout->getContentsMargins(&left, nullptr, &right, nullptr);
    horizontalLayout->setContentsMargins(left, 0, right, 5);
    verticalLayout_2->addWidget(horizontalWidget);
}

ShareScreen_SuspendedWindow::ShareScreen_SuspendedWindow(bool mirror, QWidget* parent)
    : BaseFramelessWidget(parent)
    , m_mirror(mirror)
    , m_ui(new Ui_ShareScreen_SuspendedWindow)
    , m_adaptor(KorvSdkAdaptor::getInstance())
{
    // Must come before makeButton, which reads the row's height and adds to its layout. The
    // buttons stand left to right in the order of the calls below.
    m_ui->setupUi(this);
    auto makeButton = [this](const char* normal, const char* hover, const char* disabled, const char* name) {
        auto* button = new MenuButton(QString(), QString::fromLatin1(normal), QString::fromLatin1(hover),
                                      QString::fromLatin1(disabled), this, 60, 42, 10);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(m_ui->horizontalWidget->height());
        m_ui->horizontalLayout->addWidget(button);
        return button;
    };
    m_hideBtn = makeButton(":/res/meeting/hide_smallwindow_normal.png", ":/res/meeting/hide_smallwindow_hover.png", "",
                           "hideButton");
    m_cameraBtn = makeButton(":/res/meeting/camera_normal.png", ":/res/meeting/camera_hover.png",
                             ":/res/meeting/camera_disabled.png", "cameraButton");
    m_micBtn = makeButton(":/res/meeting/mic_normal.png", ":/res/meeting/mic_normal.png", "", "micButton");
    m_restoreBtn = makeButton(":/res/meeting/exit_smallwindow_normal.png", ":/res/meeting/exit_smallwindow_hover.png",
                              "", "restoreButton");
    // Closing hides the window, so hideEvent gives the tile back on this path too.
    connect(m_hideBtn, &MenuButton::clicked, this, &QWidget::close);
    connect(m_cameraBtn, &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onCameraClicked);
    connect(m_micBtn, &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onMicClicked);
    connect(m_restoreBtn, &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onRestoreClicked);

    setBackgroundColor(QColor(0, 0, 0, 255));
    setFramelessAttribute(ZkFL::Effect, false);
    setFramelessAttribute(ZkFL::DisplayScreenChanged, true);
    setTitleBar(this, false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setStyleSheet(QStringLiteral("QWidget#horizontalWidget{background-color: #242936;}"
                                 "QWidget#ShareScreen_SuspendedWindow{background-color: #00000000;}"));
    // Panel and tile share grid cell 0,0 and would lie on top of each other; setinWaitingRoom
    // shows one and hides the other.
    m_waitRoom = new SuspendWaitRoomWidget(this);
    m_ui->gridLayout_2->addWidget(m_waitRoom, 0, 0);
}

ShareScreen_SuspendedWindow::~ShareScreen_SuspendedWindow()
{
    // Done while m_ui still exists, because _giveBack uses its grid. A tile left under videoWidget
    // would be deleted with the window's children.
    removeVideoCell();
    // The notice deletes itself when closed; the QPointer then reads null, so it is not deleted
    // twice.
    if (m_notice)
        delete m_notice;
    delete m_ui;
}

// Maps energy to icon levels 0 to 9 in steps of ten: 9 or a negative value gives 0, 57 gives 5,
// 250 is capped at 9.
QString ShareScreen_SuspendedWindow::micLevelIcon(int energy)
{
    const int level = energy < 10 ? 0 : qMin(energy / 10, 9);
    return QStringLiteral(":/res/meeting/mic_normal_lev%1@2x.png").arg(level);
}

// For a 1920x1080 screen, a 240x177 window and margins 20 and 100 the result is (1660, 803).
QPoint ShareScreen_SuspendedWindow::cornerFor(const QSize& screenSize, const QSize& size, int right, int bottom)
{
    return QPoint(screenSize.width() - size.width() - right, screenSize.height() - size.height() - bottom);
}

// After a hide there is no tile, so one is borrowed under render id 0 and filled with the local
// stream; a later onStreamChanged may replace it.
void ShareScreen_SuspendedWindow::showAndUpdate()
{
    refreshCameraBtn();
    refreshMicBtn();
    if (!m_cell) {
        m_cell = borrowCell(0);
        if (m_cell) {
            UILogImpl(kSmallView, 2, "showAndUpdate");
            m_cell->setVideoInfo(m_local, false);
            m_ui->gridLayout_2->addWidget(m_cell, 0, 0);
            m_cell->setAudioNameViewVisible(true);
        }
    }
    // The tile is in the grid by now, so showEvent can seat and show it again if it is still
    // hidden.
    show();
    // Places the window once only; later shows leave it where it was moved. If it is hidden again
    // within the 200 ms, m_firstShow stays set and the next show tries again.
    QTimer::singleShot(200, this, [this] {
        if (!m_firstShow || !isVisible())
            return;
        m_firstShow = false;
        QScreen* screen = ZkUiCompat::screen(this);
        if (screen)
            move(cornerFor(screen->size(), size(), 20, 100));
    });
}

// The copy is kept even when nothing is redrawn, since showAndUpdate and _layoutStream fill local
// tiles from it.
void ShareScreen_SuspendedWindow::localStreamChanged(const KorvSDK::ZkVideoStreamInfo& info)
{
    m_local = info;
    if (m_cell && m_cell->isLocalVideoSource() && isVisible())
        m_cell->setVideoInfo(m_local, false);
}

QByteArray ShareScreen_SuspendedWindow::_windowIdText()
{
    // winId() creates the native window if there is none yet, so this works before the first show.
    return QByteArray::number(static_cast<qulonglong>(winId()));
}

void ShareScreen_SuspendedWindow::layoutRequest(KorvSDK::ZkUnityLayoutRequest& request)
{
    request.layoutMode = 10;
    // Held in a member so that the pointer to its data stays valid after the return, until the
    // next call replaces the text.
    m_windowId = _windowIdText();
    request.windowId = m_windowId.constData();
}

// While this is false onVideoFrameReady drops frames; the tile itself stays where it is.
void ShareScreen_SuspendedWindow::setInCall(bool inCall)
{
    m_inCall = inCall;
}

// The tile stays on loan and is merely hidden. Both buttons are refreshed because their state now
// comes from the other source, the cache instead of the SDK or the reverse.
void ShareScreen_SuspendedWindow::setinWaitingRoom(bool waiting)
{
    m_inWaitingRoom = waiting;
    if (m_cell)
        m_cell->setVisible(!waiting);
    m_waitRoom->setVisible(waiting);
    refreshMicBtn();
    refreshCameraBtn();
}

// No refresh is needed: the flag changes what a microphone click does, not how the button looks.
void ShareScreen_SuspendedWindow::setNeedHandup(bool need)
{
    m_needHandup = need;
}

void ShareScreen_SuspendedWindow::setForceVideoOn(bool force)
{
    if (force == m_forceVideoOn)
        return;
    m_forceVideoOn = force;
    refreshCameraBtn();
}

void ShareScreen_SuspendedWindow::updateVideoState()
{
    refreshCameraBtn();
}

void ShareScreen_SuspendedWindow::updateMicState()
{
    refreshMicBtn();
}

// May be called twice in a row: a restore click calls it, then hide() calls it again through
// hideEvent and finds m_cell null.
void ShareScreen_SuspendedWindow::removeVideoCell()
{
    if (!m_cell)
        return;
    UILogImpl(kSmallView, 2, "removeVideoCell");
    _giveBack(m_cell);
    m_cell = nullptr;
}

void ShareScreen_SuspendedWindow::_giveBack(VideoCell* cell)
{
    // Leaving the layout does not change the tile's parent, so the test below can still tell who
    // holds it.
    m_ui->gridLayout_2->removeWidget(cell);
    // Fault mended: the pool keeps one tile per render id; taken by the meeting
    // window meanwhile, the tile is its own, and giving it back here would pull
    // it out of the meeting window's layout.
    if (cell->parentWidget() == m_ui->videoWidget || !cell->parentWidget())
        cell->setRecycle(true);
}

void ShareScreen_SuspendedWindow::_seat(VideoCell* cell)
{
    // Fault mended: the meeting window may have taken the tile for a list of its
    // own, or given it back to the pool; shown without being seated here again
    // it would stand loose on the desktop as a window of its own.
    if (cell->isRecycled())
        cell->setRecycle(false);
    if (cell->parentWidget() == m_ui->videoWidget)
        return;
    // An explicit hide() keeps the layout from showing the tile by itself once it is added, so
    // _layoutStream decides when it appears.
    cell->hide();
    cell->lower();
    m_ui->gridLayout_2->addWidget(cell, 0, 0);
}

// Compares against the same text that layoutRequest sent and takes the first match. With no match,
// or in the waiting room, the tile stays as it is.
void ShareScreen_SuspendedWindow::onStreamChanged(std::vector<KorvSDK::ZkVideoStreamInfo> streams)
{
    if (m_inWaitingRoom)
        return;
    const QByteArray id = _windowIdText();
    for (const KorvSDK::ZkVideoStreamInfo& stream : streams) {
        if (id != stream.windowId.c_str())
            continue;
        _layoutStream(stream);
        return;
    }
}

void ShareScreen_SuspendedWindow::_layoutStream(const KorvSDK::ZkVideoStreamInfo& stream)
{
    UILogImpl(kSmallView, 2, "refreshLayout");
    const bool local = stream.streamFlags & KorvSDK::ZkVideoStreamInfo::Local;
    VideoCell* cell = m_cell;
    // A local stream keeps a local tile even if the render ids differ, for example a tile borrowed
    // under id 0 and a stream with id 5. Other streams keep the tile only on an equal render id.
    const bool keep = cell && ((local && cell->isLocalVideoSource()) || cell->videoRenderId() == stream.renderId);
    if (!keep) {
        cell = borrowCell(stream.renderId);
        // No tile for that id: keep what is shown.
        if (!cell)
            return;
    }
    // Done for a kept tile as well, as another window may have taken it since.
    _seat(cell);
    KorvSDK::ZkVideoStreamInfo info = stream;
    // A local stream gets the preview's data source id, and its state, names and flags from
    // m_local; the render id and the remaining fields stay those of the stream.
    if (local) {
        info.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
        info.videoState = m_local.videoState;
        info.displayName = m_local.displayName;
        info.callUri = m_local.callUri;
        info.text6 = m_local.text6;
        info.isAudioMute = m_local.isAudioMute;
        info.isContent = m_local.isContent;
        info.isActiveSpeaker = m_local.isActiveSpeaker;
        info.feccCapability = m_local.feccCapability;
    }
    cell->setVideoInfo(info, false);
    cell->setFocusActiveSpeaker(false);
    cell->setAudioNameViewVisible(true);
    // The new tile is shown before the old one goes back, so the video area is not empty in
    // between. m_cell is switched first, and the test ensures that the tile in use is never the
    // one given back.
    if (cell != m_cell) {
        VideoCell* previous = m_cell;
        m_cell = cell;
        if (isVisible()) {
            UILogImpl(kSmallView, 2, "refreshLayout show 01");
            cell->show();
            cell->raise();
        }
        if (previous) {
            UILogImpl(kSmallView, 2, "refreshLayout remove ");
            _giveBack(previous);
        }
    }
    if (isVisible()) {
        UILogImpl(kSmallView, 2, "refreshLayout show 02");
        m_cell->show();
        m_cell->raise();
    } else {
        // Nothing can be shown now; showEvent sees the flag and seats the tile again.
        m_updateOnShow = true;
    }
}

void ShareScreen_SuspendedWindow::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame)
{
    if (m_adaptor->isSdkClosed() || !m_inCall || !m_cell)
        return;
    // Frames of other streams arrive here too and are dropped.
    if (m_cell->dataSourceId() != dataSourceId)
        return;
    // The local picture follows the mirror setting passed to the constructor, others the flag in
    // their own frame.
    m_cell->requestRender(videoFrame, m_cell->isLocalVideoSource() ? m_mirror : videoFrame.mirror);
}

// Connected only between showEvent and hideEvent. The value is stored so that refreshes from other
// causes still draw the last level.
void ShareScreen_SuspendedWindow::onMicEnergyReported(int energy)
{
    m_energy = energy;
    refreshMicBtn();
}

// The first case that fits wins: the cached flag in the waiting room, then SDK mute, then hover,
// then the level. Unmuted and not hovered, an energy of 57 shows the level 5 icon.
void ShareScreen_SuspendedWindow::refreshMicBtn()
{
    const QString muted = QString::fromLatin1(kMicMutedIcon);
    if (m_inWaitingRoom) {
        if (ZkCache::instance()->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false))
            m_micBtn->setChecked(QString(), muted, muted, false);
        else
            m_micBtn->resetState(QString(), QStringLiteral(":/res/meeting/mic_normal.png"), m_micHoverIcon, false);
    } else if (m_adaptor->isMicMuted()) {
        m_micBtn->setChecked(QString(), muted, muted, false);
    } else if (m_micBtn->isHovered()) {
        // Under the pointer the level is held at 0, so energy reports do not keep changing the
        // icon.
        m_micBtn->setNormal(QString(), micLevelIcon(0), m_micHoverIcon);
    } else {
        m_micBtn->setNormal(QString(), micLevelIcon(m_energy), m_micHoverIcon);
    }
}

void ShareScreen_SuspendedWindow::refreshCameraBtn()
{
    const QString off = QString::fromLatin1(kCameraOffIcon);
    // Forced video disables the button and returns before any state is read, so the cached or SDK
    // camera state has no effect on it meanwhile.
    if (m_forceVideoOn) {
        m_cameraBtn->resetEnableState(false);
        return;
    }
    const bool off1 = m_inWaitingRoom ? ZkCache::instance()->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false)
                                      : m_adaptor->isCameraClosed();
    if (off1)
        m_cameraBtn->setChecked(QString(), off, off, false);
    else
        m_cameraBtn->setNormal(QString(), QStringLiteral(":/res/meeting/camera_normal.png"),
                               QStringLiteral(":/res/meeting/camera_hover.png"));
}

// A needed raised hand blocks everything else. In the waiting room only the cached flag flips and
// the SDK is not touched. In the meeting micForceState decides: 0 toggles mute, 3 ends speaking,
// and other values just redraw the button.
void ShareScreen_SuspendedWindow::_onMicClicked()
{
    UILogImpl("UI", 2, "Audio: little click _bNeedHandup:%d _inWait:%d muteflag:%d", int(m_needHandup),
              int(m_inWaitingRoom), micForceState);
    if (m_needHandup) {
        _showHandupNotice();
        return;
    }
    ZkCache* cache = ZkCache::instance();
    if (m_inWaitingRoom) {
        const bool mute = !cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false);
        cache->set(mute, ZkCacheKey::audioMuteForWaitingRoom());
        emit micMuteChaned(mute);
        refreshMicBtn();
        return;
    }
    if (micForceState == 0) {
        m_adaptor->setMicMute(!m_adaptor->isMicMuted());
        // Mute is read back from the SDK rather than assumed, so the cached flag records what the
        // SDK reports after the call.
        cache->set(m_adaptor->isMicMuted(), ZkCacheKey::audioMuteForWaitingRoom());
        emit micMuteChanedNormal();
    }
    if (micForceState == 3)
        m_adaptor->sendSpeakingEnd();
    refreshMicBtn();
}

void ShareScreen_SuspendedWindow::_showHandupNotice()
{
    // Fault mended: run modally in a nested loop, the notice would outlive this
    // window if the meeting ended meanwhile (deleted under the loop, the click
    // handler then returns into freed memory). Shown modeless instead, a notice
    // already up is brought forward rather than doubled; one its button hid is
    // made anew, as each click makes one.
    if (m_notice && m_notice->isVisible()) {
        m_notice->raise();
        return;
    }
    // Reached with no notice or with a hidden one; deleting null does nothing.
    delete m_notice;
    if (!m_noticeFactory)
        return;
    QWidget* notice = m_noticeFactory();
    if (!notice)
        return;
    notice->setWindowFlags(Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                           | Qt::WindowStaysOnTopHint);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    const QRect g = geometry();
    // Lines the notice up with the window's right edge, centred on its height. For a window at
    // (1660, 803) of 240x177 and a notice of 300x100, right is 1899 and the middle 891, so it goes
    // to (1599, 841).
    notice->move(g.right() - notice->width(), int((g.top() + g.bottom()) / 2 - notice->height() * 0.5));
    m_notice = notice;
    notice->show();
}

void ShareScreen_SuspendedWindow::_onCameraClicked()
{
    if (m_inWaitingRoom) {
        ZkCache* cache = ZkCache::instance();
        const bool off = !cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false);
        cache->set(off, ZkCacheKey::videoMuteForWaitingRoom());
        emit videoMutedChanged(off);
    } else {
        // Emitted before the camera state is read, so a directly connected slot has already run
        // when m_local is updated from the SDK.
        emit sendVideoFlag();
        m_local.videoState = m_adaptor->isCameraClosed() ? 1 : 5;
        if (m_cell && m_cell->isLocalVideoSource())
            m_cell->setVideoInfo(m_local, false);
    }
    refreshCameraBtn();
}

void ShareScreen_SuspendedWindow::_onRestoreClicked()
{
    // The tile goes back before onshow is emitted, so a directly connected slot finds it already
    // released.
    removeVideoCell();
    emit onshow();
    hide();
    UILogImpl(kSmallView, 2, "Restore Screen Button clicked");
}

void ShareScreen_SuspendedWindow::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    // Show events can repeat without a hide between them; the unique connection keeps one report
    // from being handled twice.
    connect(m_adaptor, &KorvSdkAdaptor::sigMicEnergyReported, this, &ShareScreen_SuspendedWindow::onMicEnergyReported,
            Qt::UniqueConnection);
    UILogImpl(kSmallView, 2, "scale: screen %f app %f system %f env %s",
              windowHandle() && windowHandle()->screen() ? windowHandle()->screen()->devicePixelRatio() : 0.0,
              qGuiApp->devicePixelRatio(), ZkSystemInfo::systemScaleRatio(),
              qgetenv("QT_SCALE_FACTOR").constData());
    // The tile's info is read before it is recycled and set again afterwards, so the picture does
    // not depend on the tile keeping it through the round trip.
    if (m_cell && (m_cell->isHidden() || m_updateOnShow)) {
        m_updateOnShow = false;
        const KorvSDK::ZkVideoStreamInfo info = m_cell->getVideoInfo();
        m_cell->setRecycle(true);
        m_ui->gridLayout_2->removeWidget(m_cell);
        m_cell->setRecycle(false);
        m_ui->gridLayout_2->addWidget(m_cell, 0, 0);
        // In the waiting room the tile is seated but stays hidden, leaving the cell to the panel.
        if (!m_inWaitingRoom) {
            m_cell->show();
            m_cell->raise();
            m_cell->setVideoInfo(info, false);
            m_cell->setAudioNameViewVisible(true);
        }
        UILogImpl(kSmallView, 2, "reseat recycled:%d parent:%s visible:%d", int(m_cell->isRecycled()),
                  m_cell->parentWidget() ? qPrintable(m_cell->parentWidget()->objectName()) : "",
                  int(m_cell->isVisible()));
    }
    resize(kFloatingWidth, kFloatingHeight);
}

// Gives the tile up, so the flag for seating it again is cleared as well. A plain show()
// afterwards borrows nothing; that takes showAndUpdate or a matching stream.
void ShareScreen_SuspendedWindow::hideEvent(QHideEvent* event)
{
    disconnect(m_adaptor, &KorvSdkAdaptor::sigMicEnergyReported, this,
               &ShareScreen_SuspendedWindow::onMicEnergyReported);
    removeVideoCell();
    BaseFramelessWidget::hideEvent(event);
    m_updateOnShow = false;
}

bool ShareScreen_SuspendedWindow::onScreenDisplayChanged(bool changed, QRect& rect)
{
    BaseFramelessWidget::onScreenDisplayChanged(changed, rect);
    if (changed && isVisible()) {
        // The rectangle is divided by the pixel ratio and rounded half up. With right 3839, bottom
        // 2159 and ratio 2 this gives 1920 and 1080, so a 240x177 window moves to (1630, 803).
        const qreal r = devicePixelRatioF();
        move(int(std::floor(rect.right() / r + 0.5)) - width() - 50,
             int(std::floor(rect.bottom() / r + 0.5)) - height() - 100);
    }
    return false;
}

void ShareScreen_SuspendedWindow::onScreenChanged(const QScreen* screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
    // Runs once the current event is done. A resize to an unchanged size does nothing, so the
    // window goes one pixel up and back to force a real one. m_cell is tested inside because the
    // tile may be gone by then.
    QTimer::singleShot(0, this, [this] {
        const QSize previous = size();
        resize(previous.width() + 1, previous.height() + 1);
        resize(previous);
        if (m_cell) {
            const QSize video = m_ui->videoWidget->size();
            // Two differing sizes for the same reason: a 240x135 area gives 241x136, then 239x134.
            m_cell->resize(video.width() + 1, video.height() + 1);
            m_cell->resize(video.width() - 1, video.height() - 1);
        }
    });
}
