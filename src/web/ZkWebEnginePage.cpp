#include "web/ZkWebEnginePage.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkSharedGLContext.h"
#include "web/ZkWebEngine.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

ZkWebEnginePage::ZkWebEnginePage(QObject* parent)
    : QObject(parent)
{
    // The engine starts with the first page: the context it shares comes first.
    ZkSharedGLContext::ensureCreated();
    m_engine = ZkWebEngine::instance()->createPage(this);
}

ZkWebEnginePage::~ZkWebEnginePage()
{
    delete m_engine;
}

QUrl ZkWebEnginePage::url() const
{
    return m_engine->url();
}

void ZkWebEnginePage::load(const QUrl& url)
{
    m_engine->load(url);
}

void ZkWebEnginePage::reload()
{
    m_engine->reload();
}

void ZkWebEnginePage::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    m_engine->runJavaScript(script, std::move(done));
}

void ZkWebEnginePage::setAttribute(WebAttribute attribute, bool on)
{
    m_engine->setAttribute(int(attribute), on);
}

void ZkWebEnginePage::setChannelObjects(const QHash<QString, QObject*>& objects)
{
    m_engine->setChannelObjects(objects);
}

qint64 ZkWebEnginePage::renderProcessPid() const
{
    return m_engine->renderProcessPid();
}

ZkWebView* ZkWebEnginePage::webView() const
{
    return qobject_cast<ZkWebView*>(parent());
}

bool ZkWebEnginePage::askNavigation(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool accepted = acceptNavigationRequest(url, type, isMainFrame);
    if (accepted && isMainFrame)
        _offerChannelTo(url);
    return accepted;
}

void ZkWebEnginePage::reportUrlChanged(const QUrl& url)
{
    // Also catches a navigation that was given up, and back or forward.
    _offerChannelTo(url);
}

void ZkWebEnginePage::_offerChannelTo(const QUrl& url)
{
    m_engine->setChannelOffered(KorvSdkAdaptor::getInstance()->isServicePage(url));
}

bool ZkWebEnginePage::askCertificateError(const CertificateError& error)
{
    return certificateError(error);
}

void ZkWebEnginePage::reportConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                           const QString& sourceID)
{
    javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

void ZkWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                               const QString&)
{
    UILogImpl("UI", 2, "WebLog level: %d message: %s", int(level), ZkWebUrlLog::masked(message).constData());
}

bool ZkWebEnginePage::certificateError(const CertificateError& error)
{
    UILogImpl("UI", 2, "%s error = %d, url = %s", "certificateError", error.error,
              ZkWebUrlLog::masked(error.url).constData());
    // Only the chosen server's own host, and only when the user allowed it
    // (a private deployment with its own certificate).
    ZkCache* cache = ZkCache::instance();
    if (!cache->getBool(ZkCacheKey::webAllowServerCertificateErrors(), false))
        return false;
    QString server = cache->getString(ZkCacheKey::serverName()).trimmed();
    if (!server.contains(QLatin1String("://")))
        server.prepend(QLatin1String("https://"));
    const QString host = QUrl(server).host().toLower();
    return !host.isEmpty() && error.url.host().toLower() == host;
}

bool ZkWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    UILogImpl("UI", 2, "%s url = %s", "acceptNavigationRequest", ZkWebUrlLog::masked(url.toDisplayString()).constData());
    ZkWebView* view = webView();
    const int rc = view ? view->handleUrl(url) : -1;
    m_acceptedRequest = rc > 0;
    // Without the view's opinion the engine goes on.
    return rc != 0;
}
