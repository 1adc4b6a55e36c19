#include "web/ZkWebView.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkUiCompat.h"
#include "web/H5Manager.h"
#include "web/LoadingView.h"
#include "web/WebLoadFailView.h"
#include "web/ZkWebEnginePage.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebViewBridge.h"
#include "web/ZkWebViewDataHandler.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
QSet<ZkWebView*>& liveViews()
{
    static QSet<ZkWebView*> views;
    return views;
}

constexpr int kRendererReloadBaseMs = 500;
const QLatin1String kBridgeName("qtBridge");
const QLatin1String kChannelScriptName("zk-qwebchannel");

} // namespace

// The channel's client script, put into every page of a view before the
// page's own scripts run, so that pages need not fetch it themselves.
QWebEngineScript ZkWebView::channelClientScript()
{
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    QWebEngineScript script;
    script.setName(kChannelScriptName);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

ZkWebView::ZkWebView(QWidget* parent)
    : QWebEngineView(parent)
{
    // The engine starts with the first page, not with the program: the scheme
    // handler is installed before this view can load anything.
    H5Manager::getInstance()->init();
    liveViews().insert(this);
    m_channel = new QWebChannel(this);
    m_bridge = new ZkWebViewBridge(this);
    m_channel->registerObject(kBridgeName, m_bridge);
    UILogImpl("UI", 3, "%s, webChannel track - register webview, key: qtBridge, value: %p", "ZkWebView",
              static_cast<void*>(this));
    setPage(new ZkWebEnginePage(this));

    m_menu = new QMenu(this);
    QAction* openInBrowser = m_menu->addAction(tr("浏览器打开"));
    QAction* refresh = m_menu->addAction(tr("刷新"));
    QAction* openDevTools = m_menu->addAction(tr("Open Dev Tool"));
    QAction* closeDevTools = m_menu->addAction(tr("Close Dev Tool"));
    connect(openInBrowser, &QAction::triggered, this, [this] {
        const QString scheme = url().scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url());
    });
    connect(refresh, &QAction::triggered, this, &QWebEngineView::reload);
    connect(openDevTools, &QAction::triggered, this, &ZkWebView::_openDevTools);
    connect(closeDevTools, &QAction::triggered, this, [this] {
        if (m_devToolsView)
            m_devToolsView->close();
    });

    connect(this, &QWebEngineView::loadFinished, this, &ZkWebView::zkLoadFinished);
    connect(this, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                _onRendererEnded(int(status), exitCode);
            });
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

ZkWebView::~ZkWebView()
{
    liveViews().remove(this);
    if (m_dataHandler)
        m_dataHandler->deleteLater();
    delete m_devToolsView;
    delete m_loadingView;
    delete m_failView;
}

void ZkWebView::releaseAllPages()
{
    const QSet<ZkWebView*> views = liveViews();
    for (ZkWebView* view : views) {
        if (view->m_page)
            delete view->m_page.data();
    }
}

bool ZkWebView::isServicePage(const QUrl& url)
{
    return KorvSdkAdaptor::getInstance()->isServicePage(url);
}

bool ZkWebView::_pageIsService() const
{
    return page() && isServicePage(page()->url());
}

void ZkWebView::_beginLoad(const QUrl& url, bool hideFailView)
{
    m_urlText = url.toString();
    m_loadPending = false;
    if (!m_urlText.isEmpty() && m_urlText != QLatin1String("about:blank")) {
        if (!m_loadingOff && parentWidget()) {
            if (!m_loadingView)
                m_loadingView = new LoadingView(parentWidget());
            m_loadPending = true;
            resizeLoadView();
            m_loadingView->show();
            m_loadingView->raise();
            m_loadingView->startLoading();
            emit sigLoadStarted();
        }
        if (hideFailView && m_failView)
            m_failView->hideView();
    }
    UILogImpl("UI", 2, "[ZkWebViewLog] %s url = %s", "load", ZkWebUrlLog::masked(m_urlText).constData());
}

void ZkWebView::load(const QUrl& url)
{
    _beginLoad(url, true);
    QWebEngineView::load(url);
}

void ZkWebView::load(const QWebEngineHttpRequest& request)
{
    _beginLoad(request.url(), false);
    QWebEngineView::load(request);
}

void ZkWebView::setUrl(const QUrl& url)
{
    m_urlText = url.toString();
    QWebEngineView::setUrl(url);
}

void ZkWebView::setPage(QWebEnginePage* page)
{
    QWebEngineView::setPage(page);
    m_page = page;
    if (!page)
        return;
    page->setWebChannel(m_channel);
    QWebEngineScriptCollection& scripts = page->scripts();
    if (scripts.findScript(kChannelScriptName).isNull())
        scripts.insert(channelClientScript());
}

void ZkWebView::setViewDataHandler(ZkWebViewDataHandler* handler)
{
    if (m_dataHandler && m_dataHandler != handler)
        m_dataHandler->deleteLater();
    m_dataHandler = handler;
}

void ZkWebView::registerWebChannelObject(const QString& key, QObject* object)
{
    if (!m_channel)
        return;
    m_channel->deregisterObject(m_bridge);
    m_channel->registerObject(kBridgeName, object);
    UILogImpl("UI", 3, "%s, webChannel track - register obj, key:%s, value: %p, obj name:%s",
              "registerWebChannelObject", key.toUtf8().constData(), static_cast<void*>(object),
              object ? object->metaObject()->className() : "");
}

void ZkWebView::restoreBridge()
{
    if (m_channel && !m_channel->registeredObjects().contains(kBridgeName))
        m_channel->registerObject(kBridgeName, m_bridge);
}

void ZkWebView::_deregisterObject(QObject* object)
{
    if (!m_channel || !m_channel->registeredObjects().values().contains(object))
        return;
    UILogImpl("UI", 3, "%s, webChannel track - deregister obj, value: %p, obj name:%s", "_deregisterObject",
              static_cast<void*>(object), object->metaObject()->className());
    m_channel->deregisterObject(object);
}

void ZkWebView::registerScheme(const QString& scheme)
{
    if (!m_schemes.contains(scheme))
        m_schemes.append(scheme);
}

bool ZkWebView::unregisterScheme(const QString& scheme)
{
    return m_schemes.removeOne(scheme);
}

int ZkWebView::handleUrl(const QUrl& url)
{
    if (m_schemes.isEmpty())
        return -1;
    const QString scheme = url.scheme();
    const bool web = scheme.isEmpty() || scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (web || (m_registerKestro && scheme == QLatin1String("kestro"))) {
        const QString text = url.url();
        for (const QString& registered : qAsConst(m_schemes)) {
            if (text.contains(registered)) {
                emit callScheme(QUrl(text), registered);
                return 0;
            }
        }
        return 1;
    }
    if (m_schemes.contains(scheme)) {
        emit callScheme(QUrl(url.url()), scheme);
        return 0;
    }
    return 1;
}

bool ZkWebView::isRequestRejectedByScheme() const
{
    const auto* current = qobject_cast<ZkWebEnginePage*>(page());
    return current && !current->isAcceptedRequest();
}

void ZkWebView::hideLoadFailView()
{
    if (m_failView && m_failView->isVisible())
        m_failView->hideView();
}

void ZkWebView::resizeLoadView()
{
    const QRect area(pos(), size());
    if (m_loadingView)
        m_loadingView->setGeometry(area);
    if (m_failView)
        m_failView->setGeometry(area);
}

QString ZkWebView::getApiGatewayParams()
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, "getApiGatewayParams");
    // The block carries the account's tokens: never for a page of another host.
    if (!m_dataHandler || !_pageIsService())
        return QString();
    return m_dataHandler->getApiGatewayParams();
}

void ZkWebView::noticeCenter(const QString& msg)
{
    if (!_pageIsService())
        return;
    emit sigOnMessage(msg);
}

void ZkWebView::PrintLog(const QString& msg)
{
    if (!_pageIsService())
        return;
    UILogImpl("UI", 2, "[ZkWebViewLog] %s %s", "PrintLog", ZkWebUrlLog::masked(msg).constData());
}

void ZkWebView::zkLoadFinished(bool flag)
{
    UILogImpl("UI", 2, "[ZkWebViewLog] ZkWebView::loadFinished success = %d, url = %s", int(flag),
              ZkWebUrlLog::masked(url()).constData());
    if (flag)
        m_rendererReloads = 0;
    if (!m_loadPending)
        return;
    m_loadPending = false;
    if (!m_loadingOff && parentWidget()) {
        if (m_loadingView)
            m_loadingView->stopLoading();
        if (!flag) {
            if (!m_failView) {
                m_failView = new WebLoadFailView(parentWidget());
                connect(m_failView, &WebLoadFailView::sigRefreshBtnDidClicked, this, &ZkWebView::zkFailReLoad);
            }
            resizeLoadView();
            m_failView->showView();
        }
    }
    emit sigLoadFinished(flag);
}

void ZkWebView::zkLoadStarted()
{
    emit sigLoadStarted();
}

void ZkWebView::zkFailReLoad()
{
    if (m_failView)
        m_failView->hideView();
    emit sigLoadFailedRefresh();
}

void ZkWebView::_onRendererEnded(int status, int exitCode)
{
    UILogImpl("UI", 2,
              "[ZkWebViewLog] ZkWebView::renderProcessTerminated url = %s, terminationStatus = %d, exitCode = %d",
              ZkWebUrlLog::masked(url()).constData(), status, exitCode);
    UILogImpl("UI", 0, "Render process exited with code: %d", exitCode);
    // A page that kills its renderer on every load must not reload forever.
    if (m_rendererReloads >= kMaxRendererReloads) {
        UILogImpl("UI", 2, "[ZkWebViewLog] renderer ended %d times in a row, no further reload", m_rendererReloads);
        emit sigRendererGaveUp();
        return;
    }
    const int delay = kRendererReloadBaseMs << m_rendererReloads;
    ++m_rendererReloads;
    QTimer::singleShot(delay, this, [this] { QWebEngineView::reload(); });
}

void ZkWebView::_openDevTools()
{
    if (!m_devToolsView) {
        m_devToolsView = new QWebEngineView(nullptr);
        connect(m_devToolsView, &QWebEngineView::loadFinished, this,
                [](bool ok) { UILogImpl("UI", 2, "_devToolWebView loadFinished success = %d", int(ok)); });
    }
    // The engine's own inspector page: no debugging port is opened for it.
    page()->setDevToolsPage(m_devToolsView->page());
    QScreen* screen = ZkUiCompat::screenAt(mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int width = screen ? int(screen->geometry().width() * 0.7) : 960;
    const int height = int(width * 0.6);
    m_devToolsView->setWindowTitle(tr("Dev Tools"));
    m_devToolsView->resize(width, height);
    m_devToolsView->show();
    m_devToolsView->raise();
}

bool ZkWebView::event(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child)
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool ZkWebView::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl + wheel would zoom the page.
    if (event->type() == QEvent::Wheel && QGuiApplication::keyboardModifiers() == Qt::ControlModifier)
        return true;
    return QWebEngineView::eventFilter(watched, event);
}

void ZkWebView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    resizeLoadView();
}

void ZkWebView::closeEvent(QCloseEvent* event)
{
    QWebEngineView::closeEvent(event);
    _deregisterObject(m_bridge);
    if (m_devToolsView)
        m_devToolsView->close();
}

void ZkWebView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool debugging = ZkConfig::isWebViewDebuggingEnabled();
    UILogImpl("UI", 2, "%s isWebViewDebuggingEnabled = %d", "contextMenuEvent", int(debugging));
    event->accept();
    if (debugging)
        m_menu->popup(QCursor::pos());
}

void ZkWebView::hideEvent(QHideEvent* event)
{
    QWebEngineView::hideEvent(event);
    if (m_devToolsView)
        m_devToolsView->hide();
}
