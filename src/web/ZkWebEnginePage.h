#pragma once

#include <QWebEnginePage>

class ZkWebView;

// The page of every ZkWebView: navigations go through the view's routing,
// certificate errors are refused unless the user allowed them for the chosen
// server's host.
class ZkWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit ZkWebEnginePage(QObject* parent);

    bool isAcceptedRequest() const { return m_acceptedRequest; }
    ZkWebView* webView() const;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool m_acceptedRequest = true;
};
