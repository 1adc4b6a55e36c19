#pragma once

#include <QObject>

// The bridge to the calendar add-in, one for the process. The add-in's link
// and hidden page are not built yet; the home window already listens for
// the add-in's start request.
class ZkOutLookService : public QObject
{
    Q_OBJECT

public:
    static ZkOutLookService* getInstance();

    void loadWeb();

signals:
    // The add-in asks to start a meeting.
    void startMeeting();

private:
    ZkOutLookService() = default;
};
