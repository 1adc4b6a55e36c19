#include "meeting/MeetingWindow.h"

// The one entry the client resolves when it loads this library with its
// first meeting (ZkMeetingWindow::create).
extern "C" Q_DECL_EXPORT ZkMeetingWindow* zkCreateMeetingWindow(bool contentOnly, QWidget* parent)
{
    return new MeetingWindow(contentOnly, parent);
}
