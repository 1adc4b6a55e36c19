/*
 * Keeps one tool bar and one save dialog behind a single object and forwards calls to them. Both
 * are held in QPointers, which turn null when the widget is deleted, so a call that arrives after
 * the tool bar was freed at quit does nothing. The first getInstance call builds both widgets,
 * hidden, and therefore needs a running QApplication.
 */
#include "annotation/AnnotationHandler.h"

#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotation_toolbar_save.h"

#include <QCoreApplication>

AnnotationHandler* AnnotationHandler::getInstance()
{
    static AnnotationHandler handler;
    return &handler;
}

AnnotationHandler::AnnotationHandler()
    : m_toolBar(new Annotation_ToolBar(nullptr))
    , m_save(new annotation_toolbar_save(nullptr))
{
    m_toolBar->move(100, 50);
    m_toolBar->hide();
    m_save->hide();
    // Fault mended: the handler is a static, destroyed after the application
    // object, and deleting a widget then crashes: the tool bar goes at quit.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { _free(); });
}

AnnotationHandler::~AnnotationHandler()
{
    // Past the application object widgets cannot be deleted; the process is ending.
    if (QCoreApplication::instance())
        _free();
}

void AnnotationHandler::_free()
{
    // Can run twice, at aboutToQuit and again from the destructor; the first delete nulls the
    // QPointer, so the second run finds nothing to do.
    if (m_toolBar) {
        m_toolBar->close();
        delete m_toolBar;
    }
}

QWidget* AnnotationHandler::getAnnotattationToolbarPtr() const
{
    return m_toolBar;
}

void AnnotationHandler::showAnnotationToolbar()
{
    if (m_toolBar)
        m_toolBar->show();
}

// Hiding the bar also hides its colour button, and the bar's event filter answers that by closing
// an open clear confirmation.
void AnnotationHandler::hideAnnotationToolbar()
{
    if (m_toolBar)
        m_toolBar->hide();
}

void AnnotationHandler::moveAnnotationToolbarPos(QPoint pos)
{
    if (m_toolBar)
        m_toolBar->move(pos);
}

void AnnotationHandler::resumeAnnotationMouse()
{
    if (m_toolBar)
        m_toolBar->resumeAnnotationMouse();
}

void AnnotationHandler::setAnnotationToolbarState(bool inMeeting)
{
    if (m_toolBar)
        m_toolBar->setMeetingState(inMeeting);
}

void AnnotationHandler::resumeAnnotationInitAction()
{
    if (m_toolBar)
        m_toolBar->resumeAnnotationAction();
}

QObject* AnnotationHandler::getAnnotationToolbarSavePtr() const
{
    return m_save;
}

void AnnotationHandler::saveSetFileFolderName(QString& name)
{
    if (m_save)
        m_save->setFileFolderName(name);
}

void AnnotationHandler::saveShowDialog()
{
    if (!m_save)
        return;
    // Set before show, because Qt ignores a change of modality on a window that is already
    // visible.
    m_save->setWindowModality(Qt::ApplicationModal);
    m_save->show();
}

bool AnnotationHandler::saveIsShow() const
{
    return m_save && !m_save->isHidden();
}
