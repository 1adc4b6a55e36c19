/*
 * Lets the user pick audio and video files, drops those that cannot be shared, and runs the player
 * window for the rest. A pick passes through the filter, starts the share and then opens one
 * player or refills the one already there. The player's actions come back to _onMediaAction, which
 * adds files, pauses or resumes through the share toolbar, or ends the share through the share
 * controller. The player is held by a guarded pointer that turns null when the window is
 * destroyed, so it is tested before use.
 */
#include "meeting/controllers/MeetingMediaShare.h"

#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/widgets/ZkToast.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

namespace {
// Above 1920 x 1080 pixels a video is not shared.
constexpr qint64 kMediaShareMaxPixels = 2073600;
// How long isSwitching() stays true after a switch; a timer ends it, not a report that the stream
// has stopped.
constexpr int kMediaShareSwitchMs = 1000;
} // namespace

MeetingMediaShare::MeetingMediaShare(MeetingWindow& window, MeetingShareController& share)
    : MeetingController(window), m_share(share)
{
}

ShareMediaPlayer* MeetingMediaShare::mediaPlayer() const
{
    return m_mediaPlayer;
}

QUrl MeetingMediaShare::_defaultMediaFolder() const
{
    return QUrl(QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0));
}

// Cancelling the dialog gives an empty list, which both callers take as nothing to do.
QStringList MeetingMediaShare::_askMediaFiles()
{
    return QFileDialog::getOpenFileNames(
        m_share.chooser().shareSelectionWidget(), MeetingWindow::tr("打开"), m_mediaFolder.toString(),
        MeetingWindow::tr("Media Files(*.wmv *.mp4 *.mpeg *.avi *.mov *.rmvb *.mkv *.3gp *.mp3 *.wav *.wma)"));
}

QStringList MeetingMediaShare::filterIllegalFile(QStringList& files, int& reason)
{
    QStringList accepted;
    for (const QString& path : qAsConst(files)) {
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        const KorvSDK::ZkMediaFileType type = sdk()->getMediaFileType(native.c_str());
        bool dropped = false;
        // The limit is on the area, not on each side: 1920 x 1080 gives 2073600 and passes, as
        // does 1080 x 1920, while 2560 x 1440 gives 3686400 and is refused. Widening before the
        // multiplication keeps large sizes from overflowing an int.
        if (qint64(type.width) * type.height > kMediaShareMaxPixels) {
            reason = 1;
            dropped = true;
        }
        // Tested after the size, so a file that fails both tests is reported as unrecognised.
        if (type.kind == 0) {
            reason = 2;
            dropped = true;
        }
        if (!dropped)
            accepted.append(path);
    }
    return accepted;
}

// Reason 0 shows nothing, so callers can hand over the filter's result without checking whether a
// file was refused.
void MeetingMediaShare::_showMediaRejection(int reason, QWidget* over)
{
    QString text;
    if (reason == 1)
        text = MeetingWindow::tr("视频分辨率过高，目前不支持超过1080p的视频共享");
    else if (reason == 2)
        text = MeetingWindow::tr("无法识别该文件");
    else
        return;
    ZkToast::instance()->showCustomToast(text, over ? over : window().notifyWidget(), ZkToast::Top,
                                         QStringLiteral("#4A4A4A"), QStringLiteral("white"), true, QString(),
                                         true);
}

void MeetingMediaShare::_pickMediaFiles()
{
    // Checked at every pick, since the remembered folder may have gone in the meantime. An empty
    // path needs its own test: QDir takes it as the working directory, which normally exists.
    if (!QDir(m_mediaFolder.toString()).exists() || m_mediaFolder.isEmpty())
        m_mediaFolder = _defaultMediaFolder();
    QStringList chosen = _askMediaFiles();
    if (chosen.isEmpty())
        return;
    // Reached only when files were chosen; a cancelled dialog leaves the chooser as it was.
    m_share.chooser().onCloseShareSelectionWidget();
    int reason = 0;
    const QStringList accepted = filterIllegalFile(chosen, reason);
    if (accepted.isEmpty()) {
        _showMediaRejection(reason);
        return;
    }
    // Comes before the player is opened, because a new player is constructed with the sharing
    // state read at that moment.
    m_share.startShare();
    _openMediaPlayer(accepted);
    // Fault mended: the player opens over the meeting window, which then minimises
    // for the share, so a refusal told on its strip would never be seen. It is told over the player.
    _showMediaRejection(reason, m_mediaPlayer);
}

// Needs at least one file, as first() on an empty list is undefined. The folder of that file
// becomes the starting point of the next dialog.
void MeetingMediaShare::_openMediaPlayer(QStringList files)
{
    m_mediaFolder = QUrl(QFileInfo(files.first()).dir().path());
    // A living player only has its list replaced and keeps its place on the screen; a new one is
    // also connected and centred.
    if (m_mediaPlayer) {
        m_mediaPlayer->replaceMediaList(files);
    } else {
        auto* player = new ShareMediaPlayer(sdk()->isContentSharing());
        m_mediaPlayer = player;
        connect(player, &ShareMediaPlayer::mediaAction, this,
                [this](ShareMediaPlayer::Action action, int) { _onMediaAction(action); });
        // The player is a window of its own: it goes with the meeting window.
        connect(&window(), &QObject::destroyed, player, &QObject::deleteLater);
        player->updateMediaList(files);
        // screenAt() gives null for a point outside every screen, as when the window's middle has
        // been dragged off the edge, hence the two fallbacks.
        QScreen* screen = QGuiApplication::screenAt(window().geometry().center());
        if (!screen)
            screen = QGuiApplication::screenAt(player->pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            player->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, player->size(),
                                                    screen->availableGeometry()));
    }
    m_mediaPlayer->show();
}

void MeetingMediaShare::_onMediaAction(int action)
{
    switch (action) {
    case ShareMediaPlayer::ActionAdd: {
        QStringList chosen = _askMediaFiles();
        // The file dialog runs its own event loop, so the player may have been destroyed while it
        // was open.
        if (chosen.isEmpty() || !m_mediaPlayer)
            return;
        int reason = 0;
        const QStringList accepted = filterIllegalFile(chosen, reason);
        // Fault mended: while a file is shared the meeting window is minimised,
        // so a refusal told on its strip would never be seen. It is told over the player.
        _showMediaRejection(reason, m_mediaPlayer);
        if (!accepted.isEmpty())
            m_mediaPlayer->updateMediaList(accepted);
        break;
    }
    case ShareMediaPlayer::ActionPause:
        if (ShareToolbar* toolbar = concerns().shareToolbar())
            toolbar->pauseShare();
        break;
    case ShareMediaPlayer::ActionPlay:
        if (ShareToolbar* toolbar = concerns().shareToolbar())
            toolbar->resumeShare();
        break;
    case ShareMediaPlayer::ActionClose:
        m_share.onCloseShare(0);
        break;
    case ShareMediaPlayer::ActionStopShare:
        // The stream stops; the player stays for the next file.
        m_share.setRestartAfterStop(true);
        // The same stop as for ActionClose, so the restart flag has to be set before this call to
        // tell the two apart.
        m_share.onCloseShare(0);
        break;
    case ShareMediaPlayer::ActionSwitchKind:
        // Set before the stop, so that anything reacting to it during the call already finds
        // isSwitching() true.
        m_mediaSwitching = true;
        sdk()->stopContentSharing();
        // With this object as context, the timer's callback is dropped if the object is destroyed
        // first.
        QTimer::singleShot(kMediaShareSwitchMs, this, [this] { m_mediaSwitching = false; });
        break;
    default:
        break;
    }
}

void MeetingMediaShare::_closeMediaPlayer()
{
    ShareMediaPlayer* player = m_mediaPlayer;
    if (!player)
        return;
    // Cleared before the window closes, so code that runs during close() finds no player and a
    // nested call returns at once.
    m_mediaPlayer = nullptr;
    // Closed as a window, not as a request: its close report would stop the share again.
    disconnect(player, nullptr, this, nullptr);
    player->close();
    // Deferred, so a player still inside one of its own signals is not destroyed under it.
    player->deleteLater();
}
