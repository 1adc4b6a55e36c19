#include "web/ZkWebEngineSetup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

#include <unistd.h>

QStringList ZkWebEngineSetup::schemes()
{
    return {QStringLiteral("kestro"),          QStringLiteral("vostel-call"),     QStringLiteral("vostel-controlmeeting"),
            QStringLiteral("vostel-open"),     QStringLiteral("vostel-controllive"), QStringLiteral("vostel-playback"),
            QStringLiteral("vostel-close")};
}

void ZkWebEngineSetup::prepareBeforeApplication()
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
    for (const QString& name : schemes()) {
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
