/*
 * Relays both ways between a page and its view: the view's signals are emitted again under the
 * same names, and the page's calls run the view's slots, with any answer handed back. The view, as
 * parent, deletes the bridge.
 */
#include "web/ZkWebViewBridge.h"

#include "web/ZkWebView.h"

ZkWebViewBridge::ZkWebViewBridge(ZkWebView* view)
    : QObject(view)
    , m_view(view)
{
    connect(view, &ZkWebView::callScheme, this, &ZkWebViewBridge::callScheme);
    connect(view, &ZkWebView::sigLoadFinished, this, &ZkWebViewBridge::sigLoadFinished);
    connect(view, &ZkWebView::sigLoadStarted, this, &ZkWebViewBridge::sigLoadStarted);
    connect(view, &ZkWebView::sigLoadFailedRefresh, this, &ZkWebViewBridge::sigLoadFailedRefresh);
    connect(view, &ZkWebView::sigOnMessage, this, &ZkWebViewBridge::sigOnMessage);
}

QString ZkWebViewBridge::getApiGatewayParams()
{
    return m_view->getApiGatewayParams();
}

void ZkWebViewBridge::noticeCenter(const QString& msg)
{
    m_view->noticeCenter(msg);
}

void ZkWebViewBridge::PrintLog(const QString& msg)
{
    m_view->PrintLog(msg);
}
