/*
 * Hands call state changes, call errors, meeting conflicts, sensitive words and title updates to
 * the call state controller behind m_concerns. Nothing is stored or filtered on the way, so the
 * controller sees the events in the order in which the window receives them.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "ui/widgets/ZkDialog.h"

// The call's states, their alerts and the title: MeetingCallStateController.

void MeetingWindow::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    m_concerns->callStates().onConfStateChanged(info);
}

void MeetingWindow::onCallError(int error)
{
    m_concerns->callStates().onCallError(error);
}

void MeetingWindow::onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info)
{
    m_concerns->callStates().onQueryMeetingConlictInfo(info);
}

void MeetingWindow::onEndConlictMeeting(int code)
{
    m_concerns->callStates().onEndConlictMeeting(code);
}

void MeetingWindow::onGetSensitiveWords(const QStringList& words)
{
    m_concerns->callStates().onGetSensitiveWords(words);
}




void MeetingWindow::setSchemeTopic(const QString& topic)
{
    m_concerns->callStates().setSchemeTopic(topic);
}


void MeetingWindow::_updateMeetingTitle(const QString& number)
{
    m_concerns->callStates()._updateMeetingTitle(number);
}

void MeetingWindow::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    m_concerns->callStates().onMeetingRoomInfoForInstant(info);
}

// Unlike its neighbours this one returns a result: the controller's address comes back as it is,
// so a caller has to be ready for an empty one.
QUrl MeetingWindow::getConfMgmtUrl() const
{
    return m_concerns->callStates().getConfMgmtUrl();
}

