#include "webengine/ZkEngineBackend.h"

#include "ui/framework/ZkWebEngineSetup.h"
#include "web/MySchemeHandler.h"
#include "webengine/ZkEnginePage.h"
#include "webengine/ZkEngineSchemeHandler.h"
#include "webengine/ZkEngineView.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {
ZkWebEngine* makeEngine()
{
    // Lives as long as the process: pages may be deleted during its exit.
    static ZkWebEngine* engine = new ZkEngineBackend;
    return engine;
}

// Names the factory as the library loads, whether the program linked it or
// loaded it with its first page.
struct Registration
{
    Registration() { ZkWebEngine::registerFactory(&makeEngine); }
};
const Registration registration;
} // namespace

ZkEngineBackend::ZkEngineBackend()
{
    // Before the engine's profile exists: it takes no scheme after that.
    for (const QString& name : ZkWebEngineSetup::schemes()) {
        QWebEngineUrlScheme scheme(name.toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

ZkWebPageEngine* ZkEngineBackend::createPage(ZkWebEnginePage* owner)
{
    return new ZkEnginePage(owner);
}

ZkWebViewEngine* ZkEngineBackend::createView(ZkWebView* owner)
{
    return new ZkEngineView(owner);
}

void ZkEngineBackend::installSchemeHandler(const QStringList& schemes, MySchemeHandler* handler)
{
    auto* engineHandler = new ZkEngineSchemeHandler(handler);
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    for (const QString& scheme : schemes)
        profile->installUrlSchemeHandler(scheme.toLatin1(), engineHandler);
}
