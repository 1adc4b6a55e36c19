#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "ui/widgets/ZkDialog.h"

// The waiting room and the host's reminders: the window's side, handed to
// its waiting-room controller.

void MeetingWindow::_handleOnholdState(bool onHold, const QString& tip)
{
    m_waitingRoomController->_handleOnholdState(onHold, tip);
}

void MeetingWindow::_showWaitingRoomBubbleView(int count)
{
    m_waitingRoomController->_showWaitingRoomBubbleView(count);
}

void MeetingWindow::_hideWaitingRoomBubbleView()
{
    m_waitingRoomController->_hideWaitingRoomBubbleView();
}

void MeetingWindow::_moveWaitingRoomBubble()
{
    m_waitingRoomController->_moveWaitingRoomBubble();
}

WaitingRoomBubbleView* MeetingWindow::waitingRoomBubble() const
{
    return m_waitingRoomController->waitingRoomBubble();
}

void MeetingWindow::onWaitingRoomCheckBtnClicked()
{
    m_waitingRoomController->onWaitingRoomCheckBtnClicked();
}

void MeetingWindow::onWaitingRoomNeverPromptBtnClicked()
{
    m_waitingRoomController->onWaitingRoomNeverPromptBtnClicked();
}

void MeetingWindow::showContentOnHoldBubbleView()
{
    m_waitingRoomController->showContentOnHoldBubbleView();
}

void MeetingWindow::refreshContentOnHoldBubbleViewPos(bool deferred)
{
    m_waitingRoomController->refreshContentOnHoldBubbleViewPos(deferred);
}

ZkMeetingBubbleView* MeetingWindow::contentOnHoldBubble() const
{
    return m_waitingRoomController->contentOnHoldBubble();
}

ZkDialog* MeetingWindow::contentOnHoldDialog() const
{
    return m_waitingRoomController->contentOnHoldDialog();
}

ContentOnHoldReminder& MeetingWindow::contentHold()
{
    return m_waitingRoomController->contentHold();
}

void MeetingWindow::refreshContentOnHoldDialog(bool show)
{
    m_waitingRoomController->refreshContentOnHoldDialog(show);
}

void MeetingWindow::onRecvPauseFlag(bool paused)
{
    m_waitingRoomController->onRecvPauseFlag(paused);
}

