#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "ui/widgets/ZkDialog.h"

// The call's states, their alerts and the title: MeetingCallStateController.

void MeetingWindow::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    m_callStateController->onConfStateChanged(info);
}

void MeetingWindow::onCallError(int error)
{
    m_callStateController->onCallError(error);
}

void MeetingWindow::onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info)
{
    m_callStateController->onQueryMeetingConlictInfo(info);
}

void MeetingWindow::onEndConlictMeeting(int code)
{
    m_callStateController->onEndConlictMeeting(code);
}

void MeetingWindow::onGetSensitiveWords(const QStringList& words)
{
    m_callStateController->onGetSensitiveWords(words);
}

QStringList MeetingWindow::sensitiveWords() const
{
    return m_callStateController->sensitiveWords();
}

int MeetingWindow::invalidPasswordCount() const
{
    return m_callStateController->invalidPasswordCount();
}

ZkDialog* MeetingWindow::pendingDialog() const
{
    return m_callStateController->pendingDialog();
}

void MeetingWindow::setSchemeTopic(const QString& topic)
{
    m_callStateController->setSchemeTopic(topic);
}

QString MeetingWindow::meetingTitleText() const
{
    return m_callStateController->meetingTitleText();
}

void MeetingWindow::_updateMeetingTitle(const QString& number)
{
    m_callStateController->_updateMeetingTitle(number);
}

void MeetingWindow::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    m_callStateController->onMeetingRoomInfoForInstant(info);
}

QUrl MeetingWindow::getConfMgmtUrl() const
{
    return m_callStateController->getConfMgmtUrl();
}

