#include "meeting/MeetingWindow.h"

// Handlers of in-meeting features that come later: waiting room, recording,
// sharing, annotation, chat. They are wired already and have no effect yet.

void MeetingWindow::_makeChatInfo(const QString&)
{
}

void MeetingWindow::showAudioModeDialog(int)
{
}

void MeetingWindow::_closeAiVideoWidget()
{
}
