#include "meeting/MeetingWindow.h"

// What stands around a running share: the sharing toolbar atop the shared
// screen, the frame round the shared area and the floating window that takes
// the meeting window's place while it is minimised. OpenShare shows them,
// onCloseShare removes them.

QWidget* MeetingWindow::_shareFloatingWindow(bool)
{
    // No floating window yet: the share runs without its layout request.
    return nullptr;
}

void MeetingWindow::_showShareFrame()
{
}

void MeetingWindow::_showShareFloatingWindow()
{
}

void MeetingWindow::_showShareToolbar(int)
{
}

void MeetingWindow::_hideShareDecorations()
{
}
