/*
 * Reads the form, the adaptor, the call context and the concerns from the window on each call, so
 * a controller keeps just the window reference.
 */
#include "meeting/controllers/MeetingController.h"

#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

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

MeetingConcerns& MeetingController::concerns() const
{
    return m_window.concerns();
}
