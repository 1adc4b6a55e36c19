#include "web/ZkWebEngineSetup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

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
    for (const QString& name : schemes()) {
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
