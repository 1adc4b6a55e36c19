#include "app/ZkRendererChoice.h"

#include "app/ZkStartWarmup.h"
#include "app/ZkSystemInfo.h"

#include <QCoreApplication>
#include <QOpenGLContext>

namespace {

enum class Choice
{
    Unknown,
    OpenGL,
    Painter
};
Choice chosen = Choice::Unknown;
QString chosenReason;
bool choosingAtStart = false;

} // namespace

void ZkRendererChoice::chooseAtStart()
{
    choosingAtStart = true;
    // Qt builds the platform integration before it calls these routines, and
    // reads the choice of OpenGL integration only with the first window or
    // context that needs one.
    qAddPreRoutine(_choose);
}

bool ZkRendererChoice::useOpenGL()
{
    if (chosen == Choice::Unknown)
        _choose();
    return chosen == Choice::OpenGL;
}

QString ZkRendererChoice::reason()
{
    useOpenGL();
    return chosenReason;
}

bool ZkRendererChoice::openGLAvailable()
{
    return !choosingAtStart || useOpenGL();
}

void ZkRendererChoice::reset()
{
    if (!choosingAtStart)
        chosen = Choice::Unknown;
}

void ZkRendererChoice::_choose()
{
    const bool direct = ZkSystemInfo::isSupportDirectRendering();
    chosen = direct ? Choice::OpenGL : Choice::Painter;
    chosenReason = direct ? QStringLiteral("the platform supports direct rendering")
                          : QStringLiteral("the platform does not support direct rendering");
    if (choosingAtStart)
        _apply();
}

void ZkRendererChoice::_apply()
{
    if (chosen == Choice::OpenGL)
        return;
    // Without an OpenGL integration no window or context can load the driver,
    // and Qt Quick, which draws the web pages, renders in software. The xcb
    // platform reads its choice once, when first asked about OpenGL; the
    // programs this client starts get the environment as it was. Whoever chose
    // an integration for the process keeps it.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        ZkStartWarmup::wait();
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        QOpenGLContext::supportsThreadedOpenGL();
        qunsetenv("QT_XCB_GL_INTEGRATION");
    }
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}
