#include "video/ZkRenderSupport.h"

#include "app/UILog.h"
#include "app/ZkSystemInfo.h"

namespace {
enum class RenderChoice
{
    Unknown,
    OpenGL,
    Painter
};
RenderChoice forcedChoice = RenderChoice::Unknown;
RenderChoice chosen = RenderChoice::Unknown;
QString chosenReason;

void choose()
{
    const QByteArray wanted = qgetenv("ZK_RENDERER").trimmed().toLower();
    if (wanted == "gl" || wanted == "painter") {
        chosen = wanted == "gl" ? RenderChoice::OpenGL : RenderChoice::Painter;
        chosenReason = QStringLiteral("ZK_RENDERER=%1 asks for it").arg(QString::fromLatin1(wanted));
        return;
    }
    const bool hardware = ZkSystemInfo::isSupportDirectRendering();
    const QString renderer = ZkSystemInfo::glRendererName();
    chosen = hardware ? RenderChoice::OpenGL : RenderChoice::Painter;
    if (renderer.isEmpty())
        chosenReason = QStringLiteral("no OpenGL context can be made");
    else if (hardware)
        chosenReason = QStringLiteral("OpenGL renderer \"%1\" is graphics hardware").arg(renderer);
    else
        chosenReason = QStringLiteral("OpenGL renderer \"%1\" is a software rasteriser").arg(renderer);
    if (!wanted.isEmpty())
        chosenReason += QStringLiteral("; ZK_RENDERER=%1 is not gl or painter").arg(QString::fromLatin1(wanted));
}
} // namespace

bool ZkRenderSupport::useOpenGL()
{
    if (forcedChoice != RenderChoice::Unknown)
        return forcedChoice == RenderChoice::OpenGL;
    if (chosen == RenderChoice::Unknown) {
        choose();
        UILogImpl("UI", 2, "UIRender tiles use %s: %s", chosen == RenderChoice::OpenGL ? "OpenGL" : "the painter",
                  chosenReason.toUtf8().constData());
    }
    return chosen == RenderChoice::OpenGL;
}

QString ZkRenderSupport::reason()
{
    useOpenGL();
    return forcedChoice != RenderChoice::Unknown ? QStringLiteral("forced by the program") : chosenReason;
}

void ZkRenderSupport::forceOpenGL(bool useOpenGL)
{
    forcedChoice = useOpenGL ? RenderChoice::OpenGL : RenderChoice::Painter;
}

void ZkRenderSupport::reset()
{
    forcedChoice = RenderChoice::Unknown;
    chosen = RenderChoice::Unknown;
}
