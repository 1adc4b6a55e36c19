#include "meeting/CallCenterBridge.h"

#include "meeting/MeetingStateWidget.h"
#include "web/ZkWebView.h"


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

void CallCenterBridge::_pass(void (MeetingStateWidget::*slot)())
{
    if (_fromServicePage())
        (m_pages->*slot)();
}

void CallCenterBridge::showLoading()
{
    _pass(&MeetingStateWidget::showLoading);
}

void CallCenterBridge::hideLoading()
{
    _pass(&MeetingStateWidget::hideLoading);
}

void CallCenterBridge::showWebview()
{
    _pass(&MeetingStateWidget::showWebview);
}

void CallCenterBridge::hideWebview()
{
    _pass(&MeetingStateWidget::hideWebview);
}

void CallCenterBridge::destroy()
{
    _pass(&MeetingStateWidget::destroy);
}

void CallCenterBridge::webLog(const QString& log)
{
    if (_fromServicePage())
        m_pages->webLog(log);
}
