/*
 * Forwards the frame's calls unchanged to an annotationdelegate that each adapter creates and
 * deletes. install() registers the factory that builds adapters, so it has to run before the
 * frames that need one are created.
 */
#include "share/ShareAnnotationAdapter.h"

#include "annotation/annotationdelegate.h"
#include "share/ShareItemFocusWidget.h"

ShareAnnotationAdapter::ShareAnnotationAdapter(QWidget* frame, int horizontalInset, int verticalInset,
                                               bool applicationShare)
    : m_controller(new annotationdelegate(frame, horizontalInset, verticalInset, applicationShare))
{
}

ShareAnnotationAdapter::~ShareAnnotationAdapter()
{
    delete m_controller;
}

void ShareAnnotationAdapter::install()
{
    // The factory returns a raw pointer from new, and deleting the adapter also deletes its
    // controller.
    ShareItemFocusWidget::setAnnotationFactory([](QWidget* frame, int horizontal, int vertical, bool app) {
        return new ShareAnnotationAdapter(frame, horizontal, vertical, app);
    });
}

annotationdelegate* ShareAnnotationAdapter::controllerOf(const ShareItemFocusWidget* frame)
{
    // A frame without an annotation, or with another kind of delegate, makes the cast give null,
    // and so the result is null too.
    auto* adapter = frame ? dynamic_cast<ShareAnnotationAdapter*>(frame->annotation()) : nullptr;
    return adapter ? adapter->controller() : nullptr;
}

void ShareAnnotationAdapter::setContentPause(bool paused)
{
    m_controller->setContentPause(paused);
}

void ShareAnnotationAdapter::updateAnnotation(int x, int y, int w, int h)
{
    m_controller->updateAnnotation(x, y, w, h);
}

void ShareAnnotationAdapter::closeReady()
{
    m_controller->closeReady();
}

void ShareAnnotationAdapter::isEnterShareToolBarZone(bool entered)
{
    m_controller->isEnterShareToolBarZone(entered);
}
