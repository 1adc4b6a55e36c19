#pragma once

#include "video/ZkVideoRender.h"

#include <QOpenGLWidget>
#include <QScopedPointer>

// An OpenGL renderer fed by its owner: each frame handed to it is kept (shared
// with the sender) and drawn until the next one.
class OpenGLDisplay : public QOpenGLWidget, public ZkVideoRender
{
public:
    explicit OpenGLDisplay(QWidget* parent = nullptr);
    ~OpenGLDisplay() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;
    void requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                       int aspectNum, int aspectDen, int rotation, bool mirror) override;
    void clearDraw() override;

    bool hasFrame() const;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;

private:
    struct OpenGLDisplayImpl;
    QScopedPointer<OpenGLDisplayImpl> m_impl;
};
