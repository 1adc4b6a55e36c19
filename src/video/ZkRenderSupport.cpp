#include "video/ZkRenderSupport.h"

#include "app/ZkSystemInfo.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace {
enum class RenderChoice
{
    Probe,
    OpenGL,
    Painter
};
RenderChoice renderChoice = RenderChoice::Probe;
int probedOpenGL = -1;

bool probeOpenGL()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}
} // namespace

bool ZkRenderSupport::useOpenGL()
{
    if (renderChoice != RenderChoice::Probe)
        return renderChoice == RenderChoice::OpenGL;
    // A renderer named in the environment wins: to compare the two on one
    // machine, and where the probe is wrong.
    const QByteArray named = qgetenv("ZK_RENDERER");
    if (named == "painter")
        return false;
    if (named == "gl")
        return true;
    if (!ZkSystemInfo::isSupportDirectRendering())
        return false;
    if (probedOpenGL < 0)
        probedOpenGL = probeOpenGL() ? 1 : 0;
    return probedOpenGL == 1;
}

void ZkRenderSupport::forceOpenGL(bool useOpenGL)
{
    renderChoice = useOpenGL ? RenderChoice::OpenGL : RenderChoice::Painter;
}

void ZkRenderSupport::reset()
{
    renderChoice = RenderChoice::Probe;
}
