/*
 * Readies the web engine and connects its in-page schemes to a handler. Both methods go through
 * the same scheme list, so each registered scheme also gets the handler.
 */
#include "web/ZkWebEngine.h"

#include "ui/framework/ZkSharedGLContext.h"
#include "ui/framework/ZkWebEngineSetup.h"
#include "web/MySchemeHandler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

void ZkWebEngine::prepare()
{
    ZkSharedGLContext::ensureCreated();
    // The static's initializer runs once, so repeated calls do not register the schemes again.
    static const bool registered = [] {
        for (const QString& name : ZkWebEngineSetup::schemes()) {
            QWebEngineUrlScheme scheme(name.toLatin1());
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
        return true;
    }();
    Q_UNUSED(registered)
}

void ZkWebEngine::installSchemeHandler(MySchemeHandler* handler)
{
    // Must precede defaultProfile(), which would create the profile before the schemes are
    // registered.
    prepare();
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    for (const QString& scheme : ZkWebEngineSetup::schemes())
        profile->installUrlSchemeHandler(scheme.toLatin1(), handler);
}
