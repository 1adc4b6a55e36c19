#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingDualController.h"

// The extra windows beside the meeting window, kept by their controller.

void MeetingWindow::initDualHandler()
{
    m_dualController->initDualHandler();
}
void MeetingWindow::onDualDisplayChanged()
{
    m_dualController->onDualDisplayChanged();
}
void MeetingWindow::handleDualShareMainWindowPos(const QString& sharedScreenName)
{
    m_dualController->handleDualShareMainWindowPos(sharedScreenName);
}
QWidget* MeetingWindow::_noticeParent() const
{
    return m_dualController->_noticeParent();
}
void MeetingWindow::onDualWindowMinimized()
{
    m_dualController->onDualWindowMinimized();
}
void MeetingWindow::onDualWindowClosed(bool initiative)
{
    m_dualController->onDualWindowClosed(initiative);
}
DualWindowHandler* MeetingWindow::dualHandler() const
{
    return m_dualController->dualHandler();
}
