#pragma once

#include "video/ZkI420GLPainter.h"
#include "video/ZkVideoRender.h"

#include <QOpenGLWidget>
#include <QTimer>

// A tile's OpenGL renderer: every 40 ms while visible it pulls the newest I420
// frame of its source and draws it once.
class NativeGLRenderWidget : public QOpenGLWidget, public ZkVideoRender
{
    Q_OBJECT

public:
    explicit NativeGLRenderWidget(QWidget* parent = nullptr);
    ~NativeGLRenderWidget() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;

    QString sourceId() const { return m_sourceId; }
    bool isPolling() const { return m_timer->isActive(); }

public slots:
    void onTimeOutEvent();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _releaseBuffer();
    void _releaseGL();

    ZkI420GLPainter m_painter;
    // The SDK's buffer, ours from the pull until it is drawn or replaced.
    unsigned char* m_buffer = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_rotation = 0;
    int m_aspectNum = 0;
    int m_aspectDen = 0;
    bool m_mirror = false;
    QString m_sourceId;
    bool m_isContent = false;
    int m_infoWidth = 0;
    int m_infoHeight = 0;
    QTimer* m_timer = nullptr;
};
