/*
 * Builds, feeds and removes the three top-level widgets of a share, each created on first need and
 * held in a member that may be null. The toolbar's events return through _onShareToolbarEvent, and
 * the frame's moves through the two _onShareFrame handlers. Two flags keep pauses apart:
 * m_pausedByUser for the toolbar's pause, m_regionMovePaused for one caused by dragging a region.
 * When a share ends the toolbar is deleted, while the frame and floating window are hidden for
 * reuse.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingMicState.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/HandupDialog.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "chat/IMManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkUiCompat.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>

// What stands around a running share: the sharing toolbar atop the shared
// screen, the frame round the shared area and the floating window that takes
// the meeting window's place while it is minimised. OpenShare shows them,
// onCloseShare removes them.

namespace {
// A name that matches no screen yields the primary one, so a caller that must know whether the
// monitor was found has to check that itself.
QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return QGuiApplication::primaryScreen();
}
} // namespace

QString MeetingWindow::toolbarEncryptInfo()
{
    return _getLockTips();
}

QString MeetingWindow::toolbarNetworkInfo()
{
    return _getNetworkTips();
}

QString MeetingWindow::toolbarMeetingNumber()
{
    return meetingTitleText();
}

bool MeetingWindow::isSharedAppIconic()
{
    return false;
}

ShareToolbar* MeetingWindow::shareToolbar() const
{
    return m_shareToolbar;
}

// With create false this is a plain lookup that may return null. With true it goes through
// getSuspendingWindow, which can also show a window that already exists.
QWidget* MeetingWindow::_shareFloatingWindow(bool create)
{
    if (!create)
        return m_floatingWindow;
    return getSuspendingWindow();
}

// The first call builds the window and leaves it hidden; a later call shows it, provided the call
// has connected, has not finished, is not content-only and its callMode is not 1. Either way the
// call, microphone and camera state is pushed again at the end, so a reused window does not keep
// old values.
ShareScreen_SuspendedWindow* MeetingWindow::getSuspendingWindow()
{
    if (!m_floatingWindow) {
        const bool mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
        m_floatingWindow = new ShareScreen_SuspendedWindow(mirror, nullptr);
        // The lambda below needs its own copy of the pointer: QObject::destroyed is emitted after
        // this class's members are gone, so m_floatingWindow could not be read then.
        ShareScreen_SuspendedWindow* floating = m_floatingWindow;
        // Parentless, so it goes with this window explicitly.
        connect(this, &QObject::destroyed, floating, [floating] { delete floating; });
        floating->setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                                 | Qt::WindowStaysOnTopHint);
        floating->setHandupNoticeFactory([] { return new HandupDialog(nullptr); });
        connect(m_sdk, &KorvSdkAdaptor::sigStreamChanged, floating, &ShareScreen_SuspendedWindow::onStreamChanged);
        connect(floating, &ShareScreen_SuspendedWindow::onshow, this, &MeetingWindow::recoveryMeetingwindowShow);
        connect(floating, &ShareScreen_SuspendedWindow::sigPlacedInCorner, this,
                &MeetingWindow::_keepFloatingWindowClearOfChat);
        connect(floating, &ShareScreen_SuspendedWindow::sendVideoFlag, this, [this] {
            _cameraButtonAction();
            if (m_shareToolbar)
                m_shareToolbar->updateCameraState(!m_sdk->isCameraClosed());
        });
        connect(floating, &ShareScreen_SuspendedWindow::micMuteChaned, this,
                [this](bool mute) { m_stateWidget->setMicMute(mute); });
        connect(floating, &ShareScreen_SuspendedWindow::videoMutedChanged, this,
                [this](bool mute) { m_stateWidget->setVideoMute(mute); });
        connect(floating, &ShareScreen_SuspendedWindow::micMuteChanedNormal, this, [this] {
            onLittleWindowMicAction();
            if (m_shareToolbar)
                m_shareToolbar->updateMicState(!m_sdk->isMicMuted());
        });
        QScreen* screen = ZkUiCompat::screen(this);
        // Without a known screen, a 1920x1080 area at the origin is assumed for finding the
        // corner.
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
        floating->move(ShareScreen_SuspendedWindow::cornerFor(area, floating->size(), 50, 100));
        floating->hide();
        // The panel stands in for the tile only while the user is held.
        floating->setinWaitingRoom(m_call.onHold);
    } else if (m_call.connectedOnce && !m_call.finished && !m_call.contentOnly && int(m_call.callMode) != 1) {
        m_floatingWindow->showAndUpdate();
        _keepFloatingWindowClearOfChat();
    }
    // connectedOnce alone is not enough, as a call that connected and then finished must count as
    // over.
    m_floatingWindow->setInCall(m_call.connectedOnce && !m_call.finished);
    m_floatingWindow->micForceState = m_micState->floatingForceState();
    m_floatingWindow->setNeedHandup(m_micState->needsHandRaise());
    m_floatingWindow->localStreamChanged(m_call.localStream);
    m_floatingWindow->setForceVideoOn(m_cameraForcedOn);
    return m_floatingWindow;
}

void MeetingWindow::_littleWindowUpdateLocalInfo()
{
    if (m_floatingWindow)
        m_floatingWindow->localStreamChanged(m_call.localStream);
}

// Does not toggle anything itself: it reads the SDK's mute state and copies it to the toolbar
// button, the local stream and the local tile. Unless the conference leaves the microphone free,
// it returns and they stay as they are.
void MeetingWindow::onLittleWindowMicAction()
{
    if (m_conf.forceState() != MeetingConfState::MicFree)
        return;
    const bool muted = m_sdk->isMicMuted();
    m_toolBarController->setMicButtonStatus(muted);
    m_call.localStream.isAudioMute = muted;
    refreshLocalVideoCell();
}

// A frame left from an earlier share is reused if its mode fits. A whole-screen frame is then
// fitted to the shared monitor anew, while a region frame keeps the geometry it has. On Wayland
// neither kind is shown.
void MeetingWindow::_showShareFrame()
{
    const bool region = m_shareSource.type == ShareSource::Region;
    // A region is chosen with its frame, so a region share has one even
    // without a compositor (the frame then cuts itself to its border).
    if (ZkSystemInfo::isWayland() || (!region && !ZkHDPIScaling::isWMCompositionEnable()))
        return;
    // A frame keeps its mode for life: a share of the other kind needs a new one,
    // or a region would be fixed to the whole screen.
    if (m_shareFrame && m_shareFrame->isRegionMode() != region) {
        m_shareFrame->hide();
        m_shareFrame->deleteLater();
        // Clearing the member is what makes the next block build the replacement; the old frame is
        // deleted later by the event loop.
        m_shareFrame = nullptr;
    }
    if (!m_shareFrame) {
        m_shareFrame = new ShareItemFocusWidget(nullptr, region, false);
        ShareItemFocusWidget* frame = m_shareFrame;
        connect(this, &QObject::destroyed, frame, [frame] { delete frame; });
        connect(frame, &ShareItemFocusWidget::focusWidgetWillMove, frame, [this] { _onShareFrameWillMove(); });
        connect(frame, &ShareItemFocusWidget::focusWidgetRectDidChanged, frame,
                [this](const QString& monitor, const QRect& rect) { _onShareFrameRectChanged(monitor, rect); });
        // Frame and toolbar can be created in either order, so whichever comes second makes this
        // link; _getShareToolbar holds the other half. Shares of an application window go without
        // it.
        if (m_shareToolbar && m_shareSource.type != ShareSource::AppWindow)
            frame->nextResponseWidget(m_shareToolbar);
    }
    bool monitorFound = false;
    if (!m_shareFrame->isRegionMode()) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        // Checked apart from screenNamed, whose fallback would hide a missing monitor. The result
        // goes to _attachShareAnnotation and stays false for a region frame.
        monitorFound = std::any_of(screens.cbegin(), screens.cend(),
                                   [this](const QScreen* screen) { return screen->name() == m_shareSource.name; });
        const QRect area = screenNamed(m_shareSource.name)->geometry();
        m_shareFrame->move(area.topLeft());
        m_shareFrame->setFixedSize(area.size());
        if (ShareAnnotationDelegate* annotation = m_shareFrame->annotation())
            annotation->updateAnnotation(area.x(), area.y(), area.width(), area.height());
    }
    _attachShareAnnotation(monitorFound);
    // A frame shown again during a pause chosen by the user must come up in the paused state, 1,
    // not the running one.
    m_shareFrame->updateState(m_pausedByUser ? 1 : 0);
    m_shareFrame->show();
}

void MeetingWindow::_onShareFrameWillMove()
{
    // A drag pauses only a running capture, and only once.
    if (m_shareSource.type != ShareSource::Region || m_pausedByUser || m_regionMovePaused)
        return;
    // Set before the call so that further move signals of the same drag return above.
    // _onShareFrameRectChanged clears it when the new rectangle arrives.
    m_regionMovePaused = true;
    onShareRegionWillMove();
}

// Ends a drag in one of two ways. If the drag paused the capture, onShareRegionChanged takes over
// with the new rectangle; otherwise only the stored region and the SDK's capture area are updated.
void MeetingWindow::_onShareFrameRectChanged(const QString& monitor, const QRect& rect)
{
    if (m_shareSource.type != ShareSource::Region)
        return;
    if (m_regionMovePaused) {
        m_regionMovePaused = false;
        onShareRegionChanged(monitor, rect);
        return;
    }
    // The region follows the frame, but a pause the user chose stays.
    m_shareRegion = rect;
    // The order is top, bottom, left, right, and QRect's far edges are inclusive: a region at
    // 100,50 sized 800x600 is sent as 50, 649, 100, 899.
    m_sdk->updateContentCaptureRegion(monitor.toStdString(), rect.top(), rect.bottom(), rect.left(), rect.right());
}

void MeetingWindow::_showShareFloatingWindow()
{
    getSuspendingWindow();
}

// Returns the existing toolbar untouched, so annotationPauseState counts only when a new one is
// built. Values that change during a share are refreshed by _showShareToolbar instead.
ShareToolbar* MeetingWindow::_getShareToolbar(int annotationPauseState)
{
    if (m_shareToolbar)
        return m_shareToolbar;
    // The leading :: is needed because the parameter hides the free function of the same name.
    auto* toolbar = new ShareToolbar(nullptr, shareScreenName(), ::annotationPauseState(annotationPauseState), false);
    m_shareToolbar = toolbar;
    connect(this, &QObject::destroyed, toolbar, &QObject::deleteLater);
    toolbar->meetingInfoProvider(this);
    toolbar->setRecordBtnVisible(m_recordVisible);
    if (m_shareFrame && m_shareSource.type != ShareSource::AppWindow)
        m_shareFrame->nextResponseWidget(toolbar);
    // The direct connection runs the handler inside the toolbar's own signal, so the toolbar must
    // outlive that handler even when the event ends the share.
    connect(toolbar, &ShareToolbar::eventReport, this, &MeetingWindow::_onShareToolbarEvent, Qt::DirectConnection);
    connect(m_sdk, &KorvSdkAdaptor::sigMicEnergyReported, toolbar, [toolbar](int energy) {
        // The float divisor keeps the fraction: an energy of 50 becomes 0.5, where integer
        // division would give 0.
        toolbar->updatePeak(energy / 100.0f);
    });
    if (m_sdk->isMicMuted())
        toolbar->updateMicState(false);
    if (m_sdk->isVideoMuted())
        toolbar->updateCameraState(false);
    toolbar->enableIM(IMManager::instance()->enableIM());
    // A negative count is raised to 0 first, since converting -1 to uint would show 4294967295.
    toolbar->updateIMNumber(uint(qMax(0, IMManager::instance()->getUnreadCount())));
    return toolbar;
}

// Refreshes the values on every call, because the toolbar may be one already in use.
void MeetingWindow::_showShareToolbar(int annotationPauseState)
{
    ShareToolbar* toolbar = _getShareToolbar(annotationPauseState);
    _syncShareToolbarMic();
    toolbar->updateParticipantsNumber(unsigned(qMax(0, m_conf.endpointCount())), m_conf.isHost());
    toolbar->updateWaitingRoomNumber(unsigned(qMax(0, m_toolBarController->getHostWaitingNumber())));
    const bool console = !m_call.meetingId.isEmpty() && !m_call.remoteNumber.isEmpty();
    const int device = MeetingConfState::deviceType(m_call.numberType);
    // Having both a meeting id and a remote number is enough to let the host setting decide about
    // the participants button. Lacking either, device types 1 and 6 have it disabled, while a type
    // such as 3 still follows hostButtonEnabled().
    if (console || (device != 1 && device != 6)) {
        toolbar->enableWithType(STBTypeParticipants, m_conf.hostButtonEnabled());
        if (m_conf.hostButtonEnabled())
            toolbar->updateHostBtn(m_conf.isHost());
    } else {
        toolbar->enableWithType(STBTypeParticipants, false);
    }
    // The annotate button shows where a layer can lie over the shared area.
    toolbar->setAnnotateBtnVisible(ShareAnnotationAdapter::controllerOf(m_shareFrame) != nullptr);
    toolbar->enableWithType(STBTypeAnnotate, !m_conf.annotationDisabled());
    toolbar->updateMeetingNumber(m_call.number.isEmpty() ? m_call.remoteNumber : m_call.number);
    toolbar->updateNetworkLevel(m_networkLevel);
    // While the call forbids closing the camera it can only be turned on.
    toolbar->updateCameraState(!m_sdk->isCameraClosed());
    toolbar->enableWithType(STBTypeCamera, !m_cameraForcedOn || m_sdk->isCameraClosed());
    _refreshRecordButtonState();
    toolbar->show();
}

void MeetingWindow::_onShareToolbarEvent(ShareEvent event)
{
    UILogImpl("UI", 2, "%s event %d", "shareToolbarEvent", int(event));
    switch (int(event)) {
    case ShareEventAnnotate:
        onPushAnnotation();
        break;
    case ShareEventParticipants:
    case ShareEventHost:
        _openHostConsole();
        break;
    case ShareEventShare:
        showShareWidget();
        break;
    case ShareEventChat:
        _imAction();
        break;
    case ShareEventHangUp:
        // Stays true through the three calls below, so code they run can tell this stop from one
        // where the call goes on. The share is closed before the call is hung up.
        m_stopAndHangUp = true;
        onCloseShare(0);
        _closeMediaPlayer();
        _hungUpAction();
        m_stopAndHangUp = false;
        break;
    case ShareEventStartRecord:
        _startRecord();
        break;
    case ShareEventStopRecord:
        _stopRecord();
        break;
    case ShareEventCameraOn:
    case ShareEventCameraOff:
        _cameraButtonAction();
        if (m_floatingWindow) {
            m_floatingWindow->updateVideoState();
            _littleWindowUpdateLocalInfo();
        }
        // The toolbar is checked again and given the SDK's state after the action, rather than the
        // state the event's name suggests.
        if (m_shareToolbar)
            m_shareToolbar->updateCameraState(!m_sdk->isCameraClosed());
        break;
    case ShareEventUnmute:
    case ShareEventMute:
    case ShareEventRaiseHand:
    case ShareEventWithdrawHand:
    case ShareEventStopSpeaking:
        if (m_floatingWindow)
            m_floatingWindow->updateMicState();
        // The five events share this path and the action is not told which one came, so the result
        // depends on the current microphone state.
        _micButtonAction();
        if (m_floatingWindow)
            m_floatingWindow->updateMicState();
        _syncShareToolbarMic();
        break;
    case ShareEventStop:
        UILogImpl("UI", 2, "%s shareToolBar stop", __FUNCTION__);
        // A whiteboard is ended through the SDK; other shares are closed by onCloseShare, followed
        // by the media player.
        if (m_shareSource.type == ShareSource::Whiteboard) {
            UILogImpl("UI", 2, "%s shareToolBar stop whitebard", __FUNCTION__);
            m_sdk->stopWhiteboard();
        } else {
            UILogImpl("UI", 2, "%s shareToolBar share", __FUNCTION__);
            onCloseShare(0);
            _closeMediaPlayer();
        }
        break;
    case ShareEventPause:
        // While this is set, dragging the region does not start a pause of its own, and
        // _onShareFrameRectChanged moves the capture area without ending the user's pause.
        m_pausedByUser = true;
        m_sdk->pauseContentCapture();
        if (m_shareFrame
            && (m_shareSource.type == ShareSource::Monitor || m_shareSource.type == ShareSource::Region
                || m_shareSource.type == ShareSource::AppWindow))
            m_shareFrame->updateState(1);
        if (m_shareSource.type == ShareSource::OtherSource)
            m_sdk->pauseContentCapture();
        if (m_shareSource.type == ShareSource::MediaFiles && m_mediaPlayer)
            m_mediaPlayer->pause();
        break;
    case ShareEventResume:
        m_pausedByUser = false;
        m_sdk->resumeContentCapture();
        if (m_shareSource.type == ShareSource::OtherSource)
            m_sdk->resumeContentCapture();
        else if (m_shareSource.type == ShareSource::MediaFiles && m_mediaPlayer)
            m_mediaPlayer->play();
        else if (m_shareFrame)
            m_shareFrame->updateState(0);
        break;
    case ShareEventEnterToolbar:
    case ShareEventLeaveToolbar:
        // Passes true on entering the toolbar and false on leaving it; without a frame or an
        // annotation layer the event has no effect.
        if (m_shareFrame && m_shareFrame->annotation())
            m_shareFrame->annotation()->isEnterShareToolBarZone(event == ShareEventEnterToolbar);
        break;
    case ShareEventSettings:
        showAudioDialog();
        break;
    case ShareEventKeypad:
        showDtmfDialog();
        break;
    case ShareEventStartLocalRecord:
        _startLocalRecording();
        break;
    case ShareEventStopLocalRecord:
        _stopLocalRecording();
        break;
    default:
        break;
    }
}

void MeetingWindow::_hideShareDecorations()
{
    if (m_shareToolbar) {
        UILogImpl("UI", 2, "%s", "sharetool hide 6");
        m_shareToolbar->close();
        // Deferred deletion matters here: a stop or hang-up event can lead to this point while the
        // toolbar is still emitting its signal. The member is cleared at once, so later code in
        // the handler sees null.
        m_shareToolbar->deleteLater();
        m_shareToolbar = nullptr;
    }
    if (m_floatingWindow)
        m_floatingWindow->hide();
    if (m_shareFrame) {
        m_shareFrame->updateState(0);
        // Paints immediately instead of waiting for the event loop, so the reset state is drawn
        // before the frame is hidden.
        m_shareFrame->repaint();
        m_shareFrame->hide();
    }
    // A share that ended in mid-drag would otherwise leave this set, and the next region share's
    // first drag would not pause the capture.
    m_regionMovePaused = false;
}
