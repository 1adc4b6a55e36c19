/*
 * Paints the last frame pushed in through requestRender, which stores it with its geometry and
 * asks for a repaint. The buffer is kept after painting, so resizes and other repaints draw the
 * same frame again until a new one arrives or clearDraw drops it.
 */
#include "video/OpenGLDisplay.h"

#include "ui/framework/ZkSharedGLContext.h"
#include "video/ZkI420GLPainter.h"

#include <QOpenGLFunctions>

struct OpenGLDisplay::OpenGLDisplayImpl
{
    OpenGLDisplayImpl()
        : painter(ZkI420GLPainter::Precision::Low)
    {
    }

    ZkI420GLPainter painter;
    QSharedPointer<unsigned char> buffer;
    int width = 0;
    int height = 0;
    int aspectNum = 0;
    int aspectDen = 0;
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
    // m_impl is destroyed only after this body, and the base class after that, so the painter's GL
    // objects are released here while the context can still be made current.
    m_impl->buffer.reset();
    if (m_impl->painter.isReady() && context()) {
        makeCurrent();
        m_impl->painter.release();
        doneCurrent();
    }
}

// Frames are pushed to this widget, so it has no source to look up.
void OpenGLDisplay::setVideoInfo(const QString&, bool, int, int) {}

void OpenGLDisplay::requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                                  int aspectNum, int aspectDen, int rotation, bool mirror)
{
    // Safe form: a frame shorter than its sides say would be read past its end.
    const qint64 needed = qint64(width) * height * 3 / 2;
    // A 640x480 frame needs 460800 bytes: 307200 for luma and half as much for the two chroma
    // planes. A refused frame leaves the former one in place.
    if (!data || width <= 0 || height <= 0 || size < needed)
        return;
    m_impl->width = width;
    m_impl->height = height;
    m_impl->aspectNum = aspectNum;
    m_impl->aspectDen = aspectDen;
    m_impl->rotation = rotation;
    m_impl->mirror = mirror;
    m_impl->buffer = data;
    update();
}

void OpenGLDisplay::clearDraw()
{
    // Gives up this widget's share only; other holders of the pointer keep the bytes alive.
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

void OpenGLDisplay::resizeGL(int w, int h)
{
    m_impl->painter.resize(w, h);
    update();
}

void OpenGLDisplay::paintGL()
{
    if (!m_impl->buffer)
        return;
    ZkI420GLPainter::Frame frame;
    frame.data = m_impl->buffer.data();
    frame.width = m_impl->width;
    frame.height = m_impl->height;
    frame.aspectNum = m_impl->aspectNum;
    frame.aspectDen = m_impl->aspectDen;
    frame.rotation = m_impl->rotation;
    frame.mirror = m_impl->mirror;
    m_impl->painter.paint(frame);
}

void OpenGLDisplay::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (!m_impl->buffer) {
        // Nothing to show yet: black rather than whatever the surface held.
        if (context()) {
            // GL calls need a current context, and outside the GL handlers Qt does not see to
            // that.
            makeCurrent();
            QOpenGLFunctions* gl = context()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            doneCurrent();
        }
        update();
    }
}
