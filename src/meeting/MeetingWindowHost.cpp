#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingHostController.h"
#include "web/CompereWindow.h"

// The host's orders, the conference counts and the microphone's one state:
// the window's part is to hand them to their controller.

void MeetingWindow::onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info)
{
    m_concerns->host().onConfMgmtChanged(info);
}

void MeetingWindow::onConfMemberChanged(const KorvSDK::ZkConfInfo& info)
{
    m_concerns->host().onConfMemberChanged(info);
}

// The roster is not used by the window: counts come with the conference information.
void MeetingWindow::onRosterChanged(const KorvSDK::ZkRosterInfo&) {}

void MeetingWindow::onConfPropertyChanged(const KorvSDK::ZkConfProperty& property)
{
    m_concerns->host().onConfPropertyChanged(property);
}

void MeetingWindow::handleContentLiveTips()
{
    m_concerns->host().handleContentLiveTips();
}

void MeetingWindow::reloadMeetingHostBtn()
{
    m_concerns->host().reloadMeetingHostBtn();
}

void MeetingWindow::onCochairResult(bool isCochair)
{
    m_concerns->host().onCochairResult(isCochair);
}

void MeetingWindow::onHostByPWResult(bool isHost)
{
    m_concerns->host().onHostByPWResult(isHost);
}

void MeetingWindow::onGetMeetingControlConfigResult(int code)
{
    m_concerns->host().onGetMeetingControlConfigResult(code);
}

void MeetingWindow::onConfHandupCancelled()
{
    m_concerns->host().onConfHandupCancelled();
}



void MeetingWindow::meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param)
{
    m_concerns->host().meetingControlVideoMuteAction(param);
}

void MeetingWindow::onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result)
{
    m_concerns->host().onMeetingControlMuteResult(result);
}






