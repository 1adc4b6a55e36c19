#include "webengine/ZkEnginePage.h"

#include "web/ZkWebEnginePage.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {
const QLatin1String kChannelScriptName("zk-qwebchannel");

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

ZkEnginePage::ZkEnginePage(ZkWebEnginePage* owner)
    : QWebEnginePage(static_cast<QObject*>(nullptr))
    , m_owner(owner)
{
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { m_owner->reportUrlChanged(url); });
    // A navigation that ended without a new document (a download, an error)
    // leaves the page where it was.
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_owner->reportUrlChanged(url()); });
}

QUrl ZkEnginePage::url() const
{
    return QWebEnginePage::url();
}

void ZkEnginePage::load(const QUrl& url)
{
    QWebEnginePage::load(url);
}

void ZkEnginePage::reload()
{
    triggerAction(QWebEnginePage::Reload);
}

void ZkEnginePage::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (done)
        QWebEnginePage::runJavaScript(script, done);
    else
        QWebEnginePage::runJavaScript(script);
}

void ZkEnginePage::setAttribute(int attribute, bool on)
{
    switch (ZkWebEnginePage::WebAttribute(attribute)) {
    case ZkWebEnginePage::PluginsEnabled:
        settings()->setAttribute(QWebEngineSettings::PluginsEnabled, on);
        break;
    case ZkWebEnginePage::FullScreenSupportEnabled:
        settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, on);
        break;
    }
}

void ZkEnginePage::setChannelObjects(const QHash<QString, QObject*>& objects)
{
    if (!m_channel) {
        if (objects.isEmpty())
            return;
        m_channel = new QWebChannel(this);
        if (m_channelOffered)
            QWebEnginePage::setWebChannel(m_channel);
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

void ZkEnginePage::setChannelOffered(bool offered)
{
    if (offered == m_channelOffered)
        return;
    m_channelOffered = offered;
    // Without a channel the engine drops its transport from the page's frames.
    if (m_channel)
        QWebEnginePage::setWebChannel(offered ? m_channel : nullptr);
}

qint64 ZkEnginePage::renderProcessPid() const
{
    return QWebEnginePage::renderProcessPid();
}

void ZkEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                            int lineNumber, const QString& sourceID)
{
    m_owner->reportConsoleMessage(ZkWebEnginePage::JavaScriptConsoleMessageLevel(level), message, lineNumber,
                                  sourceID);
}

bool ZkEnginePage::certificateError(const QWebEngineCertificateError& error)
{
    return m_owner->askCertificateError({int(error.error()), error.url()});
}

bool ZkEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return m_owner->askNavigation(url, ZkWebEnginePage::NavigationType(type), isMainFrame);
}
