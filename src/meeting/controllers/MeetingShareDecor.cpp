/*
 * Builds, fills and removes the widgets that stand round a running share: a frame at the shared
 * area, a toolbar and a small floating video window. They are made on first use but live
 * differently: the toolbar is dropped when the decorations are hidden and made anew next time,
 * while the frame and the floating window are hidden and kept. The toolbar's buttons come back
 * through one handler, which passes them to the meeting window, the share controller, the media
 * player or the SDK. A frame has to exist before the toolbar is made, because the two are linked
 * at that moment.
 */
#include "meeting/controllers/MeetingShareDecor.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "chat/IMManager.h"
#include "meeting/controllers/MeetingHostController.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingMicState.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/features/HandupDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkUiCompat.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int kCallConnected = 0;
constexpr int kCallCentreCall = 1;

// Matches the whole name and returns null when no present screen has it, for example after a
// monitor was unplugged. _showShareFrame then leaves the frame's geometry as it was and attaches
// no annotation for a screen.
QScreen* shareDecorScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}
} // namespace

// Keeps a reference to the share controller, which must therefore outlive this object. No widget
// is made here; each waits for its first use.
MeetingShareDecor::MeetingShareDecor(MeetingWindow& window, MeetingShareController& share)
    : MeetingController(window), m_share(share)
{
}

// Does not create the toolbar: the result is null before _getShareToolbar has run and again after
// the toolbar was hidden or released, so callers check it.
ShareToolbar* MeetingShareDecor::shareToolbar() const
{
    return m_shareToolbar;
}

QString MeetingShareDecor::toolbarEncryptInfo()
{
    return window()._getLockTips();
}

QString MeetingShareDecor::toolbarNetworkInfo()
{
    return window()._getNetworkTips();
}

QString MeetingShareDecor::toolbarMeetingNumber()
{
    return call().number;
}

bool MeetingShareDecor::isSharedAppIconic()
{
    return false;
}

// More than a getter. The first call builds and wires the window but does not show it; a later
// call may bring it to the front of the user's view again, and every call pushes the current local
// stream and the forced-camera flag into it. Code that merely wants to refresh an existing window
// uses _littleWindowUpdateLocalInfo.
ShareScreen_SuspendedWindow* MeetingShareDecor::getSuspendingWindow()
{
    MeetingWindow& meeting = window();
    if (!m_floatingWindow) {
        // Read once, as the window is built; this method does not pass on a later change of the
        // setting.
        const bool mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
        m_floatingWindow = new ShareScreen_SuspendedWindow(mirror, nullptr);
        // The window is also the context object of the connection below, so if it is destroyed
        // earlier Qt drops the connection and it is not deleted a second time.
        ShareScreen_SuspendedWindow* floating = m_floatingWindow;
        // Parentless, so it goes with the meeting window explicitly.
        connect(&meeting, &QObject::destroyed, floating, [floating] { delete floating; });
        floating->setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                                 Qt::WindowStaysOnTopHint);
        // The hand-raise notice is a meeting feature the sharing layer cannot build itself.
        floating->setHandupNoticeFactory([] {
            auto* notice = new HandupDialog(nullptr);
            // It stands beside the floating window, not centred on the screen.
            notice->setMoveToCenterWhenVisible(false);
            return notice;
        });
        connect(sdk(), &KorvSdkAdaptor::sigVideoFrameReady, floating,
                &ShareScreen_SuspendedWindow::onVideoFrameReady);
        connect(sdk(), &KorvSdkAdaptor::sigStreamChanged, floating,
                &ShareScreen_SuspendedWindow::onStreamChanged);
        connect(floating, &ShareScreen_SuspendedWindow::onshow, &meeting,
                &MeetingWindow::recoveryMeetingwindowShow);
        connect(floating, &ShareScreen_SuspendedWindow::sendVideoFlag, this, [this] {
            concerns().onVideoFlag();
            // The two sides speak in opposite senses: the SDK answers "closed", the toolbar takes
            // "on". A closed camera gives updateCameraState(false).
            if (m_shareToolbar)
                m_shareToolbar->updateCameraState(!sdk()->isCameraClosed());
            concerns()._reapplyConfProperty();
        });
        connect(floating, &ShareScreen_SuspendedWindow::micMuteChaned, this,
                [this](bool mute) { window().stateWidget()->setMicMute(mute); });
        connect(floating, &ShareScreen_SuspendedWindow::videoMutedChanged, this,
                [this](bool mute) { window().stateWidget()->setVideoMute(mute); });
        connect(floating, &ShareScreen_SuspendedWindow::micMuteChanedNormal, this, [this] {
            onLittleWindowMicAction();
            // Runs even when onLittleWindowMicAction returned early, so the share toolbar follows
            // the SDK's microphone in a forced state too.
            if (m_shareToolbar)
                m_shareToolbar->updateMicState(!sdk()->isMicMuted());
        });
        if (QScreen* screen = ZkUiCompat::screen(&meeting))
            floating->move(ShareScreen_SuspendedWindow::cornerFor(screen->size(), floating->size(), 50, 100));
    } else if (call().connectedOnce && call().lastState.callState == kCallConnected && !call().contentOnly &&
               call().lastState.newCallType != kCallCentreCall) {
        // Reached only for a call that has connected, is connected now, is not content-only and is
        // not a call-centre call. Otherwise an existing window is returned with its visibility
        // untouched.
        m_floatingWindow->showAndUpdate();
    }
    m_floatingWindow->localStreamChanged(call().localStream);
    m_floatingWindow->setForceVideoOn(m_share.isCameraForcedOn());
    return m_floatingWindow;
}

// Neither creates nor shows the window; without one the update is skipped, and getSuspendingWindow
// supplies the stream when it builds it.
void MeetingShareDecor::_littleWindowUpdateLocalInfo()
{
    if (m_floatingWindow)
        m_floatingWindow->localStreamChanged(call().localStream);
}

// Copies the SDK's mute state to the main toolbar, the local stream record and the local video
// cell; it does not mute or unmute anything itself. While the host's control of the microphone is
// in force, that is in any state but MicFree, these are left alone.
void MeetingShareDecor::onLittleWindowMicAction()
{
    if (window().conf().forceState() != MeetingConfState::MicFree)
        return;
    const bool muted = sdk()->isMicMuted();
    window().toolBarController()->setMicButtonStatus(muted);
    call().localStream.isAudioMute = muted;
    window().refreshLocalVideoCell();
}

// Makes or reuses the frame, fits it to a shared monitor and shows it. On Wayland there is no
// frame at all. Without a compositor a region share still gets one, while a monitor or window
// share returns here and leaves any existing frame as it is.
void MeetingShareDecor::_showShareFrame()
{
    const ShareSource source = m_share.shareSource();
    const bool region = source.type == ShareSource::Region;
    // Fault mended: a region is chosen with its frame; without one (no
    // compositor) the user could not choose it and the share would send an
    // area never shown. The frame then cuts itself to its border.
    if (ZkSystemInfo::isWayland() || (!region && !ZkHDPIScaling::isWMCompositionEnable()))
        return;
    // Fault mended: a frame keeps its mode for life, so one made for the other
    // kind of share would mark an area other than the one captured; it is made again.
    if (m_shareFrame && m_shareFrame->isRegionMode() != region) {
        // Hidden at once because deleteLater waits for the event loop, and the old border would
        // otherwise stay beside the new one. Clearing the pointer makes the next block build the
        // replacement.
        m_shareFrame->hide();
        m_shareFrame->deleteLater();
        m_shareFrame = nullptr;
    }
    if (!m_shareFrame) {
        m_shareFrame = new ShareItemFocusWidget(nullptr, region, false);
        ShareItemFocusWidget* frame = m_shareFrame;
        connect(&window(), &QObject::destroyed, frame, [frame] { delete frame; });
        // The frame reports moves and new rectangles; the share controller keeps the region and
        // acts on them.
        connect(frame, &ShareItemFocusWidget::focusWidgetWillMove, frame,
                [this] { m_share.onShareRegionWillMove(); });
        connect(frame, &ShareItemFocusWidget::focusWidgetRectDidChanged, frame,
                [this](const QString& monitor, const QRect& rect) { m_share.onShareRegionChanged(monitor, rect); });
    }
    QScreen* screen = nullptr;
    if (source.type == ShareSource::Monitor) {
        screen = shareDecorScreenNamed(source.name);
        if (screen) {
            // For a second monitor at x 1920 with 1920 by 1080 pixels, the frame moves to (1920,
            // 0), is fixed at 1920 by 1080, and the annotation layer gets the same four numbers.
            // Other share types are not positioned here.
            const QRect area = screen->geometry();
            m_shareFrame->move(area.topLeft());
            m_shareFrame->setFixedSize(area.size());
            if (ShareAnnotationDelegate* annotation = m_shareFrame->annotation())
                annotation->updateAnnotation(area.x(), area.y(), area.width(), area.height());
        }
    }
    // True only for a monitor share whose screen was found; a region or window share passes false.
    concerns()._attachShareAnnotation(screen != nullptr);
    m_shareFrame->show();
}

// The pause state counts only when the toolbar is created; with one already present the argument
// is ignored.
ShareToolbar* MeetingShareDecor::_getShareToolbar(int annotationPauseState)
{
    if (m_shareToolbar)
        return m_shareToolbar;
    // The leading :: is needed because the parameter hides the free function of the same name.
    auto* toolbar = new ShareToolbar(nullptr, m_share.shareScreenName(),
                                     ::annotationPauseState(annotationPauseState), false);
    m_shareToolbar = toolbar;
    toolbar->meetingInfoProvider(&window());
    toolbar->setRecordBtnVisible(concerns().recordVisible());
    if (m_shareFrame && m_share.shareSource().type != ShareSource::AppWindow)
        m_shareFrame->nextResponseWidget(toolbar);
    // Direct, so the handler runs inside the toolbar's own emit and is finished before the emit
    // returns.
    connect(toolbar, &ShareToolbar::eventReport, this, &MeetingShareDecor::_onShareToolbarEvent,
            Qt::DirectConnection);
    if (sdk()->isMicMuted())
        toolbar->updateMicState(false);
    if (sdk()->isVideoMuted())
        toolbar->updateCameraState(false);
    return toolbar;
}

// Refreshes a reused toolbar as well as a new one, so it can be called again during a share to
// bring counts and buttons up to date.
void MeetingShareDecor::_showShareToolbar(int annotationPauseState)
{
    MeetingWindow& meeting = window();
    const MeetingConfState& conf = meeting.conf();
    ShareToolbar* toolbar = _getShareToolbar(annotationPauseState);
    // With the meeting window on one screen and the extra window on the other,
    // the toolbar sits on the primary screen.
    QScreen* primary = QGuiApplication::primaryScreen();
    if (concerns().dualHandler()->dualModeType() == DualWindowHandler::ModeDualDisplay && primary &&
        !primary->name().contains(m_share.shareScreenName()))
        toolbar->updateShareScreenName(primary->name());
    switch (concerns().micState()->forceState()) {
    case MeetingConfState::MicForceMuted:
        toolbar->forceMute(MicForceMayAsk);
        break;
    case MeetingConfState::MicHandRaised:
        toolbar->forceMute(MicForcePending);
        break;
    default:
        break;
    }
    // Clamped before the cast, since a count of -1 would turn into 4294967295 as unsigned.
    toolbar->updateParticipantsNumber(unsigned(qMax(0, conf.endpointCount())), conf.isHost());
    toolbar->updateWaitingRoomNumber(unsigned(qMax(0, meeting.toolBarController()->getHostWaitingNumber())));
    // Having both a meeting id and a remote number overrides the device check. A device of type 6
    // with no meeting id gets the participants button disabled; the same device with both values
    // set follows hostButtonEnabled.
    const bool console = !call().meetingId.isEmpty() && !call().remoteNumber.isEmpty();
    const int device = MeetingConfState::deviceType(call().numberType);
    if (console || (device != 1 && device != 6)) {
        toolbar->enableWithType(STBTypeParticipants, conf.hostButtonEnabled());
        if (conf.hostButtonEnabled())
            toolbar->updateHostBtn(conf.isHost());
    } else {
        toolbar->enableWithType(STBTypeParticipants, false);
    }
    toolbar->enableWithType(STBTypeAnnotate, !conf.annotationDisabled());
    const bool cameraAllowed = concerns().host().cameraAllowed();
    toolbar->enableWithType(STBTypeCamera, cameraAllowed);
    if (cameraAllowed)
        toolbar->updateCameraState(!sdk()->isVideoMuted());
    meeting._refreshRecordButtonState();
    toolbar->enableIM(IMManager::instance()->enableIM());
    toolbar->updateIMNumber(uint(qMax(0, IMManager::instance()->getUnreadCount())));
    toolbar->updateMeetingNumber(call().number);
    // While the call forbids closing the camera it can only be turned on.
    toolbar->enableWithType(STBTypeCamera, !m_share.isCameraForcedOn() || sdk()->isCameraClosed());
    // Shown last, so the buttons and numbers are already set when the toolbar appears.
    toolbar->show();
}

// Switches on the event as an int, so the compiler does not warn about an unlisted enumerator;
// such an event does nothing.
void MeetingShareDecor::_onShareToolbarEvent(ShareEvent event)
{
    MeetingWindow& meeting = window();
    const int sourceType = m_share.shareSource().type;
    switch (int(event)) {
    case ShareEventAnnotate:
        meeting.onPushAnnotation();
        break;
    case ShareEventParticipants:
    case ShareEventHost:
        concerns()._openHostConsoleForShare();
        break;
    case ShareEventShare:
        m_share.chooser().showShareWidget();
        break;
    case ShareEventChat:
        meeting._imAction();
        break;
    case ShareEventHangUp:
        // Set before onCloseShare, because the stop reads it to decide about the window. The share
        // and the media player are ended before the hang-up starts.
        m_share.setStopAndHangUp(true);
        m_share.onCloseShare(0);
        m_share.media()._closeMediaPlayer();
        meeting._hungUpAction();
        // Fault mended: a leave the user then cancels keeps the meeting; left set,
        // the next share's stop would leave the window minimised with nothing in its place.
        m_share.setStopAndHangUp(false);
        break;
    case ShareEventStartRecord:
        meeting._startRecord();
        break;
    case ShareEventStopRecord:
        meeting._stopRecord();
        break;
    case ShareEventCameraOn:
    case ShareEventCameraOff:
        concerns().onVideoFlag();
        if (m_floatingWindow) {
            m_floatingWindow->updateVideoState();
            _littleWindowUpdateLocalInfo();
        }
        concerns()._reapplyConfProperty();
        break;
    case ShareEventUnmute:
    case ShareEventMute:
    case ShareEventRaiseHand:
    case ShareEventWithdrawHand:
    case ShareEventStopSpeaking:
        // The five microphone events are handled alike: which one it was is not passed on, so
        // _audioOperation works from the current state.
        if (m_floatingWindow)
            m_floatingWindow->updateMicState();
        concerns()._audioOperation(false);
        if (m_floatingWindow)
            m_floatingWindow->updateMicState();
        break;
    case ShareEventStop:
        UILogImpl("UI", 2, "%s shareToolBar stop", "_onShareToolbarEvent");
        // The same button ends either the whiteboard or the share. With a board active,
        // onCloseShare is not called from here.
        if (concerns().whiteboardActive()) {
            UILogImpl("UI", 2, "%s shareToolBar stop whitebard", "_onShareToolbarEvent");
            // The board ends for everyone: the whiteboard asks first.
            meeting.stopWhiteboard();
        } else {
            UILogImpl("UI", 2, "%s shareToolBar share", "_onShareToolbarEvent");
            m_share.onCloseShare(0);
            m_share.media()._closeMediaPlayer();
        }
        break;
    case ShareEventPause:
        meeting.onRecvPauseFlag(true);
        // The pause takes effect according to the source: the frame shows it for monitor, region
        // and window shares, the SDK halts capture for an other source, and a media share pauses
        // its player if there is one.
        if (m_shareFrame && (sourceType == ShareSource::Monitor || sourceType == ShareSource::Region ||
                             sourceType == ShareSource::AppWindow))
            m_shareFrame->updateState(1);
        if (sourceType == ShareSource::OtherSource)
            sdk()->pauseContentCapture();
        if (sourceType == ShareSource::MediaFiles && m_share.media().mediaPlayer())
            m_share.media().mediaPlayer()->pause();
        break;
    case ShareEventResume:
        meeting.onRecvPauseFlag(false);
        // The last branch is reached by the remaining source types, returning the frame from state
        // 1, set on pause, to 0.
        if (sourceType == ShareSource::OtherSource)
            sdk()->resumeContentCapture();
        else if (sourceType == ShareSource::MediaFiles && m_share.media().mediaPlayer())
            m_share.media().mediaPlayer()->play();
        else if (m_shareFrame)
            m_shareFrame->updateState(0);
        break;
    case ShareEventEnterToolbar:
    case ShareEventLeaveToolbar:
        if (m_shareFrame && m_shareFrame->annotation())
            m_shareFrame->annotation()->isEnterShareToolBarZone(event == ShareEventEnterToolbar);
        break;
    case ShareEventSettings:
        meeting.showAudioDialog();
        break;
    case ShareEventKeypad:
        meeting.showDtmfDialog();
        break;
    case ShareEventStartLocalRecord:
        meeting._startLocalRecording();
        break;
    case ShareEventStopLocalRecord:
        meeting._stopLocalRecording();
        break;
    default:
        break;
    }
}

// Can be called with any of the three widgets absent. The frame and floating window stay allocated
// for reuse; the toolbar does not.
void MeetingShareDecor::_hideShareDecorations()
{
    if (m_shareFrame) {
        // The frame is reused, so a share stopped while paused must not leave state 1 for the next
        // one. The repaint comes before hide because a hidden widget is not painted.
        m_shareFrame->updateState(0);
        m_shareFrame->repaint();
        m_shareFrame->hide();
    }
    if (m_floatingWindow)
        m_floatingWindow->hide();
    if (m_shareToolbar) {
        UILogImpl("UI", 2, "%s", "sharetool hide 6");
        m_shareToolbar->close();
        // Deferred, so that a call made while the toolbar is emitting does not destroy it in
        // mid-signal. The pointer is cleared straight away, and the next _getShareToolbar builds a
        // fresh one.
        m_shareToolbar->deleteLater();
        m_shareToolbar = nullptr;
    }
}

// Drops the toolbar alone, leaving the frame and floating window on screen; a second call finds
// null and returns.
void MeetingShareDecor::_releaseShareToolbar()
{
    if (!m_shareToolbar)
        return;
    m_shareToolbar->close();
    m_shareToolbar->deleteLater();
    m_shareToolbar = nullptr;
}
