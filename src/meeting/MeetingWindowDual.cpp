/*
 * Hands requests and events about the extra windows to the dual controller and keeps no state of
 * its own here, so m_concerns has to be set up before the first of them arrives.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingDualController.h"

// The extra windows beside the meeting window, kept by their controller.

void MeetingWindow::initDualHandler()
{
    m_concerns->dual().initDualHandler();
}
void MeetingWindow::onDualDisplayChanged()
{
    m_concerns->dual().onDualDisplayChanged();
}
void MeetingWindow::handleDualShareMainWindowPos(const QString& sharedScreenName)
{
    m_concerns->dual().handleDualShareMainWindowPos(sharedScreenName);
}

void MeetingWindow::onDualWindowMinimized()
{
    m_concerns->dual().onDualWindowMinimized();
}
void MeetingWindow::onDualWindowClosed(bool initiative)
{
    m_concerns->dual().onDualWindowClosed(initiative);
}

