#include "meeting/MeetingWindow.h"

// Handlers of in-meeting features that come later. They are wired already
// and have no effect yet.

void MeetingWindow::showAudioModeDialog(int)
{
}

void MeetingWindow::_closeAiVideoWidget()
{
}
