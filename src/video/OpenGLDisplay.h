#pragma once

#include "video/ZkI420GLPainter.h"
#include "video/ZkVideoRender.h"

#include <QOpenGLWidget>
#include <QScopedPointer>

// An OpenGL renderer fed by its owner: each frame handed to it is kept (shared
// with the sender) and drawn until the next one. Its owner may instead let it
// take the frames the SDK pushes for a source.
class OpenGLDisplay : public QOpenGLWidget, public ZkVideoRender
{
public:
    explicit OpenGLDisplay(QWidget* parent = nullptr);
    ~OpenGLDisplay() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;
    void requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                       int aspectNum, int aspectDen, int rotation, bool mirror) override;
    void clearDraw() override;

    // Draws the newest frame pushed for the source from now on (an empty id
    // stops); only then are that source's frames copied for it.
    void showPushedFrames(const QString& sourceId);

    bool hasFrame() const override;

protected:
    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;

private:
    struct OpenGLDisplayImpl;
    QScopedPointer<OpenGLDisplayImpl> m_impl;
};
