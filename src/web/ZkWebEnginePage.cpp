#include "web/ZkWebEnginePage.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "web/ZkWebEngine.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
const QLatin1String kChannelScriptName("zk-qwebchannel");

// The engine starts with the first page: what it needs comes first.
QObject* withSharedContext(QObject* parent)
{
    ZkWebEngine::prepare();
    return parent;
}

// The channel's client script, put into the page before the page's own
// scripts run, so that pages need not fetch it themselves.
// Our pages take the bridges' signals and call their slots; no bridge has a
// property for them to follow. A client that tells the channel it is idle
// starts the channel's 50 ms timer for batching property changes, which then
// wakes the client twenty times a second for the page's whole life: this
// client keeps its idleness to itself.
QWebEngineScript channelClientScript()
{
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll())
            .remove(QStringLiteral("channel.exec({type: QWebChannelMessageTypes.idle});"));
    }();
    QWebEngineScript script;
    script.setName(kChannelScriptName);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}
} // namespace

ZkWebEnginePage::ZkWebEnginePage(QObject* parent)
    : QWebEnginePage(withSharedContext(parent))
{
    // Also catches a navigation that was given up, and back or forward; a
    // navigation that ended without a new document (a download, an error)
    // leaves the page where it was.
    connect(this, &QWebEnginePage::urlChanged, this, &ZkWebEnginePage::_offerChannelTo);
    connect(this, &QWebEnginePage::loadFinished, this, [this] { _offerChannelTo(url()); });
}

ZkWebView* ZkWebEnginePage::webView() const
{
    return qobject_cast<ZkWebView*>(parent());
}

void ZkWebEnginePage::setChannelObjects(const QHash<QString, QObject*>& objects)
{
    if (!m_channel) {
        if (objects.isEmpty())
            return;
        m_channel = new QWebChannel(this);
        if (m_channelOffered)
            setWebChannel(m_channel);
        scripts().insert(channelClientScript());
    }
    // Objects that stay are left alone: taking one away tells the page it is gone.
    const QHash<QString, QObject*> current = m_channel->registeredObjects();
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (objects.value(it.key()) != it.value())
            m_channel->deregisterObject(it.value());
    }
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (current.value(it.key()) != it.value())
            m_channel->registerObject(it.key(), it.value());
    }
}

bool ZkWebEnginePage::answerNavigation(const QUrl& url, bool isMainFrame, bool accepted)
{
    if (accepted && isMainFrame)
        _offerChannelTo(url);
    return accepted;
}

// Safe form: "qtBridge" hands out the account's gateway block and starts
// calls in the user's name; a page of another host reached in the view gets
// no channel.
void ZkWebEnginePage::_offerChannelTo(const QUrl& url)
{
    const bool offered = KorvSdkAdaptor::getInstance()->isServicePage(url);
    if (offered == m_channelOffered)
        return;
    m_channelOffered = offered;
    // Without a channel the engine drops its transport from the page's frames.
    if (m_channel)
        setWebChannel(offered ? m_channel : nullptr);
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
    // Safe form: ignoring every certificate error would hand the account's
    // tokens to whoever sits in the middle. Only the chosen server's own
    // host, and only when the user allowed it (a private deployment with
    // its own certificate).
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
    const bool accepted = rc < 0 ? QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame) : rc > 0;
    return answerNavigation(url, isMainFrame, accepted);
}
