#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>
#include <vector>

class QPainter;
class QWidget;

// What a tile shows above its video, kept as one picture while the painter
// renderer draws the video: the overlay layer is then masked off the screen,
// so that a new frame repaints the picture's region alone, and the renderer
// blends this picture over what it paints. The overlays' widgets paint only
// when they change (into this picture), not with every frame.
class ZkOverlayPicture : public QObject
{
    Q_OBJECT

public:
    // Watches `layer` and every widget in it; a child of the layer.
    explicit ZkOverlayPicture(QWidget* layer);

    // On: the layer's picture is made on the next turn of the event loop and
    // the layer leaves the screen. Off: its widgets paint themselves again.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Something in the layer changed that its widgets do not announce (a
    // text, a picture): the picture is made again on the next turn of the
    // event loop.
    void invalidate();

    // Whether nothing of the layer shows over the video.
    bool isEmpty() const { return m_region.isEmpty(); }

    // Blends the picture over the pixels of `surface`, the layer's top left
    // at `at`; only pixels within `clip` (surface pixels) are written.
    void blendOnto(QImage& surface, const QPoint& at, const QRegion& clip) const;
    // The same through a painter set up for the layer's own coordinates.
    void drawWith(QPainter& painter) const;

signals:
    // The layer's pixels in `region` (its own coordinates) are to be painted again.
    void sigChanged(const QRegion& region);
    // A widget lying directly in the layer was shown, hidden or removed.
    void sigChildrenChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _watch(QObject* object);
    void _refresh();
    // The region of non-transparent pixels of `image` within `area`.
    static QRegion _paintedRegion(const QImage& image, const QRect& area);
    // Makes the pixels of `image` in `rect` transparent.
    static void _clear(QImage& image, const QRect& rect);
    // Where the layer's widgets may paint, in device pixels within `bounds`.
    QRegion _coveredArea(qreal ratio, const QRect& bounds) const;
    // The parts of `image` under `region`, as images of their own: a tile's
    // overlays (a name strip, a frame's edges) cover little of it, and a
    // picture of the whole tile is megabytes.
    void _keepParts(const QImage& image, const QRegion& region);
    QRegion _logical(const QRegion& device) const;

    QWidget* m_layer = nullptr;
    // The layer's picture in device pixels at the layer's scale: the parts
    // where something lies over the video, each with its place, and the
    // region of its pixels that are not transparent.
    struct Part
    {
        QRect place;
        QImage image;
    };
    std::vector<Part> m_parts;
    QRegion m_region;
    bool m_active = false;
    bool m_stale = false;
    bool m_refreshQueued = false;
    bool m_rendering = false;
};
