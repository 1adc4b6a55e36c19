/*
 * Passes every way out of the meeting to the leave controller: the hang-up button, the window's
 * close event, a kick-out, the end of the meeting and a delayed slot. No decision is taken here,
 * so a change to how leaving works belongs in the controller.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingLeaveController.h"
#include "ui/widgets/ZkDialog.h"
#include "web/CompereWindow.h"

// Leaving: the window's side, handed to its leave controller.

void MeetingWindow::_hungUpAction()
{
    m_concerns->leave()._hungUpAction();
}

void MeetingWindow::onCloseAction()
{
    m_concerns->leave().onCloseAction();
}

void MeetingWindow::onLeaveMeetingFromWaitingRoom()
{
    m_concerns->leave().onLeaveMeetingFromWaitingRoom();
}


// The base class handler is not called, so the event stays accepted, as Qt delivers it, unless the
// controller ignores it.
void MeetingWindow::closeEvent(QCloseEvent* event)
{
    m_concerns->leave().closeEvent(event);
}

void MeetingWindow::handlePassiveClose()
{
    m_concerns->leave().handlePassiveClose();
}

void MeetingWindow::onKickOut(int reason)
{
    m_concerns->leave().onKickOut(reason);
}


void MeetingWindow::_closeMeetingFun(bool ask)
{
    m_concerns->leave()._closeMeetingFun(ask);
}

void MeetingWindow::realCloseMeeting(bool endForAll)
{
    m_concerns->leave().realCloseMeeting(endForAll);
}

void MeetingWindow::finishedMeeting(const QString& reason)
{
    m_concerns->leave().finishedMeeting(reason);
}

void MeetingWindow::singleShotSlot()
{
    m_concerns->leave().singleShotSlot();
}

void MeetingWindow::closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseForm form)
{
    m_concerns->leave().closeWindow(form);
}

void MeetingWindow::handleScheme(QEvent* event)
{
    m_concerns->leave().handleScheme(event);
}






