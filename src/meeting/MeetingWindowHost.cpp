#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingHostController.h"
#include "web/CompereWindow.h"

// The host's orders, the conference counts and the microphone's one state:
// the window's part is to hand them to their controller.

void MeetingWindow::onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info)
{
    m_hostController->onConfMgmtChanged(info);
}

void MeetingWindow::onConfMemberChanged(const KorvSDK::ZkConfInfo& info)
{
    m_hostController->onConfMemberChanged(info);
}

// The roster is not used by the window: counts come with the conference information.
void MeetingWindow::onRosterChanged(const KorvSDK::ZkRosterInfo&) {}

void MeetingWindow::onConfPropertyChanged(const KorvSDK::ZkConfProperty& property)
{
    m_hostController->onConfPropertyChanged(property);
}

void MeetingWindow::handleContentLiveTips()
{
    m_hostController->handleContentLiveTips();
}

void MeetingWindow::reloadMeetingHostBtn()
{
    m_hostController->reloadMeetingHostBtn();
}

void MeetingWindow::onCochairResult(bool isCochair)
{
    m_hostController->onCochairResult(isCochair);
}

void MeetingWindow::onHostByPWResult(bool isHost)
{
    m_hostController->onHostByPWResult(isHost);
}

void MeetingWindow::onGetMeetingControlConfigResult(int code)
{
    m_hostController->onGetMeetingControlConfigResult(code);
}

void MeetingWindow::onConfHandupCancelled()
{
    m_hostController->onConfHandupCancelled();
}

bool MeetingWindow::_handOperation()
{
    return m_hostController->_handOperation();
}

bool MeetingWindow::contentBroadcastMode() const
{
    return m_hostController->contentBroadcastMode();
}

void MeetingWindow::meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param)
{
    m_hostController->meetingControlVideoMuteAction(param);
}

void MeetingWindow::onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result)
{
    m_hostController->onMeetingControlMuteResult(result);
}

ZkDialog* MeetingWindow::cameraRequestDialog() const
{
    return m_hostController->cameraRequestDialog();
}

void MeetingWindow::_dropCameraRequestDialog()
{
    m_hostController->_dropCameraRequestDialog();
}

void MeetingWindow::_initMicState()
{
    m_hostController->_initMicState();
}

MeetingMicState* MeetingWindow::micState() const
{
    return m_hostController->micState();
}

void MeetingWindow::_syncShareToolbarMic()
{
    m_hostController->_syncShareToolbarMic();
}

