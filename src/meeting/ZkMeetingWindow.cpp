/*
 * Creates the MeetingWindow behind this interface, so that callers of create() need not know that
 * class.
 */
#include "meeting/ZkMeetingWindow.h"

#include "meeting/MeetingWindow.h"

ZkMeetingWindow* ZkMeetingWindow::create(bool contentOnly, QWidget* parent)
{
    return new MeetingWindow(contentOnly, parent);
}

ZkMeetingWindow::ZkMeetingWindow(QWidget* parent)
    : BaseFramelessWidget(parent)
{
}
