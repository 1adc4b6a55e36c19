#include "app/ZkRendererChoice.h"

#include "app/ZkStartWarmup.h"
#include "app/ZkSystemInfo.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QProcess>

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
// The probe is wanted from the start and runs once the first window is on
// screen (or sooner, when the answer is asked for), until its answer is taken.
bool probeWanted = false;
QProcess* pendingProbe = nullptr;
bool rasterBeforeProbe = false;
// Said in the reason: the log is not open yet when a kept answer is read.
bool answerKept = false;

} // namespace

void ZkRendererChoice::chooseAtStart()
{
    choosingAtStart = true;
    // Qt builds the platform integration before it calls these routines, and
    // reads the choice of OpenGL integration only with the first window or
    // context that needs one.
    qAddPreRoutine(_onApplicationStarting);
}

void ZkRendererChoice::_onApplicationStarting()
{
    const QByteArray wanted = qgetenv("ZK_RENDERER").trimmed().toLower();
    if (wanted == "gl" || wanted == "painter") {
        _choose();
        return;
    }
    if (ZkSystemInfo::knowsDirectRendering()) {
        answerKept = true;
        _choose();
        return;
    }
    probeWanted = true;
    // Any window made before the answer is raster: one made OpenGL-capable
    // would load the driver whatever the answer.
    rasterBeforeProbe = QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets);
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    qAddPostRoutine([] {
        probeWanted = false;
        if (pendingProbe)
            pendingProbe->kill();
        delete pendingProbe;
        pendingProbe = nullptr;
    });
}

void ZkRendererChoice::startProbe()
{
    if (!probeWanted || pendingProbe || chosen != Choice::Unknown)
        return;
    pendingProbe = ZkSystemInfo::startRendererProbe();
    if (!pendingProbe) {
        probeWanted = false;
        _choose();
        return;
    }
    QObject::connect(pendingProbe, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), [] { useOpenGL(); });
    QObject::connect(pendingProbe, &QProcess::errorOccurred, [](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            useOpenGL();
    });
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
    const QByteArray wanted = qgetenv("ZK_RENDERER").trimmed().toLower();
    if (wanted == "gl" || wanted == "painter") {
        chosen = wanted == "gl" ? Choice::OpenGL : Choice::Painter;
        chosenReason = QStringLiteral("ZK_RENDERER=%1 asks for it").arg(QString::fromLatin1(wanted));
    } else {
        // Asked before the first window showed: the probe runs now, and is waited for.
        startProbe();
        probeWanted = false;
        if (pendingProbe) {
            ZkSystemInfo::finishRendererProbe(pendingProbe);
            pendingProbe->deleteLater();
            pendingProbe = nullptr;
        }
        const bool hardware = ZkSystemInfo::isSupportDirectRendering();
        const QString renderer = ZkSystemInfo::glRendererName();
        chosen = hardware ? Choice::OpenGL : Choice::Painter;
        if (renderer.isEmpty())
            chosenReason = QStringLiteral("no OpenGL context can be made");
        else if (hardware)
            chosenReason = QStringLiteral("OpenGL renderer \"%1\" is graphics hardware").arg(renderer);
        else
            chosenReason = QStringLiteral("OpenGL renderer \"%1\" is a software rasteriser").arg(renderer);
        if (answerKept)
            chosenReason += QStringLiteral(", as probed before for this driver");
        if (!wanted.isEmpty())
            chosenReason += QStringLiteral("; ZK_RENDERER=%1 is not gl or painter").arg(QString::fromLatin1(wanted));
    }
    if (choosingAtStart)
        _apply();
}

void ZkRendererChoice::_apply()
{
    if (chosen == Choice::OpenGL) {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, rasterBeforeProbe);
        return;
    }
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
