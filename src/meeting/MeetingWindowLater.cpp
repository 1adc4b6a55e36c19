#include "meeting/MeetingWindow.h"

#include "meeting/MeetingStateWidget.h"

// Handlers of in-meeting features that come later: waiting room, recording,
// sharing, annotation, chat. They are wired already and have no effect yet.

void MeetingWindow::_makeChatInfo(const QString&)
{
}

void MeetingWindow::resetCCCUI()
{
}

void MeetingWindow::destoryCallCenterView()
{
    m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
}

void MeetingWindow::hideWebView()
{
    m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
}

void MeetingWindow::showWebView()
{
    m_stateWidget->setMeetingState(MeetingStateWidget::StateCallCenter);
}
