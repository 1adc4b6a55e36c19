#include "meeting/MeetingWindow.h"

#include "meeting/MeetingStateWidget.h"

// Handlers of in-meeting features that come later: waiting room, recording,
// sharing, annotation. They are wired already and have no effect yet.

void MeetingWindow::showAudioModeDialog(int)
{
}

void MeetingWindow::_closeAiVideoWidget()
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
