#pragma once

#include <QObject>
#include <QPointer>

class MeetingStateWidget;
class ZkWebView;

// The "qtBridge" object of the call-centre page: passes the page's calls on
// to the state pages only while the view shows a page of the service's own
// hosts, so that a page reached by navigation cannot drive the window.
class CallCenterBridge : public QObject
{
    Q_OBJECT

public:
    CallCenterBridge(MeetingStateWidget* pages, ZkWebView* view);

public slots:
    void showLoading();
    void hideLoading();
    void showWebview();
    void hideWebview();
    void destroy();
    void webLog(const QString& log);

private:
    bool _fromServicePage() const;
    void _pass(void (MeetingStateWidget::*slot)());

    MeetingStateWidget* m_pages;
    QPointer<ZkWebView> m_view;
};
