/*
 * Decides whether tiles draw with OpenGL or the painter. A forced choice wins; otherwise the first
 * useOpenGL() asks ZkRendererChoice, keeps the answer and its reason in file-level variables and
 * logs them, and later calls reuse them until reset().
 */
#include "video/ZkRenderSupport.h"

#include "app/UILog.h"
#include "app/ZkRendererChoice.h"

namespace {
// Unknown means "not forced" in forcedChoice and "not asked yet" in chosen.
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
    chosen = ZkRendererChoice::useOpenGL() ? RenderChoice::OpenGL : RenderChoice::Painter;
    chosenReason = ZkRendererChoice::reason();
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
    // Called for its side effect: unless a choice is forced, it makes sure chosenReason is filled.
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
    ZkRendererChoice::reset();
}
