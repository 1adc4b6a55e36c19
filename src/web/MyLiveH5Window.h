#pragma once

#include "ui/framework/BaseFramelessWidget.h"

class ZkWebView;

namespace Ui {
class MyLiveH5Window;
}

// The window of one broadcast's management and live-chat pages. It passes on
// the live start and host control that its pages ask for, the live-chat
// address they reach, and the end of the live when the user closes it.
class MyLiveH5Window : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit MyLiveH5Window(QWidget* parent = nullptr);
    ~MyLiveH5Window() override;

    void loadUrl(QString url);
    void setTitle(const QString& title);
    ZkWebView* webView() const { return m_webView; }
    Ui::MyLiveH5Window* form() const { return ui; }

signals:
    void sigEnterMyLiveMeeting(QString url);
    void sigSetLiveManagerUrl(QString url);
    void sigSetLiveEnd();
    void sigMyLiveOpenMeetingControl(const QString& url);

public slots:
    void onEnterMyLiveMeeting(QString requestUrl);
    void onSetLiveManagerUrl(QString requestUrl);
    void onMyLiveOpenMeetingControl(const QString& requestUrl);

private slots:
    void onMaxOrNormal();

private:
    Ui::MyLiveH5Window* ui = nullptr;
    ZkWebView* m_webView = nullptr;
};
