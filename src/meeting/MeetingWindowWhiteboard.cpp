#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingWhiteboardController.h"

// The shared whiteboard and annotation, kept by their controller.

whiteboard* MeetingWindow::whiteboardWindow() const
{
    return m_whiteboardController->whiteboardWindow();
}
void MeetingWindow::startWhiteboard()
{
    m_whiteboardController->startWhiteboard();
}
void MeetingWindow::stopWhiteboard()
{
    m_whiteboardController->stopWhiteboard();
}
void MeetingWindow::onWhiteboardStart(const QString& text)
{
    m_whiteboardController->onWhiteboardStart(text);
}
void MeetingWindow::onWhiteboardStop()
{
    m_whiteboardController->onWhiteboardStop();
}
void MeetingWindow::onRecvCloseWhiteboardflag()
{
    m_whiteboardController->onRecvCloseWhiteboardflag();
}
bool MeetingWindow::whiteboardActive() const
{
    return m_whiteboardController->whiteboardActive();
}
QString MeetingWindow::whiteBoardSavePath() const
{
    return m_whiteboardController->whiteBoardSavePath();
}
void MeetingWindow::_applyWhiteBoardSavePath(const QString& path)
{
    m_whiteboardController->_applyWhiteBoardSavePath(path);
}
void MeetingWindow::_closeWhiteboardWithWindow()
{
    m_whiteboardController->closeWithWindow();
}

void MeetingWindow::initAnnotationHandle()
{
    m_whiteboardController->initAnnotationHandle();
}
void MeetingWindow::onAnnotationStart()
{
    m_whiteboardController->onAnnotationStart();
}
void MeetingWindow::onAnnotationStop()
{
    m_whiteboardController->onAnnotationStop();
}
void MeetingWindow::onPushAnnotation()
{
    m_whiteboardController->onPushAnnotation();
}
void MeetingWindow::closeAnnotationState(bool onlySingleWindow)
{
    m_whiteboardController->closeAnnotationState(onlySingleWindow);
}
void MeetingWindow::_attachShareAnnotation(bool monitorFound)
{
    m_whiteboardController->_attachShareAnnotation(monitorFound);
}
void MeetingWindow::on500TimerEvent()
{
    m_whiteboardController->on500TimerEvent();
}
MeetingAnnotation* MeetingWindow::annotationState() const
{
    return m_whiteboardController->annotationState();
}
QTimer* MeetingWindow::annotationTimer() const
{
    return m_whiteboardController->annotationTimer();
}
