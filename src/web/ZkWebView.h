#pragma once

#include "web/ZkWebEnginePage.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

class LoadingView;
class QMenu;
class WebLoadFailView;
class ZkWebViewBridge;
class ZkWebViewDataHandler;
class QWebEngineHttpRequest;
class QWebEngineView;

// The view of every embedded web page: the "qtBridge" object of its web
// channel (a ZkWebViewBridge standing for the view, which publishes the
// bridge slots below), refusal of navigations that match the owner's
// registered strings, the loading and load-failure views, a developer menu
// while web-view debugging is on, and a bounded reload when the render
// process ends.
// Only pages of the service's own hosts get the gateway block or reach the
// bridge's other calls.
class ZkWebView : public QWebEngineView
{
    Q_OBJECT

public:
    // Reloads after render-process ends that no good load separates.
    static constexpr int kMaxRendererReloads = 3;

    explicit ZkWebView(QWidget* parent = nullptr);
    ~ZkWebView() override;

    void load(const QUrl& url);
    void load(const QWebEngineHttpRequest& request);
    void setUrl(const QUrl& url);
    void setPage(QWebEnginePage* page);
    void setViewDataHandler(ZkWebViewDataHandler* handler);
    void registerWebChannelObject(const QString& key, QObject* object);
    void registerScheme(const QString& scheme);
    bool unregisterScheme(const QString& scheme);
    // -1 no opinion, 0 refused (callScheme emitted), 1 accepted.
    int handleUrl(const QUrl& url);
    void setRegisterKestro(bool on) { m_registerKestro = on; }
    bool isRequestRejectedByScheme() const;
    // Registers the view's own bridge again after closing the view took it
    // from the channel; another object registered meanwhile stays.
    void restoreBridge();
    void hideLoadingView() { m_loadingOff = true; }
    void hideLoadFailView();
    void resizeLoadView();

    // Whether `url` is a page of the service's own hosts.
    static bool isServicePage(const QUrl& url);
    // Deletes the pages of every view still alive: the engine's profile must
    // not outlive them at exit, while windows are never deleted.
    static void releaseAllPages();
    // At the application object's end: those pages, and the views still
    // alive, which hold the engine's own default pages once theirs went
    // (fault mended: the same crash at exit).
    static void releaseAtExit();

    LoadingView* loadingView() const { return m_loadingView; }
    WebLoadFailView* loadFailView() const { return m_failView; }
    QMenu* developerMenu() const { return m_menu; }
    QStringList registeredSchemes() const { return m_schemes; }
    int rendererReloads() const { return m_rendererReloads; }

signals:
    void callScheme(const QUrl& url, const QString& scheme);
    void sigLoadFinished(bool flag);
    void sigLoadStarted();
    void sigLoadFailedRefresh();
    void sigOnMessage(const QString& msg);

public slots:
    QString getApiGatewayParams();
    void noticeCenter(const QString& msg);
    void PrintLog(const QString& msg);

protected:
    // Makes `bridge` the object that stands for this view as "qtBridge" (a
    // subclass's bridge with its own calls); the view's previous one goes.
    void setViewBridge(ZkWebViewBridge* bridge);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void zkLoadFinished(bool flag);
    void zkLoadStarted();
    void zkFailReLoad();

private:
    void _deregisterObject(QObject* object);
    void _beginLoad(const QUrl& url, bool hideFailView);
    void _onRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void _showFailView();
    void _openDevTools();
    // Puts the channel objects on the current page.
    void _publish();
    bool _pageIsService() const;

    QStringList m_schemes;
    QMenu* m_menu = nullptr;
    bool m_registerKestro = false;
    bool m_loadingOff = false;
    bool m_loadPending = false;
    QString m_urlText;
    LoadingView* m_loadingView = nullptr;
    WebLoadFailView* m_failView = nullptr;
    // What the view's pages reach through their web channel, by name.
    QHash<QString, QPointer<QObject>> m_channelObjects;
    ZkWebViewBridge* m_bridge = nullptr;
    ZkWebViewDataHandler* m_dataHandler = nullptr;
    int m_rendererReloads = 0;
    QWebEngineView* m_devTools = nullptr;
};
