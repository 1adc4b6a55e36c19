#pragma once

#include "web/ZkWebEnginePage.h"

// The page of the my-meetings, my-live and contacts pages: call, host and
// live-management links are refused and handed over as text, a log link is
// swallowed, invitation-code downloads are reported. Links are handed over
// only while the page shows one of the service's own pages.
class MyLiveWebEnginePage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    explicit MyLiveWebEnginePage(QObject* parent);

signals:
    void sigOpenMyLiveH5Window(QString url);
    void sigDownloadInvitationCodes(QString url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
