/*
 * Hands the waiting-room, hold and content-pause calls of the window to the waiting-room
 * controller, with arguments unchanged. The window keeps no state of its own here, so a change in
 * behaviour belongs in the controller. m_concerns has to be set up before the first call, since it
 * is used unchecked.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "ui/widgets/ZkDialog.h"

// The waiting room and the host's reminders: the window's side, handed to
// its waiting-room controller.

void MeetingWindow::_handleOnholdState(bool onHold, const QString& tip)
{
    m_concerns->waitingRoom()._handleOnholdState(onHold, tip);
}

void MeetingWindow::_showWaitingRoomBubbleView(int count)
{
    m_concerns->waitingRoom()._showWaitingRoomBubbleView(count);
}

void MeetingWindow::_hideWaitingRoomBubbleView()
{
    m_concerns->waitingRoom()._hideWaitingRoomBubbleView();
}



void MeetingWindow::onWaitingRoomCheckBtnClicked()
{
    m_concerns->waitingRoom().onWaitingRoomCheckBtnClicked();
}

void MeetingWindow::onWaitingRoomNeverPromptBtnClicked()
{
    m_concerns->waitingRoom().onWaitingRoomNeverPromptBtnClicked();
}

void MeetingWindow::showContentOnHoldBubbleView()
{
    m_concerns->waitingRoom().showContentOnHoldBubbleView();
}

// The deferred flag is passed through as given; nothing is postponed on this side, so the timing
// is the controller's matter.
void MeetingWindow::refreshContentOnHoldBubbleViewPos(bool deferred)
{
    m_concerns->waitingRoom().refreshContentOnHoldBubbleViewPos(deferred);
}




void MeetingWindow::refreshContentOnHoldDialog(bool show)
{
    m_concerns->waitingRoom().refreshContentOnHoldDialog(show);
}

void MeetingWindow::onRecvPauseFlag(bool paused)
{
    m_concerns->waitingRoom().onRecvPauseFlag(paused);
}

