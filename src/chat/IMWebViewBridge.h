#pragma once

#include "web/ZkWebViewBridge.h"

class IMWebView;

// The chat page's "qtBridge": the calls every page has, and the chat's own.
// The chat's calls count only from a page of the service.
class IMWebViewBridge : public ZkWebViewBridge
{
    Q_OBJECT

public:
    explicit IMWebViewBridge(IMWebView* view);

public slots:
    void messageFromH5(const QString& msg);
    void withdrawMsg(const QString& msg);
    void imFileSaveAs(const QString& msg);
    void imFileOpen(const QString& msg);
    void imFileCancelDownload(const QString& msg);

private:
    bool _fromServicePage(const char* call) const;

    IMWebView* m_chatView = nullptr;
};
