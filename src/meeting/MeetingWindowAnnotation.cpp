#include "meeting/MeetingWindow.h"

#include "annotation/AnnotationHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "ui_MeetingWindow.h"

#include <QTimer>

void MeetingWindow::initAnnotationHandle()
{
    MeetingAnnotation::Facts facts;
    facts.hasContent = [this] { return m_layout && m_layout->contentVideoCell(); };
    facts.sharing = [this] { return m_sharing; };
    facts.displayName = [this] { return m_displayName; };
    facts.localStreamName = [this] { return m_displayName; };
    m_annotation = new MeetingAnnotation(m_layout, facts, this);
    connect(m_annotation, &MeetingAnnotation::sigRaiseBottomBar, this, [this] { m_ui->bottom_bar_holder->raise(); });
    connect(m_annotation, &MeetingAnnotation::sigToolbarVisible, this, [this](bool visible) {
        if (!visible)
            m_stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    });
    QTimer::singleShot(1000, this, [this] {
        AnnotationHandler* handler = m_annotation->handler();
        const QPoint at(m_ui->video_holder->x(), m_ui->video_holder->y() + m_ui->titlebar->height());
        handler->moveAnnotationToolbarPos(mapToGlobal(at));
        handler->resumeAnnotationInitAction();
    });
}

void MeetingWindow::onAnnotationStart()
{
    m_annotation->setAnnotationStarted();
}

void MeetingWindow::onAnnotationStop()
{
    closeAnnotationState(false);
}

void MeetingWindow::onPushAnnotation()
{
    if (m_annotation->disabled())
        return;
    m_annotation->onPushAnnotation();
}

void MeetingWindow::closeAnnotationState(bool onlySingleWindow)
{
    m_annotation->closeAnnotationState(onlySingleWindow);
}
