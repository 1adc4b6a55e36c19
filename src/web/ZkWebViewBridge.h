#pragma once

#include <QObject>

class ZkWebView;

// The "qtBridge" object pages see: the view's bridge calls and signals only.
// Safe form: with the widget itself published, a page could call its slots
// (close, hide, setStyleSheet, ...) and write its properties.
class ZkWebViewBridge : public QObject
{
    Q_OBJECT

public:
    explicit ZkWebViewBridge(ZkWebView* view);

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

private:
    ZkWebView* m_view = nullptr;
};
