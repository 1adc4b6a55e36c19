#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>

class ZkWebPageEngine;
class ZkWebView;

// The page of every ZkWebView: navigations go through the view's routing,
// certificate errors are refused unless the user allowed them for the chosen
// server's host. The engine behind it (ZkWebPageEngine) is made with the
// page; pages of other kinds override the three handlers.
class ZkWebEnginePage : public QObject
{
    Q_OBJECT

public:
    // Numbered as the engine numbers them.
    enum NavigationType
    {
        NavigationTypeLinkClicked,
        NavigationTypeTyped,
        NavigationTypeFormSubmitted,
        NavigationTypeBackForward,
        NavigationTypeReload,
        NavigationTypeOther,
        NavigationTypeRedirect
    };
    enum JavaScriptConsoleMessageLevel
    {
        InfoMessageLevel,
        WarningMessageLevel,
        ErrorMessageLevel
    };
    enum WebAttribute
    {
        PluginsEnabled,
        FullScreenSupportEnabled
    };
    struct CertificateError
    {
        int error = 0;
        QUrl url;
    };

    explicit ZkWebEnginePage(QObject* parent);
    ~ZkWebEnginePage() override;

    QUrl url() const;
    void load(const QUrl& url);
    void reload();
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done = {});
    void setAttribute(WebAttribute attribute, bool on);
    // The objects the page reaches by name through its web channel
    // ("qt.webChannelTransport"); the channel's client script runs in the
    // page before the page's own scripts.
    void setChannelObjects(const QHash<QString, QObject*>& objects);
    qint64 renderProcessPid() const;

    bool isAcceptedRequest() const { return m_acceptedRequest; }
    ZkWebView* webView() const;
    ZkWebPageEngine* engine() const { return m_engine; }

    // What the engine asks and reports, answered by the handlers below.
    // The channel's objects are offered to the service's own pages only: a
    // main-frame navigation elsewhere withdraws them before its document exists.
    bool askNavigation(const QUrl& url, NavigationType type, bool isMainFrame);
    void reportUrlChanged(const QUrl& url);
    bool askCertificateError(const CertificateError& error);
    void reportConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                              const QString& sourceID);

protected:
    virtual void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                          const QString& sourceID);
    virtual bool certificateError(const CertificateError& error);
    virtual bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame);

private:
    void _offerChannelTo(const QUrl& url);

    ZkWebPageEngine* m_engine = nullptr;
    bool m_acceptedRequest = true;
};
