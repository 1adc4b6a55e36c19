/*
 * Creates the global shared OpenGL context on first need, if one was put in place uncreated.
 */
#include "ui/framework/ZkSharedGLContext.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

void ZkSharedGLContext::ensureCreated()
{
    QOpenGLContext* shared = qGuiApp ? QOpenGLContext::globalShareContext() : nullptr;
    if (!shared || shared->isValid())
        return;
    // Format and screen take effect only at create(), so they are set before it.
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->setScreen(QGuiApplication::primaryScreen());
    if (!shared->create())
        qWarning("no shared OpenGL context; pages and OpenGL tiles draw without one");
}
