#include "video/YUVDisplayLabel.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "video/ZkTilePaintRoads.h"
#include "video/ZkVideoGeometry.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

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
    if (!KorvSdkAdaptor::getInstance()->getVideoFrame(m_sourceId, m_isContent, frame, KorvSDK::ZkVideoFormatI420))
        return;
    m_frameWidth = frame.width;
    m_frameHeight = frame.height;
    m_rotation = ZkVideoGeometry::quarterTurns(frame.rotation);
    m_aspectNum = frame.aspectNum;
    m_aspectDen = frame.aspectDen;
    // The SDK's buffer may be replaced by the next pull of this source from
    // another tile: the picture is made from it now, at the device pixels it
    // will cover.
    if (!m_picture.take(frame.data, frame.width, frame.height, m_rotation, frame.mirror, pictureRect().size())) {
        m_picture.clear();
        return;
    }
    ++m_pulledFrames;
    // Bars already painted around a picture of the same place stay as they
    // are: only the picture is repainted, and sent to the screen.
    const QRect target = pictureRect();
    if (!target.isEmpty() && target == m_framedPicture)
        update(_logicalBounds(target));
    else
        update();
}

QRect YUVDisplayLabel::_logicalBounds(const QRect& device) const
{
    const qreal ratio = devicePixelRatioF();
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio)
        .toAlignedRect();
}

QRect YUVDisplayLabel::pictureRect() const
{
    const double aspect =
        ZkVideoGeometry::displayAspect(m_frameWidth, m_frameHeight, m_rotation, m_aspectNum, m_aspectDen);
    if (!(aspect > 0))
        return QRect();
    return ZkVideoGeometry::pictureRect(aspect, ZkVideoGeometry::deviceSize(size(), devicePixelRatioF()));
}

bool YUVDisplayLabel::_convertOntoSurface(QPainter& painter, const QRect& target)
{
    if (m_picture.size() != target.size() || painter.hasClipping() || painter.opacity() < 1.0)
        return false;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* surface = static_cast<QImage*>(device);
    const QImage::Format format = surface->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The picture is made in the surface's pixels: the painter may only
    // shift the label onto the surface and scale it by the label's own
    // device pixel ratio. A label painted elsewhere is left to the painter.
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = devicePixelRatioF();
    if (transform.type() > QTransform::TxScale || !qFuzzyCompare(transform.m11(), ratio) ||
        !qFuzzyCompare(transform.m22(), ratio))
        return false;
    // Placed as the painter rounds the bars drawn around it.
    const QRect placed = target.translated(qRound(transform.dx()), qRound(transform.dy()));
    // Every pixel written must be one this paint may change: within the
    // surface's clip for the label, which leaves out what opaque widgets
    // above it cover and, on a partial repaint, what is not repainted.
    const QRegion clip = engine->systemClip();
    if (clip.isEmpty() || !surface->rect().contains(placed))
        return false;
    // The engine made the surface's pixels its own when it began; a copy
    // shared since would take the pixels away from the window.
    if (!surface->isDetached())
        return false;
    unsigned char* origin = surface->bits() + placed.y() * surface->bytesPerLine() + placed.x() * 4;
    const int bytesPerLine = int(surface->bytesPerLine());
    const QRegion written = clip.intersected(placed);
    if (written == QRegion(placed)) {
        m_picture.convertInto(origin, bytesPerLine);
        return true;
    }
    for (const QRect& part : written)
        m_picture.convertPartInto(origin, bytesPerLine, part.translated(-placed.topLeft()));
    return true;
}

void YUVDisplayLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Everything is placed in device pixels, as the OpenGL renderer places
    // it, and drawn through the painter's logical coordinates.
    const qreal ratio = devicePixelRatioF();
    const auto logical = [ratio](const QRect& device) {
        return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio);
    };
    const QSize surface = ZkVideoGeometry::deviceSize(size(), ratio);
    const QRect target = m_picture.isNull() ? QRect() : pictureRect();
    if (QRegion(rect()).subtracted(event->region()).isEmpty())
        m_framedPicture = target;
    else if (target != m_framedPicture)
        m_framedPicture = QRect();
    if (target.isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Only the bars: the picture covers the rest.
    const QRect bars[4] = {QRect(0, 0, surface.width(), target.top()),
                           QRect(0, target.bottom() + 1, surface.width(), surface.height()),
                           QRect(0, target.top(), target.left(), target.height()),
                           QRect(target.right() + 1, target.top(), surface.width(), target.height())};
    for (const QRect& bar : bars) {
        const QRect visible = bar.intersected(QRect(QPoint(0, 0), surface));
        if (!visible.isEmpty() && event->rect().intersects(_logicalBounds(visible)))
            painter.fillRect(logical(visible), Qt::black);
    }
    // Made at this size on the pull, so converted straight into the window's
    // pixels, saving a copy of each frame; only a resize since the last pull
    // scales it, until the next frame.
    // A tile resized since the pull has its picture scaled to the new size
    // at once, so that it still goes straight into the window's pixels.
    if (m_picture.size() != target.size())
        m_picture.rescale(target.size());
    if (_convertOntoSurface(painter, target)) {
        ZkTilePaintRoads::countDirect();
    } else {
        painter.drawImage(logical(target), m_picture.image());
        ZkTilePaintRoads::countDrawn();
    }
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
