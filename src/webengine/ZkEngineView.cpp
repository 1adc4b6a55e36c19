/*
 * Hosts the engine's widget inside its owner and passes what happens there outwards: load and
 * process reports become the owner's signals, and context menu events are sent to the owner. Wheel
 * events are caught by filtering the children. The inspector window is made on first use, then
 * hidden and shown again.
 */
#include "webengine/ZkEngineView.h"

#include "app/UILog.h"
#include "web/ZkWebView.h"
#include "webengine/ZkEnginePage.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>

ZkEngineView::ZkEngineView(ZkWebView* owner)
    : QWebEngineView(owner)
    , m_owner(owner)
{
    connect(this, &QWebEngineView::loadStarted, owner, &ZkWebView::loadStarted);
    connect(this, &QWebEngineView::loadFinished, owner, &ZkWebView::loadFinished);
    connect(this, &QWebEngineView::renderProcessTerminated, owner,
            [owner](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // The owner's signal carries the status as a plain int.
                emit owner->renderProcessTerminated(int(status), exitCode);
            });
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

ZkEngineView::~ZkEngineView()
{
    // The inspector has no parent, so nothing else deletes it.
    delete m_devTools;
}

void ZkEngineView::setPage(ZkWebPageEngine* page)
{
    // The cast is unchecked: the page must be a ZkEnginePage, as made by the same backend.
    QWebEngineView::setPage(static_cast<ZkEnginePage*>(page));
}

void ZkEngineView::showDevTools(const QString& title, const QSize& size)
{
    if (!m_devTools) {
        m_devTools = new QWebEngineView(nullptr);
        connect(m_devTools, &QWebEngineView::loadFinished, this,
                [](bool ok) { UILogImpl("UI", 2, "_devToolWebView loadFinished success = %d", int(ok)); });
    }
    // The engine's own inspector page: no debugging port is opened for it.
    page()->setDevToolsPage(m_devTools->page());
    m_devTools->setWindowTitle(title);
    m_devTools->resize(size);
    m_devTools->show();
    m_devTools->raise();
}

void ZkEngineView::hideDevTools()
{
    if (m_devTools)
        m_devTools->hide();
}

void ZkEngineView::closeDevTools()
{
    if (m_devTools)
        m_devTools->close();
}

bool ZkEngineView::event(QEvent* event)
{
    // Wheel events go to the child that renders the page, not to this widget, so each child gets
    // the filter once it is polished. Installing it twice does no harm, as Qt keeps one entry per
    // filter.
    if (event->type() == QEvent::ChildPolished) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child)
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool ZkEngineView::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl + wheel would zoom the page.
    if (event->type() == QEvent::Wheel && QGuiApplication::keyboardModifiers() == Qt::ControlModifier)
        return true;
    return QWebEngineView::eventFilter(watched, event);
}

void ZkEngineView::contextMenuEvent(QContextMenuEvent* event)
{
    // The owner decides: its developer menu, or nothing.
    QCoreApplication::sendEvent(m_owner, event);
}
