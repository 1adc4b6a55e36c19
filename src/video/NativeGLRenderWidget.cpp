/*
 * Pulls frames from the SDK on a timer and draws them with a GL painter. Showing the widget starts
 * the timer and hiding it stops it; each successful pull replaces m_buffer and requests a paint,
 * and paintGL draws the buffer and frees it. setVideoInfo has to name a source before anything is
 * pulled.
 */
#include "video/NativeGLRenderWidget.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkSharedGLContext.h"

#include <QDebug>
#include <QOpenGLContext>
#include <cstdlib>

namespace {
constexpr int kPollIntervalMs = 40;
} // namespace

NativeGLRenderWidget::NativeGLRenderWidget(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_painter(ZkI420GLPainter::Precision::High)
    , m_timer(new QTimer(this))
{
    // Before the widget's own context, which shares with it.
    ZkSharedGLContext::ensureCreated();
    connect(m_timer, &QTimer::timeout, this, &NativeGLRenderWidget::onTimeOutEvent);
}

NativeGLRenderWidget::~NativeGLRenderWidget()
{
    // This runs before the QOpenGLWidget part is destroyed, while the context can still be made
    // current for the painter.
    _releaseBuffer();
    _releaseGL();
}

void NativeGLRenderWidget::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    m_sourceId = sourceId;
    m_isContent = isContent;
    m_infoWidth = width;
    m_infoHeight = height;
}

void NativeGLRenderWidget::onTimeOutEvent()
{
    if (m_sourceId.isEmpty())
        return;
    KorvSDK::ZkVideoFrame frame;
    if (!KorvSdkAdaptor::getInstance()->getVideoFrame(m_sourceId, m_isContent, frame, KorvSDK::ZkVideoFormatI420))
        return;
    // Done only after a successful pull, so a failed one leaves a waiting frame in place. A frame
    // that was pulled but not yet painted would leak without this.
    _releaseBuffer();
    m_buffer = frame.data;
    m_width = frame.width;
    m_height = frame.height;
    m_rotation = frame.rotation;
    m_aspectNum = frame.aspectNum;
    m_aspectDen = frame.aspectDen;
    m_mirror = frame.mirror;
    update();
}

void NativeGLRenderWidget::initializeGL()
{
    m_painter.initialize();
    // The GL objects belong to this context: they go with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &NativeGLRenderWidget::_releaseGL,
            Qt::UniqueConnection);
}

void NativeGLRenderWidget::resizeGL(int w, int h)
{
    m_painter.resize(w, h);
    update();
}

void NativeGLRenderWidget::paintGL()
{
    qDebug() << "paintGL" << static_cast<const void*>(m_buffer) << m_width << m_height;
    if (!m_buffer)
        return;
    ZkI420GLPainter::Frame frame;
    frame.data = m_buffer;
    frame.width = m_width;
    frame.height = m_height;
    frame.aspectNum = m_aspectNum;
    frame.aspectDen = m_aspectDen;
    frame.rotation = m_rotation;
    frame.mirror = m_mirror;
    const QSizeF extents = m_painter.paint(frame);
    qDebug() << -extents.width() << extents.width() << -extents.height() << extents.height() << m_aspectNum
             << m_aspectDen;
    // Each pulled frame is drawn once.
    _releaseBuffer();
}

void NativeGLRenderWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (!m_timer->isActive()) {
        update();
        m_timer->start(kPollIntervalMs);
    }
}

void NativeGLRenderWidget::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    // No paint comes while hidden, so a waiting frame is freed here.
    _releaseBuffer();
    QOpenGLWidget::hideEvent(event);
}

void NativeGLRenderWidget::_releaseBuffer()
{
    // free accepts null, and resetting the pointer keeps the next call from freeing the same block
    // twice.
    std::free(m_buffer);
    m_buffer = nullptr;
}

void NativeGLRenderWidget::_releaseGL()
{
    // Reached from both the destructor and the context's signal; without a context there is
    // nothing to make current.
    if (!m_painter.isReady() || !context())
        return;
    makeCurrent();
    m_painter.release();
    doneCurrent();
}
