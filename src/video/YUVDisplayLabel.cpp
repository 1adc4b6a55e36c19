#include "video/YUVDisplayLabel.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "video/ZkVideoGeometry.h"

#include <QPainter>
#include <cstring>

YUVDisplayLabel::YUVDisplayLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

YUVDisplayLabel::~YUVDisplayLabel()
{
    if (ZkRenderTick* tick = ZkRenderTick::existing())
        tick->leave(this);
}

void YUVDisplayLabel::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    m_sourceId = sourceId;
    m_isContent = isContent;
    m_infoWidth = width;
    m_infoHeight = height;
}

void YUVDisplayLabel::pullFrame()
{
    if (m_sourceId.isEmpty())
        return;
    KorvSDK::ZkVideoFrame frame;
    if (!KorvSdkAdaptor::getInstance()->getVideoFrame(m_sourceId, m_isContent, frame, KorvSDK::ZkVideoFormatArgb))
        return;
    // The SDK's buffer may be replaced by the next pull of this source from
    // another tile: the picture is copied now.
    if (m_image.width() != frame.width || m_image.height() != frame.height)
        // Video is opaque: drawn as RGB32, Qt blits it without premultiplying each frame.
        m_image = QImage(frame.width, frame.height, QImage::Format_RGB32);
    if (m_image.isNull())
        return;
    const int rowBytes = frame.width * 4;
    for (int row = 0; row < frame.height; ++row)
        std::memcpy(m_image.scanLine(row), frame.data + qint64(row) * rowBytes, size_t(rowBytes));
    m_rotation = ZkVideoGeometry::quarterTurns(frame.rotation);
    m_aspectNum = frame.aspectNum;
    m_aspectDen = frame.aspectDen;
    m_mirror = frame.mirror;
    ++m_pulledFrames;
    update();
}

QRect YUVDisplayLabel::pictureRect() const
{
    if (m_image.isNull())
        return QRect();
    const double aspect = ZkVideoGeometry::displayAspect(m_image.width(), m_image.height(), m_rotation,
                                                         m_aspectNum, m_aspectDen);
    return ZkVideoGeometry::pictureRect(aspect, size());
}

void YUVDisplayLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    const bool sideways = m_rotation % 2 == 1;
    const QSize drawn = sideways ? target.size().transposed() : target.size();
    // The fallback favours the frame rate: no smoothing when scaling.
    if (m_rotation == 0 && !m_mirror) {
        painter.drawImage(target, m_image);
        ++m_paintedFrames;
        return;
    }
    painter.translate(QRectF(target).center());
    // Turned first, then mirrored on screen, as the OpenGL corners do.
    if (m_mirror)
        painter.scale(-1, 1);
    painter.rotate(90.0 * m_rotation);
    painter.drawImage(QRectF(-drawn.width() / 2.0, -drawn.height() / 2.0, drawn.width(), drawn.height()), m_image);
    ++m_paintedFrames;
}

void YUVDisplayLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (!ZkRenderTick::instance()->isServing(this)) {
        update();
        ZkRenderTick::instance()->join(this);
    }
}

void YUVDisplayLabel::hideEvent(QHideEvent* event)
{
    if (ZkRenderTick* tick = ZkRenderTick::existing())
        tick->leave(this);
    QLabel::hideEvent(event);
}
