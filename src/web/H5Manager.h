#pragma once

#include <QObject>
#include <QPointer>

class H5LoadWidget;
class livePlayerWideget;

// The process-wide page manager: it installs the handler of the in-page
// schemes on the default web profile, passes the requests on as its signals,
// opens download links in the browser and shows the preview window. The shell
// starts it at start-up and closes it after the event loop.
class H5Manager : public QObject
{
    Q_OBJECT

public:
    static H5Manager* getInstance();
    ~H5Manager() override;

    void init();
    // Tears the manager's windows down; call while the application object exists.
    void close();
    void closeLive();


signals:
    void sigMeetingStart(const QString& callNumber, const QString& scheduledMeetingId);
    void sigCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);
    void sigFileDownloadUrl(const QString& url);
    void sigThirdLogin(const QString& url);
    void sigLiveStart(const QString& url);
    void sigLiveCompereStart(const QString& url);
    void sigLivePlayback(const QString& url);
    void sigNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();

public slots:
    void onVideoPreview(const QString& url);

private slots:
    void onMeetingStart(const QString& callNumber, const QString& scheduledMeetingId);
    void onCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);
    void onFileDownloadUrl(const QString& url);
    void onThirdLogin(const QString& url);
    void onLiveStart(const QString& url);
    void onLiveCompereStart(const QString& url);
    void onLivePlayback(const QString& url);
    void onNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage);
    void onAnnouncementWebHeight(int height);
    void onOpenNotificationCenter();

private:
    H5Manager() = default;

    // The start-up sequence and every web view call init(); the first call counts.
    bool _initialised = false;
    QPointer<H5LoadWidget> m_loadWidget;
    QPointer<livePlayerWideget> m_livePlayer;
};
