/*
 * Turns toolbar clicks into actions and keeps the buttons, bubbles and sharing toolbar in step
 * with the result. toolBarClickEvent() sends a click to a method here or to a controller, then
 * tidies up around the bar. Microphone and camera changes go to the SDK first, and from there to
 * the buttons, the cache, the local stream record and finally sigVideoInfoChanged. m_toolBarShown
 * links the bar to its bubbles: toolBarVisible() sets it before they are placed.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/MeetingLayout.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/MeetingSettings.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "chat/IMBubbleView.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingHostController.h"
#include "meeting/controllers/MeetingInterpretationController.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/controllers/MeetingSpeakingController.h"

void MeetingWindow::toolBarClickEvent(ZkToolBarButton::ZkToolBarButtonType type)
{
    switch (type) {
    case ZkToolBarButton::ButtonMore:
        _moreButtonAction();
        break;
    case ZkToolBarButton::ButtonFullScreen:
        _fullScreenAction();
        break;
    case ZkToolBarButton::ButtonHost:
        _openHostConsole();
        break;
    case ZkToolBarButton::ButtonShare:
        shareButtonClicked();
        break;
    case ZkToolBarButton::ButtonLayout:
        onLayoutClicked();
        break;
    case ZkToolBarButton::ButtonRecord:
        m_concerns->recording()._recordButtonAction();
        break;
    case ZkToolBarButton::ButtonCamera:
        onVideoFlag();
        // The sharing toolbar shows the same camera, and the host's camera rule
        // binds a camera that has just come on.
        if (ShareToolbar* shareToolbar = m_concerns->shareToolbar())
            shareToolbar->updateCameraState(!m_sdk->isCameraClosed());
        m_concerns->_reapplyConfProperty();
        break;
    case ZkToolBarButton::ButtonMic:
        _audioOperation(true);
        break;
    case ZkToolBarButton::ButtonHangup:
        m_closeByUser = false;
        // The reason is stored before the hang-up starts, so it is already in the cache while the
        // call is being ended.
        ZkCache::instance()->set(QStringLiteral("user hangup"), ZkCacheKey::meetingResumeEndReason());
        _hungUpAction();
        break;
    default:
        break;
    }
    // The more button is left out because the menu it works with is the one hidden here.
    if (type != ZkToolBarButton::ButtonMore) {
        if (m_meetingSettings->isVisible())
            m_meetingSettings->hide();
        // Has to follow the hiding above: the policy reads the menu's visibility and would
        // otherwise keep the bar up.
        _refreshToolBarPolicy();
        _refreshIMTag();
    }
}

void MeetingWindow::_openHostConsole()
{
    _loadHostConsole(m_conf.isHost() ? tr("主持会议") : tr("参会者"));
}

// The window is created once, without a parent, and reused while m_compereWindow is set. A console
// that already belongs to this call's number is restored and raised; any other case is reported as
// a use of the console. The page is loaded again in both cases, unless the address is empty.
void MeetingWindow::_loadHostConsole(const QString& title)
{
    const QUrl address = getConfMgmtUrl();
    // Answering an invitation drops the previous meeting's console: the next meeting gets a new one.
    if (!m_compereWindow)
        m_compereWindow = new CompereWindow(nullptr);
    if (m_compereWindow->getHostNumber() == m_call.number) {
        m_compereWindow->showNormal();
        m_compereWindow->raise();
    } else {
        ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("meetingCtrl"));
    }
    if (!address.isEmpty())
        m_compereWindow->loadCompere(title, address.toString());
}

void MeetingWindow::toolBarVisible(bool visible)
{
    // Stored first, because refreshOnBottomBarBubblePos() reads it to decide whether to leave room
    // for the bar.
    m_toolBarShown = visible;
    refreshContentOnHoldBubbleViewPos(true);
    // The waiting room shows no toolbar: its bubbles stay where they are.
    if (visible || !m_call.onHold) {
        refreshOnBottomBarBubblePos(m_concerns->waitingRoomBubble(), ZkToolBarButton::ButtonHost);
        refreshOnBottomBarBubblePos(m_concerns->chat().imBubble(), ZkToolBarButton::ButtonMore);
    }
    // The live broadcast's button comes and goes with the bar.
    if (QPushButton* live = m_concerns->interpretation().liveExitButton())
        live->setVisible(visible);
}

// A bubble over the toolbar points at its button and follows the bar down
// when it hides and up when it comes back.
void MeetingWindow::refreshOnBottomBarBubblePos(QWidget* bubble, ZkToolBarButton::ZkToolBarButtonType anchor)
{
    // A hidden bubble is not moved, so it has to be placed again once it is shown.
    if (!bubble || !bubble->parentWidget() || !bubble->isVisible())
        return;
    const int x = int(m_toolBarController->toolBar()->getXDependingOnArrow(anchor));
    // With a parent 720 high, a bubble of 60 and a bar of 64, y is 660 while the bar is hidden and
    // 596 while it is shown. A window that is neither maximized nor full screen takes off 4 more,
    // giving 592.
    int y = bubble->parentWidget()->height() - bubble->height();
    if (m_toolBarShown)
        y -= m_ui->bottom_bar_holder->height();
    if (!isMaximized() && !isFullScreen())
        y -= 4;
    bubble->move(x, y);
    bubble->raise();
}

void MeetingWindow::_refreshToolBarPolicy()
{
    // The open more menu keeps the bar up under its arrow; otherwise the user's setting decides.
    const bool always = (m_meetingSettings && m_meetingSettings->isVisible()) ||
                        ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false);
    m_toolBarController->toolBar()->setHiddenPolicy(always ? ZkToolBarAlwaysShow : ZkToolBarAutoHide);
}

void MeetingWindow::_fullScreenAction()
{
    // The menu is closed before the window changes size, so it is not left standing where the
    // toolbar used to be.
    m_concerns->_hideMoreMenu();
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MeetingWindow::_audioOperation(bool syncShareToolbar)
{
    UILogImpl("UI", 2, "%s, sync %d Muteflag %d", "_audioOperation", int(syncShareToolbar),
              int(m_conf.forceState()));
    // Without syncing, the pointer stays null and the sharing toolbar is left out of both the hand
    // operation and the microphone update.
    ShareToolbar* shareToolbar = syncShareToolbar ? m_concerns->shareToolbar() : nullptr;
    // When the host controller handles the click as a hand operation, the microphone must stay as
    // it is, so nothing below runs.
    if (m_concerns->host()._handOperation(shareToolbar))
        return;
    // This is the wanted state, the opposite of the current one: a muted microphone gives false
    // and is opened.
    const bool mute = !m_sdk->isMicMuted();
    m_sdk->setMicMute(mute);
    m_toolBarController->setMicButtonStatus(mute ? ZkMicButtonMuted : ZkMicButtonUnmuted);
    ZkCache::instance()->set(mute, ZkCacheKey::audioMuteForWaitingRoom());
    if (shareToolbar)
        shareToolbar->updateMicState(!mute);
    // Read back from the SDK instead of copying mute, so that the local tile, the statistics and
    // the signal carry the state the SDK reports.
    m_call.localStream.isAudioMute = m_sdk->isMicMuted();
    if (VideoCell* local = m_layout->localVideoCell())
        local->setLocalAudioMute(m_call.localStream.isAudioMute);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, m_call.localStream.isAudioMute
                                                                               ? QStringLiteral("audioMute")
                                                                               : QStringLiteral("audioUnmute"));
    emit sigVideoInfoChanged(m_call.localStream);
}

// Toggles the camera by the SDK's state, not by the button's. videoState becomes 5 on starting and
// 1 on stopping, and the report at the end tests for 1 to choose its event. The state is set
// before the local cell is refreshed and the signal is sent, so that neither works from the old
// value.
void MeetingWindow::onVideoFlag()
{
    if (m_sdk->isCameraClosed()) {
        UILogImpl("UI", 2, "%s, start camera", "onVideoFlag");
        m_sdk->startCamera(false, 1);
        m_sdk->setVideoMute(false);
        m_call.localStream.videoState = 5;
        refreshLocalVideoCell();
        updateCameraBtnState(false);
        ZkCache::instance()->set(false, ZkCacheKey::videoMuteForWaitingRoom());
    } else {
        UILogImpl("UI", 2, "%s, stop camera", "onVideoFlag");
        m_sdk->clearLocalPreview();
        m_sdk->stopCamera(1);
        m_sdk->setVideoMute(true);
        m_call.localStream.videoState = 1;
        refreshLocalVideoCell();
        updateCameraBtnState(true);
        ZkCache::instance()->set(true, ZkCacheKey::videoMuteForWaitingRoom());
    }
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, m_call.localStream.videoState == 1
                                                                               ? QStringLiteral("videoMute")
                                                                               : QStringLiteral("videoUnmute"));
    emit sigVideoInfoChanged(m_call.localStream);
}

// True means the camera is closed, whatever the setter's name suggests. The sharing toolbar's
// updateCameraState() is given the opposite value, so the two must not be fed from the same flag.
void MeetingWindow::updateCameraBtnState(bool cameraClosed)
{
    m_toolBarController->setOpenCamera(cameraClosed);
}

// Notices of other types have no action here, and a click on them is ignored.
void MeetingWindow::onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type)
{
    if (type == MeetingNotifyWidget::NotifyCommonHint)
        m_concerns->speaking().meetingControlManager()->commonHintBtnAction();
    else if (type == MeetingNotifyWidget::NotifyApplySpeak)
        m_concerns->speaking()._showApplyRequestList();
    else if (type == MeetingNotifyWidget::NotifyScreenLocked)
        unLockCell(true);
}

// m_infoHovered has to start as false to match the style sheet's picture, or the first hover would
// be taken for no change.
void MeetingWindow::updateBtnShowInfoHoverState(bool hover)
{
    // The style sheet gives the button its first picture; only a change swaps it.
    if (hover == m_infoHovered)
        return;
    m_infoHovered = hover;
    m_ui->bt_info_show->setIcon(QIcon(hover ? QStringLiteral(":/res/meeting/icon_info_hover.png")
                                            : QStringLiteral(":/res/meeting/icon_info_normal.png")));
}
