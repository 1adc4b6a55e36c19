#pragma once

#include <QHash>
#include <QWebEnginePage>

class QWebChannel;
class ZkWebView;

// The page of every ZkWebView: navigations go through the view's routing,
// certificate errors are refused unless the user allowed them for the chosen
// server's host. Pages of other kinds override the three handlers.
class ZkWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit ZkWebEnginePage(QObject* parent);

    // The objects the page reaches by name through its web channel
    // ("qt.webChannelTransport"); the channel's client script runs in the
    // page before the page's own scripts. Objects already there stay.
    void setChannelObjects(const QHash<QString, QObject*>& objects);

    bool isAcceptedRequest() const { return m_acceptedRequest; }
    ZkWebView* webView() const;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

    // Every navigation answer goes through here, the subclasses' too. Safe
    // form (a channel per page for it): the channel is offered to the
    // service's own pages only, and an accepted
    // main-frame navigation elsewhere withdraws it before its document
    // exists (a page of another host would find the bridge and its calls).
    bool answerNavigation(const QUrl& url, bool isMainFrame, bool accepted);

private:
    void _offerChannelTo(const QUrl& url);

    bool m_acceptedRequest = true;
    QWebChannel* m_channel = nullptr;
    bool m_channelOffered = false;
};
