#pragma once

#include <QObject>

class MeetingStateWidget;

// The "qtBridge" object of the call-centre page: the page's six calls, passed
// on to the state pages, and nothing else of theirs.
class CallCenterBridge : public QObject
{
    Q_OBJECT

public:
    explicit CallCenterBridge(MeetingStateWidget* pages);

public slots:
    void showLoading();
    void hideLoading();
    void showWebview();
    void hideWebview();
    void destroy();
    void webLog(const QString& log);

private:
    MeetingStateWidget* m_pages;
};
