#include "video/ZkOverlayPicture.h"

#include "video/ZkVideoGeometry.h"

#include <QChildEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <vector>

namespace {
// A mask that leaves nothing of the layer on the screen: an empty region
// would mean no mask at all.
const QRegion kLayerOffScreen(-1, -1, 1, 1);

bool changesOverlayLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ZOrderChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::EnabledChange:
    case QEvent::ChildRemoved:
        return true;
    default:
        return false;
    }
}

} // namespace

ZkOverlayPicture::ZkOverlayPicture(QWidget* layer)
    : QObject(layer)
    , m_layer(layer)
{
    _watch(layer);
}

void ZkOverlayPicture::_watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        _watch(child);
}

void ZkOverlayPicture::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        // The layer stays on the screen until its picture is made.
        invalidate();
    } else {
        m_layer->clearMask();
        m_parts.clear();
        m_region = QRegion();
        m_stale = false;
    }
}

void ZkOverlayPicture::invalidate()
{
    if (!m_active)
        return;
    m_stale = true;
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    // Coalesced: a tile changes several overlays in one pass.
    QTimer::singleShot(0, this, [this]() {
        m_refreshQueued = false;
        _refresh();
    });
}

bool ZkOverlayPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        _watch(static_cast<QChildEvent*>(event)->child());
    } else if (!m_rendering && changesOverlayLook(event->type())) {
        invalidate();
        const QEvent::Type type = event->type();
        if (((type == QEvent::Show || type == QEvent::Hide) && watched->parent() == m_layer) ||
            (type == QEvent::ChildRemoved && watched == m_layer))
            emit sigChildrenChanged();
    }
    return QObject::eventFilter(watched, event);
}

void ZkOverlayPicture::_refresh()
{
    if (!m_active || !m_stale)
        return;
    m_stale = false;
    const QRegion before = m_region;
    const qreal ratio = m_layer->devicePixelRatioF();
    const QSize size = ZkVideoGeometry::deviceSize(m_layer->size(), ratio);
    // Made whole for the layer to paint into, yet cleared and read only
    // under the shown widgets: a speaker's tile is megabytes, its overlays a
    // name strip and a frame's edges.
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    if (whole.isNull()) {
        m_region = QRegion();
        m_parts.clear();
    } else {
        const QRegion covered = _coveredArea(ratio, whole.rect());
        for (const QRect& rect : covered)
            _clear(whole, rect);
        whole.setDevicePixelRatio(ratio);
        m_rendering = true;
        {
            QPainter painter(&whole);
            m_layer->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        }
        m_rendering = false;
        // Placed by device pixels from here on.
        whole.setDevicePixelRatio(1);
        m_region = QRegion();
        for (const QRect& area : covered)
            m_region += _paintedRegion(whole, area);
        _keepParts(whole, m_region);
    }
    if (m_layer->mask() != kLayerOffScreen)
        m_layer->setMask(kLayerOffScreen);
    const QRegion changed = before.united(m_region);
    if (!changed.isEmpty())
        emit sigChanged(_logical(changed));
}

void ZkOverlayPicture::_clear(QImage& image, const QRect& rect)
{
    const size_t bytes = size_t(rect.width()) * sizeof(QRgb);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(image.scanLine(y) + size_t(rect.left()) * sizeof(QRgb), 0, bytes);
}

QRegion ZkOverlayPicture::_coveredArea(qreal ratio, const QRect& bounds) const
{
    // The layer itself is clear: its pixels can only lie under its shown
    // widgets (within their masks), unless one of them has an effect that
    // paints past its edges.
    QRegion area;
    for (QObject* object : m_layer->children()) {
        if (!object->isWidgetType())
            continue;
        const auto* child = static_cast<QWidget*>(object);
        if (child->isHidden())
            continue;
        if (child->graphicsEffect())
            return bounds;
        const QRegion shape = child->mask().isEmpty() ? QRegion(child->geometry())
                                                      : child->mask().translated(child->pos()).intersected(child->geometry());
        for (const QRect& g : shape) {
            // One device pixel more on each side for antialiased edges.
            area += QRectF(g.x() * ratio, g.y() * ratio, g.width() * ratio, g.height() * ratio)
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1);
        }
    }
    return area.intersected(bounds);
}

QRegion ZkOverlayPicture::_paintedRegion(const QImage& image, const QRect& area)
{
    // Runs of visible pixels row by row; rows with the same runs as the one
    // above extend its rectangles, so that a strip or a frame's edges make a
    // handful of rectangles.
    std::vector<QRect> rects;
    std::vector<QPair<int, int>> runs;
    std::vector<QPair<int, int>> previous;
    size_t previousFirst = 0;
    const int right = area.right() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        runs.clear();
        for (int x = area.left(); x < right;) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && qAlpha(line[x]) != 0)
                ++x;
            runs.emplace_back(start, x - start);
        }
        if (!runs.empty() && runs == previous) {
            for (size_t i = previousFirst; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        previousFirst = rects.size();
        for (const QPair<int, int>& run : runs)
            rects.emplace_back(run.first, y, run.second, 1);
        previous = runs;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

void ZkOverlayPicture::_keepParts(const QImage& image, const QRegion& region)
{
    // Rectangles near one another share a part: a line of text is one, not
    // a part per glyph and row.
    constexpr int kNear = 16;
    constexpr qint64 kSmallPart = 64 * 64;
    // Past this many rectangles (a watermark over the whole tile), one part
    // around them all: the parts are made on every change of the overlays.
    constexpr int kMostRects = 256;
    // Parts never overlap, or their pixels would be blended twice; near
    // ones share a part unless it would be mostly empty: a frame's four edges
    // stay four thin parts rather than one of the whole tile.
    const auto mayShare = [](const QRect& a, const QRect& b) {
        if (a.intersects(b))
            return true;
        if (!a.adjusted(-kNear, -kNear, kNear, kNear).intersects(b))
            return false;
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        const qint64 shared = area(a.united(b));
        return shared <= kSmallPart || shared <= 2 * (area(a) + area(b));
    };
    std::vector<QRect> places;
    if (region.rectCount() > kMostRects)
        places.push_back(region.boundingRect());
    else
        places.assign(region.begin(), region.end());
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < places.size(); ++i) {
            for (size_t j = i + 1; j < places.size();) {
                if (mayShare(places[i], places[j])) {
                    places[i] |= places[j];
                    places.erase(places.begin() + std::ptrdiff_t(j));
                    merged = true;
                } else {
                    ++j;
                }
            }
        }
    }
    m_parts.clear();
    m_parts.reserve(places.size());
    for (const QRect& place : places)
        m_parts.push_back({place, image.copy(place)});
}

QRegion ZkOverlayPicture::_logical(const QRegion& device) const
{
    const qreal ratio = m_layer->devicePixelRatioF();
    QRegion logical;
    for (const QRect& rect : device)
        logical += QRectF(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio)
                       .toAlignedRect();
    return logical;
}

void ZkOverlayPicture::blendOnto(QImage& surface, const QPoint& at, const QRegion& clip) const
{
    const QRegion blended = m_region.translated(at).intersected(clip);
    if (blended.isEmpty())
        return;
    // The same pixels under a painter of their own, unscaled, so that the
    // raster engine's vectorised blending does the work.
    QImage pixels(surface.bits(), surface.width(), surface.height(), surface.bytesPerLine(), surface.format());
    QPainter painter(&pixels);
    for (const Part& part : m_parts) {
        const QPoint origin = at + part.place.topLeft();
        for (const QRect& piece : blended.intersected(part.place.translated(at)))
            painter.drawImage(piece.topLeft(), part.image, piece.translated(-origin));
    }
}

void ZkOverlayPicture::drawWith(QPainter& painter) const
{
    const qreal ratio = m_layer->devicePixelRatioF();
    for (const Part& part : m_parts) {
        for (const QRect& piece : m_region.intersected(part.place))
            painter.drawImage(
                QRectF(piece.x() / ratio, piece.y() / ratio, piece.width() / ratio, piece.height() / ratio),
                part.image, piece.translated(-part.place.topLeft()));
    }
}
