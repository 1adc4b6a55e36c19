#pragma once

#include "video/ZkI420Picture.h"
#include "video/ZkRenderTick.h"
#include "video/ZkVideoRender.h"

#include <QLabel>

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
    void pullFrame() override;

    QString sourceId() const { return m_sourceId; }
    int pulledFrames() const { return m_pulledFrames; }
    int paintedFrames() const { return m_paintedFrames; }
    // Where the last frame is drawn, in device pixels of the label's surface
    // (the label's coordinates at scale factor 1).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Converts the picture into the pixels the painter paints on, when it
    // can do so as a plain blit would; false when the painter has to draw it.
    bool _convertOntoSurface(QPainter& painter, const QRect& target);
    // The label's pixels covering `device`, a rect of device pixels.
    QRect _logicalBounds(const QRect& device) const;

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
    int m_pulledFrames = 0;
    int m_paintedFrames = 0;
};
