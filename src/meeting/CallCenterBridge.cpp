#include "meeting/CallCenterBridge.h"

#include "meeting/MeetingStateWidget.h"
#include "web/ZkWebView.h"

#include <QWebEnginePage>

CallCenterBridge::CallCenterBridge(MeetingStateWidget* pages, ZkWebView* view)
    : QObject(pages)
    , m_pages(pages)
    , m_view(view)
{
}

bool CallCenterBridge::_fromServicePage() const
{
    return m_view && m_view->page() && ZkWebView::isServicePage(m_view->page()->url());
}

void CallCenterBridge::showLoading()
{
    if (_fromServicePage())
        m_pages->showLoading();
}

void CallCenterBridge::hideLoading()
{
    if (_fromServicePage())
        m_pages->hideLoading();
}

void CallCenterBridge::showWebview()
{
    if (_fromServicePage())
        m_pages->showWebview();
}

void CallCenterBridge::hideWebview()
{
    if (_fromServicePage())
        m_pages->hideWebview();
}

void CallCenterBridge::destroy()
{
    if (_fromServicePage())
        m_pages->destroy();
}

void CallCenterBridge::webLog(const QString& log)
{
    if (_fromServicePage())
        m_pages->webLog(log);
}
