#include "annotation/whiteboard.h"
#include "app/UILog.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallController.h"
#include "web/CompereWindow.h"

#include <QDir>

// Placing, answering and ringing calls: MeetingCallController.

void MeetingWindow::makeCall(const QString& number, const QString& displayName, const QString& password,
                             bool muteCamera, bool muteMic, const QString& extraText,
                             const QString& scheduledMeetingId, KorvSDK::ZkCallMode mode)
{
    m_callController->makeCall(number, displayName, password, muteCamera, muteMic, extraText,
                               scheduledMeetingId, mode);
}

void MeetingWindow::onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo,
                                     bool videoMute, bool audioMute)
{
    m_callController->onMeetingInvited(displayName, callInfo, videoMute, audioMute);
}

InvitedCallingDialog* MeetingWindow::invitedDialog() const
{
    return m_callController->invitedDialog();
}

bool MeetingWindow::isInvitationPending() const
{
    return m_callController->isInvitationPending();
}

void MeetingWindow::_endPendingInvitation()
{
    m_callController->_endPendingInvitation();
}

bool MeetingWindow::isInMeetingOrCalling() const
{
    return m_callController->isInMeetingOrCalling();
}

void MeetingWindow::acceptCall(bool videoMute, bool audioMute)
{
    m_callController->acceptCall(videoMute, audioMute);
}

void MeetingWindow::rejectCall()
{
    m_callController->rejectCall();
}

void MeetingWindow::onUserInfoByNumber(const KorvSDK::ZkCallUserInfo& info)
{
    m_callController->onUserInfoByNumber(info);
}

void MeetingWindow::onNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode callMode,
                                         const std::string& reason)
{
    m_callController->onNeedChangeCallMode(callIndex, callMode, reason);
}

bool MeetingWindow::isRinging() const
{
    return m_callController->isRinging();
}

void MeetingWindow::stopPlayAudioRing()
{
    m_callController->stopPlayAudioRing();
}

void MeetingWindow::_onPasswordConfirm(const QString& password)
{
    m_callController->_onPasswordConfirm(password);
}

void MeetingWindow::setScheduledStartTime(const QString& startTime)
{
    m_callController->setScheduledStartTime(startTime);
}

void MeetingWindow::enableShareJoinMeeting(bool enable)
{
    m_callController->enableShareJoinMeeting(enable);
}

bool MeetingWindow::isCompereWindowVisible()
{
    return m_callController->isCompereWindowVisible();
}

void MeetingWindow::setQuitWhenCallfinish(bool quit)
{
    m_callController->setQuitWhenCallfinish(quit);
}

void MeetingWindow::setLinkVisible(bool visible)
{
    m_callController->setLinkVisible(visible);
}

bool MeetingWindow::linkVisible() const
{
    return m_callController->linkVisible();
}

void MeetingWindow::setRecordVisilbe(bool visible)
{
    m_callController->setRecordVisilbe(visible);
}

bool MeetingWindow::recordVisible() const
{
    return m_callController->recordVisible();
}

void MeetingWindow::setRemoteContralCameraBtnVisible(bool visible)
{
    m_callController->setRemoteContralCameraBtnVisible(visible);
}

void MeetingWindow::setKeyBoardBtnVisible(bool visible)
{
    m_callController->setKeyBoardBtnVisible(visible);
}

void MeetingWindow::setMeetingTitle(const QString& title)
{
    m_callController->setMeetingTitle(title);
}

void MeetingWindow::setAIVirtualBGSelfUpload(bool enable)
{
    m_callController->setAIVirtualBGSelfUpload(enable);
}

void MeetingWindow::setCameraIsFilp(bool flip)
{
    m_callController->setCameraIsFilp(flip);
}

// The call-centre page's reports.

void MeetingWindow::showWebView()
{
    m_callController->showWebView();
}

void MeetingWindow::hideWebView()
{
    m_callController->hideWebView();
}

void MeetingWindow::destoryCallCenterView()
{
    m_callController->destoryCallCenterView();
}

// The launcher's settings that land on the window's own state and on the whiteboard's.

CompereWindow* MeetingWindow::compereWindow() const
{
    return m_compereWindow;
}

void MeetingWindow::setCompereWindow(CompereWindow* window)
{
    if (!window)
        return;
    if (window->getHostNumber() == m_call.number) {
        // One console per meeting: the one the user already has replaces the window's own.
        if (m_compereWindow && m_compereWindow != window) {
            m_compereWindow->hide();
            m_compereWindow->deleteLater();
        }
        m_compereWindow = window;
        return;
    }
    window->hide();
    window->reset();
    window->deleteLater();
}

void MeetingWindow::setInviteLink(const QString& link)
{
    UILogImpl("UI", 2, "%s %s", "setInviteLink", qUtf8Printable(link));
    m_inviteLink = link;
}

void MeetingWindow::setWhiteBoardSavePath(const QString& path)
{
    UILogImpl("UI", 2, "%s, path: %s", "setWhiteBoardSavePath", qUtf8Printable(path));
    if (path == whiteBoardSavePath())
        return;
    if (!QDir(path).exists()) {
        UILogImpl("UI", 1, "%s,error path: %s not exists", "setWhiteBoardSavePath", qUtf8Printable(path));
        return;
    }
    _applyWhiteBoardSavePath(path);
}
