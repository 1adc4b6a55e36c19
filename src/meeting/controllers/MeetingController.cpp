#include "meeting/controllers/MeetingController.h"

#include "meeting/MeetingWindow.h"

MeetingController::MeetingController(MeetingWindow& window)
    : m_window(window)
{
}

Ui::MeetingWindow* MeetingController::ui() const
{
    return m_window.ui();
}

KorvSdkAdaptor* MeetingController::sdk() const
{
    return m_window.sdk();
}

MeetingCallContext& MeetingController::call() const
{
    return m_window.call();
}
