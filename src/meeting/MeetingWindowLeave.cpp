#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingLeaveController.h"
#include "ui/widgets/ZkDialog.h"
#include "web/CompereWindow.h"

// Leaving: the window's side, handed to its leave controller.

void MeetingWindow::_hungUpAction()
{
    m_leaveController->_hungUpAction();
}

void MeetingWindow::onCloseAction()
{
    m_leaveController->onCloseAction();
}

void MeetingWindow::onLeaveMeetingFromWaitingRoom()
{
    m_leaveController->onLeaveMeetingFromWaitingRoom();
}

void MeetingWindow::_onOutgoingHangup()
{
    m_leaveController->_onOutgoingHangup();
}

void MeetingWindow::closeEvent(QCloseEvent* event)
{
    m_leaveController->closeEvent(event);
}

void MeetingWindow::handlePassiveClose()
{
    m_leaveController->handlePassiveClose();
}

void MeetingWindow::onKickOut(int reason)
{
    m_leaveController->onKickOut(reason);
}

void MeetingWindow::_dropCloseAlert()
{
    m_leaveController->_dropCloseAlert();
}

void MeetingWindow::_closeMeetingFun(bool ask)
{
    m_leaveController->_closeMeetingFun(ask);
}

void MeetingWindow::realCloseMeeting(bool endForAll)
{
    m_leaveController->realCloseMeeting(endForAll);
}

void MeetingWindow::finishedMeeting(const QString& reason)
{
    m_leaveController->finishedMeeting(reason);
}

void MeetingWindow::singleShotSlot()
{
    m_leaveController->singleShotSlot();
}

void MeetingWindow::closeWindow(ZkMeetingWindowCloseForm form)
{
    m_leaveController->closeWindow(form);
}

void MeetingWindow::handleScheme(QEvent* event)
{
    m_leaveController->handleScheme(event);
}

void MeetingWindow::leaveCheckingRecording(bool endForAll)
{
    m_leaveController->handleRecordStateOnClosed(endForAll);
}

ZkDialog* MeetingWindow::stopRecordDialog() const
{
    return m_leaveController->stopRecordDialog();
}

int MeetingWindow::endpointCount() const
{
    return m_leaveController->endpointCount();
}

void MeetingWindow::setEndpointCount(int count)
{
    m_leaveController->setEndpointCount(count);
}

void MeetingWindow::clearCompereWindow()
{
    m_compereWindow = nullptr;
}
