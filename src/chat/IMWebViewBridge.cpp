#include "chat/IMWebViewBridge.h"

#include "app/UILog.h"
#include "chat/IMWebView.h"
#include "web/ZkWebUrlLog.h"

IMWebViewBridge::IMWebViewBridge(IMWebView* view)
    : ZkWebViewBridge(view)
    , m_chatView(view)
{
}

// Safe form: a page of another host shown in the chat view would otherwise
// post chat messages and have files downloaded and opened in the user's name.
bool IMWebViewBridge::_fromServicePage(const char* call) const
{
    const QUrl page = m_chatView->page() ? m_chatView->page()->url() : QUrl();
    if (ZkWebView::isServicePage(page))
        return true;
    UILogImpl("UI", 2, "%s refused from %s", call, ZkWebUrlLog::masked(page).constData());
    return false;
}

void IMWebViewBridge::messageFromH5(const QString& msg)
{
    if (_fromServicePage("messageFromH5"))
        m_chatView->messageFromH5(msg);
}

void IMWebViewBridge::withdrawMsg(const QString& msg)
{
    if (_fromServicePage("withdrawMsg"))
        m_chatView->withdrawMsg(msg);
}

void IMWebViewBridge::imFileSaveAs(const QString& msg)
{
    if (_fromServicePage("imFileSaveAs"))
        m_chatView->imFileSaveAs(msg);
}

void IMWebViewBridge::imFileOpen(const QString& msg)
{
    if (_fromServicePage("imFileOpen"))
        m_chatView->imFileOpen(msg);
}

void IMWebViewBridge::imFileCancelDownload(const QString& msg)
{
    if (_fromServicePage("imFileCancelDownload"))
        m_chatView->imFileCancelDownload(msg);
}
