#include "web/ZkWebEnginePage.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebEngineSetup.h"
#include "web/ZkWebView.h"

#include <QWebEngineCertificateError>

namespace {
// The engine starts with the first page: the context it shares comes first.
QObject* withSharedContext(QObject* parent)
{
    ZkWebEngineSetup::createSharedContext();
    return parent;
}
} // namespace

ZkWebEnginePage::ZkWebEnginePage(QObject* parent)
    : QWebEnginePage(withSharedContext(parent))
{
}

ZkWebView* ZkWebEnginePage::webView() const
{
    return qobject_cast<ZkWebView*>(parent());
}

void ZkWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                               int lineNumber, const QString& sourceID)
{
    UILogImpl("UI", 2, "WebLog level: %d message: %s", int(level), ZkWebUrlLog::masked(message).constData());
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

bool ZkWebEnginePage::certificateError(const QWebEngineCertificateError& error)
{
    UILogImpl("UI", 2, "%s error = %d, url = %s", "certificateError", int(error.error()),
              ZkWebUrlLog::masked(error.url()).constData());
    // Only the chosen server's own host, and only when the user allowed it
    // (a private deployment with its own certificate).
    ZkCache* cache = ZkCache::instance();
    if (!cache->getBool(ZkCacheKey::webAllowServerCertificateErrors(), false))
        return false;
    QString server = cache->getString(ZkCacheKey::serverName()).trimmed();
    if (!server.contains(QLatin1String("://")))
        server.prepend(QLatin1String("https://"));
    const QString host = QUrl(server).host().toLower();
    return !host.isEmpty() && error.url().host().toLower() == host;
}

bool ZkWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    UILogImpl("UI", 2, "%s url = %s", "acceptNavigationRequest", ZkWebUrlLog::masked(url.toDisplayString()).constData());
    ZkWebView* view = webView();
    const int rc = view ? view->handleUrl(url) : -1;
    m_acceptedRequest = rc > 0;
    if (rc < 0)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    return rc > 0;
}
