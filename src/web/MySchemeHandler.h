#pragma once

#include <QObject>
#include <QUrl>

// The profile-wide handler of the in-page schemes: the engine fails each
// request, so the page stays where it is, and hands it over here to be read
// into the signals below.
// Requests that no page of the service's own hosts started are only logged.
class MySchemeHandler : public QObject
{
    Q_OBJECT

public:
    explicit MySchemeHandler(QObject* parent = nullptr);

    // A request the engine has already failed, with the page address that started it.
    void requestStarted(const QUrl& url, const QUrl& initiator);

signals:
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
    void sigFileDownloadUrl(QString url);
    void sigVideoPreview(const QString& url);
    void sigThirdLogin(const QString& url);
    void sigLiveStart(const QString& url);
    void sigLiveCompereStart(const QString& url);
    void sigLivePlayback(const QString& url);
    void sigNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();
};
