/*
 * Holds one renderer, chosen during construction, and passes the source, frames, size and
 * visibility on to it. Two pointers lead to the same object: m_rendererWidget for its widget side
 * and m_render for the drawing interface. _initRender sets both together, whichever renderer it
 * picks, so the other methods use them without a null check.
 */
#include "video/ZkVideoRenderWidget.h"

#include "app/UILog.h"
#include "app/ZkSystemInfo.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "video/NativeGLRenderWidget.h"
#include "video/YUVDisplayLabel.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr int kWindows7ShowDelayMs = 200;

// Fault mended: where no OpenGL context can be made at all (a display without
// OpenGL), an OpenGL tile shows no picture and its failed widget crashed the
// window that held it: such a display gets the painter whatever direct
// rendering says.
bool openGLContextCanBeMade()
{
    // The static runs the trial on the first call only; later tiles reuse its answer.
    static const bool made = [] {
        QOpenGLContext context;
        return context.create();
    }();
    return made;
}
} // namespace

ZkVideoRenderWidget::ZkVideoRenderWidget(QWidget* parent)
    : QWidget(parent)
{
    _initRender();
}

ZkVideoRenderWidget::~ZkVideoRenderWidget()
{
    m_rendererWidget->deleteLater();
}

void ZkVideoRenderWidget::_initRender()
{
    if (ZkSystemInfo::isSupportDirectRendering() && openGLContextCanBeMade()) {
        qDebug() << "UIRender support direct rendering use glew";
        UILogImpl("UI", 2, "UIRender support direct rendering use glew");
        // The typed local is needed because QWidget and ZkVideoRender are unrelated bases: neither
        // member could be set from the other without a cast.
        auto* renderer = new NativeGLRenderWidget(this);
        m_rendererWidget = renderer;
        m_render = renderer;
    } else {
        qDebug() << "UIRender not support direct rendering use painter";
        UILogImpl("UI", 2, "UIRender not support direct rendering use painter");
        auto* renderer = new YUVDisplayLabel(this);
        m_rendererWidget = renderer;
        m_render = renderer;
    }
}

void ZkVideoRenderWidget::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    m_render->setVideoInfo(sourceId, isContent, width, height);
}

void ZkVideoRenderWidget::requestRender(const SDKVideoFrameWrapper& frame, bool mirror) const
{
    m_render->requestRender(frame.data, int(frame.size), frame.width, frame.height, frame.aspectNum,
                            frame.aspectDen, frame.rotation, mirror);
}

void ZkVideoRenderWidget::showEvent(QShowEvent* event)
{
    refreshRenderWindowParent(true);
    QWidget::showEvent(event);
    if (ZkSystemInfo::isWindows7()) {
        // The renderer may be gone when the delay ends, so the lambda holds a QPointer, which
        // turns null on deletion. With this widget as the timer's context, the call is dropped if
        // the holder goes first.
        QPointer<QWidget> renderer = m_rendererWidget;
        QTimer::singleShot(kWindows7ShowDelayMs, this, [renderer]() {
            if (renderer && renderer->parentWidget())
                renderer->show();
        });
        return;
    }
    m_rendererWidget->show();
}

void ZkVideoRenderWidget::hideEvent(QHideEvent* event)
{
    m_rendererWidget->hide();
    QWidget::hideEvent(event);
    refreshRenderWindowParent(false);
}

void ZkVideoRenderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the renderer, so the holder has to pass on its new size itself.
    m_rendererWidget->resize(event->size());
}

void ZkVideoRenderWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_rendererWidget->setGeometry(geometry());
}
