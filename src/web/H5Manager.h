#pragma once

#include <QObject>

// Owner of the standalone web windows and of the web pages' scheme handler.
// main initialises it before the first window and closes it after the event loop.
class H5Manager : public QObject
{
    Q_OBJECT

public:
    static H5Manager* getInstance();

    void init();
    void close();

    bool isInitialised() const { return _initialised; }

signals:
    // An embedded page starts a meeting, or opens the host console of one.
    void sigMeetingStart(const QString& callNumber, const QString& scheduledMeetingId);
    void sigCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);
    void sigAnnouncementWebHeight(int height);
    void sigOpenNotificationCenter();

private:
    H5Manager() = default;

    bool _initialised = false;
};
