#include "ui/framework/ZkWebEngineSetup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>

#include <unistd.h>

// Qt's setter of the context all others share (exported by Qt GUI, not in its
// public headers); the engine itself puts its own context there the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// Runs within the application object's construction, before the engine's own
// start-up routine (routines added later run first), which leaves a context
// already in place alone instead of creating one there and then.
void placeSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    qt_gl_set_global_share_context(new QOpenGLContext);
    // Set while the application is still being built: Qt refuses it later.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void releaseSharedContext()
{
    delete QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
}

} // namespace

QStringList ZkWebEngineSetup::schemes()
{
    return {QStringLiteral("kestro"),          QStringLiteral("vostel-call"),     QStringLiteral("vostel-controlmeeting"),
            QStringLiteral("vostel-open"),     QStringLiteral("vostel-controllive"), QStringLiteral("vostel-playback"),
            QStringLiteral("vostel-close")};
}

void ZkWebEngineSetup::prepareBeforeApplication(SharedContext when)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The engine cannot sandbox its renderers for root and aborts the whole
    // client instead (./run.sh on a fresh machine runs as root); for any
    // other user the sandbox stays on.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (when == SharedContext::Later) {
        qAddPreRoutine(placeSharedContext);
        qAddPostRoutine(releaseSharedContext);
    } else {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
}
