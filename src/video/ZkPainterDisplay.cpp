/*
 * Draws I420 frames with QPainter in an ordinary widget. requestRender only takes a reference to
 * the sender's buffer, notes its geometry and asks for a repaint; paintEvent does the conversion
 * and the drawing, so frames that arrive faster than the widget repaints are replaced without
 * being converted. clearDraw drops buffer and picture, which leaves the widget black.
 */
#include "video/ZkPainterDisplay.h"

#include "video/ZkVideoGeometry.h"

#include <QPainter>

ZkPainterDisplay::ZkPainterDisplay(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted: the bars black, the rest the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZkPainterDisplay::setVideoInfo(const QString&, bool, int, int) {}

void ZkPainterDisplay::requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                                     int aspectNum, int aspectDen, int rotation, bool mirror)
{
    // A frame shorter than its sides say would be read past its end.
    const qint64 needed = qint64(width) * height * 3 / 2;
    // A 640x360 frame needs 640 * 360 * 3 / 2 = 345600 bytes; a smaller buffer is refused and the
    // earlier frame stays.
    if (!data || width <= 0 || height <= 0 || size < needed)
        return;
    m_buffer = data;
    m_width = width;
    m_height = height;
    m_aspectNum = aspectNum;
    m_aspectDen = aspectDen;
    m_rotation = ZkVideoGeometry::quarterTurns(rotation);
    m_mirror = mirror;
    update();
}

void ZkPainterDisplay::clearDraw()
{
    m_buffer.reset();
    m_picture.clear();
    update();
}

bool ZkPainterDisplay::hasFrame() const
{
    return !m_buffer.isNull();
}

void ZkPainterDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_buffer)
        return;
    // Placed in device pixels, as the OpenGL renderers place it.
    const qreal ratio = devicePixelRatioF();
    const double aspect = ZkVideoGeometry::displayAspect(m_width, m_height, m_rotation, m_aspectNum, m_aspectDen);
    const QRect target = ZkVideoGeometry::pictureRect(aspect, ZkVideoGeometry::deviceSize(size(), ratio));
    if (target.isEmpty() || !m_picture.take(m_buffer.data(), m_width, m_height, m_rotation, m_mirror, target.size()))
        return;
    // The painter works in logical units: at a ratio of 1.5, a target 300 device pixels wide is
    // drawn 200 wide.
    painter.drawImage(QRectF(target.x() / ratio, target.y() / ratio, target.width() / ratio, target.height() / ratio),
                      m_picture.image());
}
