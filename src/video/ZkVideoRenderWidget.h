#pragma once

#include <QWidget>

class SDKVideoFrameWrapper;
class ZkOverlayPicture;
class ZkVideoRender;

// The renderer holder of a tile; its address is the tile's render id. It picks
// its renderer once: OpenGL where a context can be made, else the painter.
class ZkVideoRenderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZkVideoRenderWidget(QWidget* parent = nullptr);
    ~ZkVideoRenderWidget() override;

    unsigned long long renderId() const { return reinterpret_cast<quintptr>(this); }
    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height);
    // Tiles show pulled frames only: the renderers ignore pushed ones.
    void requestRender(const SDKVideoFrameWrapper& frame, bool mirror) const;
    // The tile went back to the pool: the renderer forgets its last frame.
    void clearDraw();
    // Hands the tile's overlay picture to the painter renderer, which blends
    // it over the video (null: the overlays paint themselves). The OpenGL
    // renderer leaves the overlays to themselves.
    void setOverlayPicture(ZkOverlayPicture* overlays);
    void refreshRenderWindowParent(bool) {}

    QWidget* rendererWidget() const { return m_rendererWidget; }
    bool usesOpenGL() const { return m_openGL; }

signals:
    void sigContentZoomRect(QSize& rect);
    void sigContentZoomMove(QPoint& point);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void _initRender();

    QWidget* m_rendererWidget = nullptr;
    ZkVideoRender* m_render = nullptr;
    bool m_openGL = false;
};
