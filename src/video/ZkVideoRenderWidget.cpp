#include "video/ZkVideoRenderWidget.h"

#include "app/UILog.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "video/NativeGLRenderWidget.h"
#include "video/YUVDisplayLabel.h"
#include "video/ZkRenderSupport.h"
#include "video/ZkTilePaintRoads.h"

#include <QDebug>
#include <QResizeEvent>

ZkVideoRenderWidget::ZkVideoRenderWidget(QWidget* parent)
    : QWidget(parent)
{
    _initRender();
}

ZkVideoRenderWidget::~ZkVideoRenderWidget() = default;

void ZkVideoRenderWidget::_initRender()
{
    ZkTilePaintRoads::logAtQuit();
    m_openGL = ZkRenderSupport::useOpenGL();
    if (m_openGL) {
        qDebug() << "UIRender support direct rendering use glew";
        UILogImpl("UI", 2, "UIRender support direct rendering use glew");
        auto* renderer = new NativeGLRenderWidget(this);
        m_rendererWidget = renderer;
        m_render = renderer;
    } else {
        qDebug() << "UIRender not support direct rendering use painter";
        UILogImpl("UI", 2, "UIRender not support direct rendering use painter");
        auto* renderer = new YUVDisplayLabel(this);
        m_rendererWidget = renderer;
        m_render = renderer;
    }
    m_rendererWidget->setGeometry(rect());
}

void ZkVideoRenderWidget::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    m_render->setVideoInfo(sourceId, isContent, width, height);
}

void ZkVideoRenderWidget::requestRender(const SDKVideoFrameWrapper& frame, bool mirror) const
{
    m_render->requestRender(frame.data, int(frame.size), frame.width, frame.height, frame.aspectNum,
                            frame.aspectDen, frame.rotation, mirror);
}

void ZkVideoRenderWidget::clearDraw()
{
    m_render->clearDraw();
}

void ZkVideoRenderWidget::setOverlayPicture(ZkOverlayPicture* overlays)
{
    if (auto* painter = qobject_cast<YUVDisplayLabel*>(m_rendererWidget))
        painter->setOverlayPicture(overlays);
}

void ZkVideoRenderWidget::showEvent(QShowEvent* event)
{
    refreshRenderWindowParent(true);
    QWidget::showEvent(event);
    m_rendererWidget->show();
}

void ZkVideoRenderWidget::hideEvent(QHideEvent* event)
{
    m_rendererWidget->hide();
    QWidget::hideEvent(event);
    refreshRenderWindowParent(false);
}

void ZkVideoRenderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_rendererWidget->resize(event->size());
}

void ZkVideoRenderWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The renderer is this widget's child: it covers it from its own origin.
    m_rendererWidget->setGeometry(rect());
}
