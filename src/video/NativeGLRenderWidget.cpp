#include "video/NativeGLRenderWidget.h"

#include "sdk/KorvSdkTypes.h"
#include "ui/framework/ZkSharedGLContext.h"
#include "video/ZkVideoGeometry.h"

#include <QDebug>
#include <QOpenGLContext>

NativeGLRenderWidget::NativeGLRenderWidget(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_painter(ZkI420GLPainter::Precision::High)
{
    // Before the widget's own context, which shares with it.
    ZkSharedGLContext::ensureCreated();
}

NativeGLRenderWidget::~NativeGLRenderWidget()
{
    if (ZkRenderTick* tick = ZkRenderTick::existing())
        tick->leave(this);
    _releaseGL();
}

void NativeGLRenderWidget::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    // The kept frame is the old source's picture: until the new source's
    // first frame a repaint shows black, not another person.
    if (sourceId != m_sourceId || isContent != m_isContent)
        m_frame.clear();
    m_sourceId = sourceId;
    m_isContent = isContent;
    m_infoWidth = width;
    m_infoHeight = height;
}

void NativeGLRenderWidget::clearDraw()
{
    m_frame.clear();
}

void NativeGLRenderWidget::pullFrame()
{
    if (!m_frame.pull(m_sourceId, m_isContent, KorvSDK::ZkVideoFormatI420))
        return;
    ++m_pulledFrames;
    update();
}

void NativeGLRenderWidget::initializeGL()
{
    m_painter.initialize();
    // The GL objects belong to this context: they go with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &NativeGLRenderWidget::_releaseGL,
            Qt::UniqueConnection);
}

void NativeGLRenderWidget::paintGL()
{
    ZkI420GLPainter::Frame frame;
    if (!m_frame.isEmpty()) {
        frame.data = m_frame.data();
        frame.width = m_frame.width();
        frame.height = m_frame.height();
        frame.aspectNum = m_frame.aspectNum();
        frame.aspectDen = m_frame.aspectDen();
        frame.rotation = m_frame.rotation();
        frame.mirror = m_frame.mirror();
        ++m_paintedFrames;
        const QSizeF half = ZkVideoGeometry::extents(
            ZkVideoGeometry::displayAspect(frame.width, frame.height, frame.rotation, frame.aspectNum,
                                           frame.aspectDen),
            width(), height());
        qDebug() << "paintGL" << static_cast<const void*>(frame.data) << frame.width << frame.height;
        qDebug() << -half.width() << half.width() << -half.height() << half.height() << frame.aspectNum
                 << frame.aspectDen;
    }
    // The surface holds device pixels: at a fractional scale factor the
    // logical size would leave part of it unused.
    m_painter.paint(frame, ZkVideoGeometry::deviceSize(size(), devicePixelRatioF()));
}

void NativeGLRenderWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (!ZkRenderTick::instance()->isServing(this)) {
        update();
        ZkRenderTick::instance()->join(this);
    }
}

void NativeGLRenderWidget::hideEvent(QHideEvent* event)
{
    if (ZkRenderTick* tick = ZkRenderTick::existing())
        tick->leave(this);
    QOpenGLWidget::hideEvent(event);
}

void NativeGLRenderWidget::_releaseGL()
{
    if (!m_painter.isReady() || !context())
        return;
    makeCurrent();
    m_painter.release();
    doneCurrent();
}
