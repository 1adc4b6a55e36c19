/*
 * Connects the meeting window to its annotation object and keeps the layers around the drawing in
 * order. initAnnotationHandle must come first: it creates the object and the half-second timer
 * that the rest relies on. After that, the toolbar button and the start and stop reports are
 * passed on to the object, and its signals come back to raise bars, restore mouse input or show a
 * failed save. When a share frame is present, its annotation controller is linked to the same
 * object.
 */
#include "meeting/MeetingWindow.h"

#include "annotation/AnnotationHandler.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotationdelegate.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"

#include <QApplication>
#include <QTimer>

void MeetingWindow::initAnnotationHandle()
{
    MeetingAnnotation::Facts facts;
    // The facts are functions, not values, so the annotation object gets the state at the moment
    // it asks. m_layout is tested first because it can be null.
    facts.hasContent = [this] { return m_layout && m_layout->contentVideoCell(); };
    facts.sharing = [this] { return m_call.sharing; };
    facts.displayName = [this] { return m_call.displayName; };
    facts.localStreamName = [this] { return m_call.displayName; };
    m_annotation = new MeetingAnnotation(m_layout, facts, this);
    // Created stopped; the call's connection starts it.
    m_annotationTimer = new QTimer(this);
    m_annotationTimer->setInterval(500);
    connect(m_annotationTimer, &QTimer::timeout, this, &MeetingWindow::on500TimerEvent);
    m_annotation->setDualHandler(m_dualHandler);
    connect(m_annotation, &MeetingAnnotation::sigRaiseBottomBar, this, [this] { m_ui->bottom_bar_holder->raise(); });
    connect(m_annotation, &MeetingAnnotation::sigToolbarVisible, this, [this](bool visible) {
        // Only hiding is acted on: the state page takes the mouse again once the toolbar is gone.
        // Showing the toolbar leaves the attribute as it is.
        if (!visible)
            m_stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    });
    connect(m_annotation, &MeetingAnnotation::sigShareToolbarPassThrough, this, [this](bool passThrough) {
        if (m_shareToolbar) {
            m_shareToolbar->transparentInputMouseEvent(passThrough);
            // Over the drawing layer, so its strip stays reachable.
            m_shareToolbar->raise();
        }
    });
    // Over the active window, as the meeting window may be minimised while sharing.
    connect(m_annotation, &MeetingAnnotation::sigSaveFailed, this, [this](const QString& text) {
        QWidget* active = QApplication::activeWindow();
        ZkToast::instance()->show(active ? active : this, text);
    });
    // Passing `this` as context cancels the call if the window is destroyed within the second.
    // Positions are read when the timer fires, not when it is set.
    QTimer::singleShot(1000, this, [this] {
        AnnotationHandler* handler = m_annotation->handler();
        // The point just under the title bar at the video area's left edge. With the holder at (0,
        // 0), a title bar 40 high and the window at (100, 50) on screen, the toolbar goes to (100,
        // 90).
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

void MeetingWindow::_attachShareAnnotation(bool monitorFound)
{
    annotationdelegate* controller = ShareAnnotationAdapter::controllerOf(m_shareFrame);
    // A share frame without an annotation controller has nothing to link, so the annotation
    // object's delegate stays as it was.
    if (!controller)
        return;
    if (m_shareSource.type == ShareSource::Monitor) {
        QString name = m_shareSource.name;
        controller->updateMonitorName(name);
    }
    // The cast gives null if the handler's toolbar is missing or of another class, so the receiver
    // has to accept a null toolbar.
    controller->isMonitorShare(qobject_cast<Annotation_ToolBar*>(m_annotation->handler()->getAnnotattationToolbarPtr()),
                               monitorFound, m_annotation->contentLive(), m_annotation->annotationOn());
    m_annotation->setShareDelegate(controller);
}

void MeetingWindow::on500TimerEvent()
{
    // The pointer's look over the content is the annotation layers' own: each
    // sets the pen or eraser cursor where it draws. The tick keeps the strip's
    // page buttons away while annotation is on, and brings them back after.
    if (!m_annotation->annotationOn()) {
        // The flag makes the return happen once: the first tick after annotation ends restores the
        // buttons, and later ticks find it false and just return.
        if (m_pageButtonsHiddenForAnnotation) {
            m_pageButtonsHiddenForAnnotation = false;
            updatePageButtonStatus();
        }
        return;
    }
    m_pageButtonsHiddenForAnnotation = true;
    emit flagPreButton(false);
    emit flagNextButton(false);
}
