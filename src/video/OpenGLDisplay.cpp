#include "video/OpenGLDisplay.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameMailbox.h"
#include "ui/framework/ZkSharedGLContext.h"
#include "video/ZkVideoGeometry.h"

struct OpenGLDisplay::OpenGLDisplayImpl
{
    OpenGLDisplayImpl()
        : painter(ZkI420GLPainter::Precision::Low)
    {
    }

    ZkI420GLPainter painter;
    QScopedPointer<SDKVideoFrameMailbox> mailbox;
    QSharedPointer<unsigned char> buffer;
    int size = 0;
    int width = 0;
    int height = 0;
    int aspectNum = 1;
    int aspectDen = 1;
    int rotation = 0;
    bool mirror = false;
};

OpenGLDisplay::OpenGLDisplay(QWidget* parent)
    : QOpenGLWidget(parent)
    , m_impl(new OpenGLDisplayImpl)
{
    // Before the widget's own context, which shares with it.
    ZkSharedGLContext::ensureCreated();
}

OpenGLDisplay::~OpenGLDisplay()
{
    if (m_impl->painter.isReady() && context()) {
        makeCurrent();
        m_impl->painter.release();
        doneCurrent();
    }
}

void OpenGLDisplay::setVideoInfo(const QString&, bool, int, int) {}

void OpenGLDisplay::requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                                  int aspectNum, int aspectDen, int rotation, bool mirror)
{
    // A frame shorter than its sides say would be read past its end.
    const qint64 needed = qint64(width) * height * 3 / 2;
    if (!data || width <= 0 || height <= 0 || size < needed)
        return;
    m_impl->buffer = data;
    m_impl->size = size;
    m_impl->width = width;
    m_impl->height = height;
    m_impl->aspectNum = aspectNum;
    m_impl->aspectDen = aspectDen;
    m_impl->rotation = rotation;
    m_impl->mirror = mirror;
    update();
}

void OpenGLDisplay::showPushedFrames(const QString& sourceId)
{
    m_impl->mailbox.reset();
    if (sourceId.isEmpty())
        return;
    m_impl->mailbox.reset(new SDKVideoFrameMailbox(sourceId));
    m_impl->mailbox->attach(KorvSdkAdaptor::getInstance());
    QObject::connect(m_impl->mailbox.data(), &SDKVideoFrameMailbox::sigFrameReady, this,
                     [this](const QString&, const SDKVideoFrameWrapper& frame) {
                         requestRender(frame.data, int(frame.size), frame.width, frame.height, frame.aspectNum,
                                       frame.aspectDen, frame.rotation, frame.mirror);
                     });
}

void OpenGLDisplay::clearDraw()
{
    m_impl->buffer.reset();
}

bool OpenGLDisplay::hasFrame() const
{
    return !m_impl->buffer.isNull();
}

void OpenGLDisplay::initializeGL()
{
    m_impl->painter.initialize();
}

void OpenGLDisplay::paintGL()
{
    ZkI420GLPainter::Frame frame;
    if (m_impl->buffer) {
        frame.data = m_impl->buffer.data();
        frame.width = m_impl->width;
        frame.height = m_impl->height;
        frame.aspectNum = m_impl->aspectNum;
        frame.aspectDen = m_impl->aspectDen;
        frame.rotation = m_impl->rotation;
        frame.mirror = m_impl->mirror;
    }
    // The surface holds device pixels: at a fractional scale factor the
    // logical size would leave part of it unused.
    m_impl->painter.paint(frame, ZkVideoGeometry::deviceSize(size(), devicePixelRatioF()));
}

void OpenGLDisplay::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (!m_impl->buffer)
        update();
}
