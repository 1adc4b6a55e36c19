#pragma once

#include "video/ZkI420Picture.h"
#include "video/ZkVideoRender.h"

#include <QWidget>

// OpenGLDisplay's counterpart for a run without OpenGL: each I420 frame handed
// to it is kept (shared with the sender) and painted until the next one,
// turned, mirrored and letterboxed as the OpenGL renderers draw it.
class ZkPainterDisplay : public QWidget, public ZkVideoRender
{
public:
    explicit ZkPainterDisplay(QWidget* parent = nullptr);

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;
    void requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                       int aspectNum, int aspectDen, int rotation, bool mirror) override;
    void clearDraw() override;
    bool hasFrame() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSharedPointer<unsigned char> m_buffer;
    int m_width = 0;
    int m_height = 0;
    int m_aspectNum = 1;
    int m_aspectDen = 1;
    int m_rotation = 0;
    bool m_mirror = false;
    ZkI420Picture m_picture;
};
