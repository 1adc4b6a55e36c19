/*
 * Relays whiteboard and annotation calls to one shared controller, so both features work on the
 * same object and its state. Nothing is checked or stored on the way, which means m_concerns must
 * exist before the first call.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingWhiteboardController.h"

// The shared whiteboard and annotation, kept by their controller.


void MeetingWindow::startWhiteboard()
{
    m_concerns->whiteboard().startWhiteboard();
}
void MeetingWindow::stopWhiteboard()
{
    m_concerns->whiteboard().stopWhiteboard();
}
void MeetingWindow::onWhiteboardStart(const QString& text)
{
    m_concerns->whiteboard().onWhiteboardStart(text);
}
void MeetingWindow::onWhiteboardStop()
{
    m_concerns->whiteboard().onWhiteboardStop();
}
void MeetingWindow::onRecvCloseWhiteboardflag()
{
    m_concerns->whiteboard().onRecvCloseWhiteboardflag();
}




void MeetingWindow::initAnnotationHandle()
{
    m_concerns->whiteboard().initAnnotationHandle();
}
void MeetingWindow::onAnnotationStart()
{
    m_concerns->whiteboard().onAnnotationStart();
}
void MeetingWindow::onAnnotationStop()
{
    m_concerns->whiteboard().onAnnotationStop();
}
void MeetingWindow::onPushAnnotation()
{
    m_concerns->whiteboard().onPushAnnotation();
}
void MeetingWindow::closeAnnotationState(bool onlySingleWindow)
{
    m_concerns->whiteboard().closeAnnotationState(onlySingleWindow);
}

// The timer tick goes to the whiteboard controller alone; work for another controller on the same
// tick would have to be added here.
void MeetingWindow::on500TimerEvent()
{
    m_concerns->whiteboard().on500TimerEvent();
}


