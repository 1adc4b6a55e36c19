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
    // The kept picture is the old source's: until the new source's first
    // frame a repaint shows black, not another person.
    if (sourceId != m_sourceId || isContent != m_isContent)
        _forgetFrame();
    m_sourceId = sourceId;
    m_isContent = isContent;
    m_infoWidth = width;
    m_infoHeight = height;
}

void YUVDisplayLabel::clearDraw()
{
    _forgetFrame();
}

void YUVDisplayLabel::_forgetFrame()
{
    m_picture.clear();
    m_frameWidth = 0;
    m_frameHeight = 0;
    m_framedPicture = QRect();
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

YUVDisplayLabel::Surface YUVDisplayLabel::_surfaceOf(QPainter& painter) const
{
    Surface none;
    if (painter.hasClipping() || painter.opacity() < 1.0)
        return none;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return none;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return none;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return none;
    // Pictures are made in the surface's pixels: the painter may only shift
    // the label onto the surface and scale it by the label's own device pixel
    // ratio. A label painted elsewhere is left to the painter.
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = devicePixelRatioF();
    if (transform.type() > QTransform::TxScale || !qFuzzyCompare(transform.m11(), ratio) ||
        !qFuzzyCompare(transform.m22(), ratio))
        return none;
    // Every pixel written must be one this paint may change: within the
    // surface's clip for the label, which leaves out what opaque widgets
    // above it cover and, on a partial repaint, what is not repainted.
    const QRegion clip = engine->systemClip().intersected(image->rect());
    if (clip.isEmpty())
        return none;
    // The engine made the surface's pixels its own when it began; a copy
    // shared since would take the pixels away from the window.
    if (!image->isDetached())
        return none;
    Surface surface;
    surface.image = image;
    // Placed as the painter rounds what it draws around the picture.
    surface.origin = QPoint(qRound(transform.dx()), qRound(transform.dy()));
    surface.clip = clip;
    return surface;
}

bool YUVDisplayLabel::_convertOntoSurface(const Surface& surface, const QRect& target)
{
    if (!surface.image || m_picture.size() != target.size())
        return false;
    const QRect placed = target.translated(surface.origin);
    if (!surface.image->rect().contains(placed))
        return false;
    const int bytesPerLine = int(surface.image->bytesPerLine());
    unsigned char* origin = surface.image->bits() + placed.y() * bytesPerLine + placed.x() * 4;
    const QRegion written = surface.clip.intersected(placed);
    if (written == QRegion(placed)) {
        m_picture.convertInto(origin, bytesPerLine);
        return true;
    }
    for (const QRect& part : written)
        m_picture.convertPartInto(origin, bytesPerLine, part.translated(-placed.topLeft()));
    return true;
}

void YUVDisplayLabel::_paintOverlays(QPainter& painter, const Surface& surface)
{
    if (!m_overlays || m_overlays->isEmpty())
        return;
    if (surface.image) {
        m_overlays->blendOnto(*surface.image, surface.origin, surface.clip);
    } else {
        m_overlays->drawWith(painter);
    }
}

void YUVDisplayLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Surface surface = _surfaceOf(painter);
    // Everything is placed in device pixels, as the OpenGL renderer places
    // it, and drawn through the painter's logical coordinates.
    const qreal ratio = devicePixelRatioF();
    const auto logical = [ratio](const QRect& device) {
        return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio);
    };
    const QSize surfaceSize = ZkVideoGeometry::deviceSize(size(), ratio);
    const QRect target = m_picture.isNull() ? QRect() : pictureRect();
    if (QRegion(rect()).subtracted(event->region()).isEmpty())
        m_framedPicture = target;
    else if (target != m_framedPicture)
        m_framedPicture = QRect();
    if (target.isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        _paintOverlays(painter, surface);
        return;
    }
    // Only the bars: the picture covers the rest.
    const QRect bars[4] = {QRect(0, 0, surfaceSize.width(), target.top()),
                           QRect(0, target.bottom() + 1, surfaceSize.width(), surfaceSize.height()),
                           QRect(0, target.top(), target.left(), target.height()),
                           QRect(target.right() + 1, target.top(), surfaceSize.width(), target.height())};
    for (const QRect& bar : bars) {
        const QRect visible = bar.intersected(QRect(QPoint(0, 0), surfaceSize));
        if (!visible.isEmpty() && event->rect().intersects(_logicalBounds(visible)))
            painter.fillRect(logical(visible), Qt::black);
    }
    // Made at this size on the pull, so converted straight into the window's
    // pixels, saving a copy of each frame. A tile resized since the pull has
    // its picture scaled to the new size at once, so that it still goes
    // straight into the window's pixels, until the next frame.
    if (m_picture.size() != target.size())
        m_picture.rescale(target.size());
    if (_convertOntoSurface(surface, target)) {
        // An image made for a paint the painter had to draw is not needed
        // while the pictures go straight into the window's pixels.
        m_picture.releaseImage();
        ZkTilePaintRoads::countDirect();
    } else {
        painter.drawImage(logical(target), m_picture.image());
        ZkTilePaintRoads::countDrawn();
    }
    _paintOverlays(painter, surface);
    ++m_paintedFrames;
}

void YUVDisplayLabel::setOverlayPicture(ZkOverlayPicture* overlays)
{
    if (overlays == m_overlays)
        return;
    if (m_overlays)
        disconnect(m_overlays, nullptr, this, nullptr);
    m_overlays = overlays;
    if (overlays)
        connect(overlays, &ZkOverlayPicture::sigChanged, this, [this](const QRegion& region) { update(region); });
    update();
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
