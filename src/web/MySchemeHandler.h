/*
 * Turns one in-page scheme request into typed signals. requestStarted fails the job before it
 * emits, so receivers have no job to answer, and it tests each field on its own, so one request
 * can raise several signals.
 */
#pragma once

#include <QWebEngineUrlSchemeHandler>

// The profile-wide handler of the in-page schemes: reads each request into
// the signals below.
class MySchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    explicit MySchemeHandler(QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

signals:
    void sigMeetingStart(QString callNumber, QString scheduledMeetingId);
    void sigCompereStart(QString scheduledMeetingId, QString meetingNum, QString name);
    void sigFileDownloadUrl(QString url);
    void sigVideoPreview(const QString& url);
    // Also raised when the requesting page is not the service's, so the receiver has to check its
    // own state.
    void sigThirdLogin(const QString& url);
    void sigLiveStart(const QString& url);
    void sigLiveCompereStart(const QString& url);
    void sigLivePlayback(const QString& url);
    void sigNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();
};
