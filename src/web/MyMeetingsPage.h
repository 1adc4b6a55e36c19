#pragma once

#include "ui/framework/BasePagerWidget.h"

class QGridLayout;
class ZkWebView;

// The home window's my-meetings page: the service's meeting list in a web
// view. Its call and host links come back as a start or a host request.
class MyMeetingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit MyMeetingsPage(QWidget* parent = nullptr);

    void reloadPage();
    // A link the meeting list handed over.
    void onOpenMyLiveH5Window(QString link);
    void onPagerStateChanged(bool active) override;

    ZkWebView* webView() const { return m_webView; }
    QString pageUrl() const { return m_pageUrl; }
    bool linkHandled() const { return m_linkHandled; }

signals:
    void sigMeetingStart(const QString& callNumber, const QString& scheduledMeetingId,
                         const QString& meetingStartTime);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString getMeetingUrl() const;
    void _onLoadFinished(bool ok);

    QGridLayout* m_layout = nullptr;
    QString m_pageUrl;
    ZkWebView* m_webView = nullptr;
    bool m_linkHandled = false;
};
