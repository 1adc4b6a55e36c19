#pragma once

#include <QWidget>

class SDKVideoFrameWrapper;
class ZkVideoRender;

// The renderer holder of a tile; its address is the tile's render id. It picks
// its renderer once: OpenGL where direct rendering is supported, else the
// painter.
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
    // The picture changes only with the next pulled frame.
    void clearDraw() {}
    void refreshRenderWindowParent(bool) {}

    QWidget* rendererWidget() const { return m_rendererWidget; }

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
};
