#include "web/ZkWebView.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkUiCompat.h"
#include "web/LoadingView.h"
#include "web/WebLoadFailView.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebViewBridge.h"
#include "web/ZkWebViewDataHandler.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineProfile>

namespace {
QSet<ZkWebView*>& liveViews()
{
    static QSet<ZkWebView*> views;
    return views;
}

const QLatin1String kBridgeName("qtBridge");

// Fault mended: a page still alive when the engine releases its profile
// crashes the process at its end. A run that ends without the shell's close
// (a test, a run that never leaves its event loop) loses its pages at the
// application object's end all the same, before the engine's own clean-up:
// the engine is started first, so its clean-up is added before this one and
// runs after it. Nothing is logged there: the log's SDK may be gone.
void releasePagesAtExit()
{
    static const bool added = [] {
        QWebEngineProfile::defaultProfile();
        qAddPostRoutine(&ZkWebView::releaseAtExit);
        return true;
    }();
    Q_UNUSED(added)
}

} // namespace

ZkWebView::ZkWebView(QWidget* parent)
    : QWebEngineView(parent)
{
    releasePagesAtExit();
    liveViews().insert(this);
    // Fault mended: switching the process to the system proxy here replaces
    // the application proxy, so the proxy the user set (and an edition's
    // no-proxy rule) would be lost with the first view.
    // Fault mended: the widget itself as "qtBridge" would let a page call
    // its own slots (deleteLater, close) and crash the client; a bridge
    // object stands for the view.
    m_bridge = new ZkWebViewBridge(this);
    m_channelObjects.insert(kBridgeName, m_bridge);
    UILogImpl("UI", 3, "%s, webChannel track - register webview, key: qtBridge, value: %p", "ZkWebView",
              static_cast<void*>(this));
    setPage(new ZkWebEnginePage(this));

    m_menu = new QMenu(this);
    QAction* openInBrowser = m_menu->addAction(tr("浏览器打开"));
    QAction* refresh = m_menu->addAction(tr("刷新"));
    QAction* openDevTools = m_menu->addAction(tr("Open Dev Tool"));
    QAction* closeDevTools = m_menu->addAction(tr("Close Dev Tool"));
    connect(openInBrowser, &QAction::triggered, this, [this] {
        // Safe form: the address is the page's; a file: or other scheme
        // would have the desktop open a local file or start a program.
        const QString scheme = url().scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url());
    });
    connect(refresh, &QAction::triggered, this, &ZkWebView::reload);
    connect(openDevTools, &QAction::triggered, this, &ZkWebView::_openDevTools);
    connect(closeDevTools, &QAction::triggered, this, [this] {
        if (m_devTools)
            m_devTools->close();
    });

    connect(this, &QWebEngineView::loadFinished, this, &ZkWebView::zkLoadFinished);
    connect(this, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                UILogImpl("UI", 2,
                          "[ZkWebViewLog] ZkWebView::renderProcessTerminated url = %s, terminationStatus = %d, "
                          "exitCode = %d",
                          ZkWebUrlLog::masked(m_urlText).constData(), int(status), exitCode);
            });
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(this, &QWebEngineView::renderProcessTerminated, this, &ZkWebView::_onRendererEnded,
            Qt::DirectConnection);
}

ZkWebView::~ZkWebView()
{
    liveViews().remove(this);
    if (m_dataHandler)
        m_dataHandler->deleteLater();
    delete m_devTools;
    delete m_loadingView;
    delete m_failView;
}

// Fault mended: the engine's profile goes before pages still alive at exit
// (windows are never deleted) and the process crashed on its way out.
void ZkWebView::releaseAllPages()
{
    const QSet<ZkWebView*> views = liveViews();
    for (ZkWebView* view : views) {
        if (auto* page = qobject_cast<ZkWebEnginePage*>(view->page()))
            delete page;
    }
}

void ZkWebView::releaseAtExit()
{
    releaseAllPages();
    // The engine keeps pages of its own in its views (a view's first page):
    // they go with the views still alive. Their windows stay: a window's
    // end can reach services that are gone by now.
    while (!liveViews().isEmpty())
        delete *liveViews().begin();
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
    _publish();
}

void ZkWebView::_publish()
{
    auto* page = qobject_cast<ZkWebEnginePage*>(this->page());
    if (!page)
        return;
    QHash<QString, QObject*> objects;
    for (auto it = m_channelObjects.cbegin(); it != m_channelObjects.cend(); ++it) {
        if (it.value())
            objects.insert(it.key(), it.value());
    }
    page->setChannelObjects(objects);
}

void ZkWebView::setViewDataHandler(ZkWebViewDataHandler* handler)
{
    m_dataHandler = handler;
}

void ZkWebView::registerWebChannelObject(const QString& key, QObject* object)
{
    m_channelObjects.insert(kBridgeName, object);
    _publish();
    UILogImpl("UI", 3, "%s, webChannel track - register obj, key:%s, value: %p, obj name:%s",
              "registerWebChannelObject", key.toUtf8().constData(), static_cast<void*>(object),
              object ? object->metaObject()->className() : "");
}

// Fault mended: closing the view takes its bridge from the channel; a view
// shown again (a reopened window) would give its page no "qtBridge" and the
// page could not work.
void ZkWebView::restoreBridge()
{
    if (m_channelObjects.value(kBridgeName))
        return;
    m_channelObjects.insert(kBridgeName, m_bridge);
    _publish();
}

void ZkWebView::setViewBridge(ZkWebViewBridge* bridge)
{
    ZkWebViewBridge* previous = m_bridge;
    if (m_channelObjects.value(kBridgeName) == previous)
        m_channelObjects.insert(kBridgeName, bridge);
    m_bridge = bridge;
    _publish();
    delete previous;
}

void ZkWebView::_deregisterObject(QObject* object)
{
    const QString name = m_channelObjects.key(object);
    if (!object || name.isEmpty())
        return;
    UILogImpl("UI", 3, "%s, webChannel track - deregister obj, value: %p, obj name:%s", "_deregisterObject",
              static_cast<void*>(object), object->metaObject()->className());
    m_channelObjects.remove(name);
    _publish();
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
    auto* current = qobject_cast<ZkWebEnginePage*>(page());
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
    UILogImpl("UI", 2, "line: %d, func: %s", 223, "getApiGatewayParams");
    // Safe form: the block carries the account's tokens, a secret a page of
    // another host must not get.
    if (!m_dataHandler || !_pageIsService())
        return QString();
    return m_dataHandler->getApiGatewayParams();
}

void ZkWebView::noticeCenter(const QString& msg)
{
    emit sigOnMessage(msg);
}

void ZkWebView::PrintLog(const QString& msg)
{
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
        if (!flag)
            _showFailView();
    }
    emit sigLoadFinished(flag);
}

void ZkWebView::_showFailView()
{
    if (!m_failView) {
        m_failView = new WebLoadFailView(parentWidget());
        connect(m_failView, &WebLoadFailView::sigRefreshBtnDidClicked, this, &ZkWebView::zkFailReLoad);
    }
    resizeLoadView();
    m_failView->showView();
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

void ZkWebView::_onRendererEnded(QWebEnginePage::RenderProcessTerminationStatus, int exitCode)
{
    UILogImpl("UI", 0, "Render process exited with code: %d", exitCode);
    // Fault mended: a page that kills its renderer on every load would be
    // reloaded forever (the view hangs in a crash-reload loop). The count
    // starts again after a good load.
    if (m_rendererReloads >= kMaxRendererReloads) {
        // Without a further reload the page stays blank or spinning: the
        // failure goes unreported unless the failure view says it.
        if (!m_loadingOff && parentWidget()) {
            m_loadPending = false;
            if (m_loadingView)
                m_loadingView->stopLoading();
            _showFailView();
        }
        return;
    }
    ++m_rendererReloads;
    QTimer::singleShot(0, this, &ZkWebView::reload);
}

void ZkWebView::_openDevTools()
{
    QScreen* screen = ZkUiCompat::screenAt(geometry().topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int width = screen ? int(screen->geometry().width() * 0.7) : 960;
    if (!m_devTools) {
        m_devTools = new QWebEngineView(nullptr);
        connect(m_devTools, &QWebEngineView::loadFinished, this,
                [](bool ok) { UILogImpl("UI", 2, "_devToolWebView loadFinished success = %d", int(ok)); });
    }
    // Safe form: the engine's own inspector page; the remote-debugging page
    // needs a debugging port, where any local process could drive the
    // signed-in pages.
    page()->setDevToolsPage(m_devTools->page());
    m_devTools->setWindowTitle(tr("Dev Tools"));
    m_devTools->resize(width, int(width * 0.6));
    m_devTools->show();
    m_devTools->raise();
}

bool ZkWebView::event(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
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
    if (m_devTools)
        m_devTools->close();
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
    if (m_devTools)
        m_devTools->hide();
}
