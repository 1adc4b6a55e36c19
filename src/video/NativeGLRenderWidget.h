#pragma once

#include "video/ZkI420GLPainter.h"
#include "video/ZkPulledFrame.h"
#include "video/ZkRenderTick.h"
#include "video/ZkVideoRender.h"

#include <QOpenGLWidget>

// A tile's OpenGL renderer: on every shared tick while visible it pulls the
// newest I420 frame of its source and draws it letterboxed.
class NativeGLRenderWidget : public QOpenGLWidget, public ZkVideoRender, public ZkRenderTick::Puller
{
    Q_OBJECT

public:
    explicit NativeGLRenderWidget(QWidget* parent = nullptr);
    ~NativeGLRenderWidget() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;
    // The tile went back to the pool: its next stream must not open on this
    // one's last frame.
    void clearDraw() override;
    void pullFrame() override;

    QString sourceId() const { return m_sourceId; }
    // Frames pulled and drawn since construction (benches).
    int pulledFrames() const { return m_pulledFrames; }
    int paintedFrames() const { return m_paintedFrames; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _releaseGL();

    ZkI420GLPainter m_painter;
    ZkPulledFrame m_frame;
    QString m_sourceId;
    bool m_isContent = false;
    int m_infoWidth = 0;
    int m_infoHeight = 0;
    int m_pulledFrames = 0;
    int m_paintedFrames = 0;
};
