#pragma once

#include "web/ZkWebEnginePage.h"

// The chat page: its "saveChatMsg" navigation becomes a signal, and its
// console goes to the SDK's log.
class IMWebEnginePage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    explicit IMWebEnginePage(QObject* parent);

signals:
    void sigSaveChatMsg(QString url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
