#pragma once

#include "video/ZkI420Picture.h"
#include "video/ZkOverlayPicture.h"
#include "video/ZkRenderTick.h"
#include "video/ZkVideoRender.h"

#include <QLabel>
#include <QPointer>

// A tile's renderer where no OpenGL context can be made: on every shared tick
// while visible it pulls the newest I420 frame of its source and turns it at
// once into a picture of the size it is shown at (turned, mirrored and
// letterboxed as the OpenGL renderer would), which a paint converts to RGB
// unscaled, straight into the window's pixels where it can.
class YUVDisplayLabel : public QLabel, public ZkVideoRender, public ZkRenderTick::Puller
{
    Q_OBJECT

public:
    explicit YUVDisplayLabel(QWidget* parent = nullptr);
    ~YUVDisplayLabel() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;
    // The tile went back to the pool: its next stream must not open on this
    // one's last frame.
    void clearDraw() override;
    void pullFrame() override;

    QString sourceId() const { return m_sourceId; }
    int pulledFrames() const { return m_pulledFrames; }
    int paintedFrames() const { return m_paintedFrames; }
    // Where the last frame is drawn, in device pixels of the label's surface
    // (the label's coordinates at scale factor 1).
    QRect pictureRect() const;
    // What lies over the picture while the tile's overlay layer is off the
    // screen, blended over every paint; null while the layer paints itself.
    void setOverlayPicture(ZkOverlayPicture* overlays);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The window's pixels a paint may write into directly; no image when
    // the painter has to do the drawing.
    struct Surface
    {
        QImage* image = nullptr;
        // Where the label's top left lies, in the surface's pixels.
        QPoint origin;
        // The surface's pixels this paint may change.
        QRegion clip;
    };
    Surface _surfaceOf(QPainter& painter) const;
    // Converts the picture into the surface, when it can do so as a plain
    // blit would; false when the painter has to draw it.
    bool _convertOntoSurface(const Surface& surface, const QRect& target);
    void _paintOverlays(QPainter& painter, const Surface& surface);
    // The label's pixels covering `device`, a rect of device pixels.
    QRect _logicalBounds(const QRect& device) const;
    void _forgetFrame();

    QString m_sourceId;
    bool m_isContent = false;
    int m_infoWidth = 0;
    int m_infoHeight = 0;
    ZkI420Picture m_picture;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_rotation = 0;
    int m_aspectNum = 1;
    int m_aspectDen = 1;
    // The picture's place when the whole label, bars included, was last
    // painted; null when it has to be painted whole again.
    QRect m_framedPicture;
    QPointer<ZkOverlayPicture> m_overlays;
    int m_pulledFrames = 0;
    int m_paintedFrames = 0;
};
