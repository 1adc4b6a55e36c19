#pragma once

#include "web/ZkTcpHelper.h"

#include <QObject>
#include <QString>

class QWebEngineView;

// The bridge to the calendar add-in, one for the process. The add-in asks
// over a local link (ZkTcpHelper) to create, cancel or share a meeting, which
// a hidden page of the service (the meeting list in add-in mode) carries out
// and answers through "qtBridge"; a start request brings the home window
// forward. One request is kept at a time: a newer one replaces it.
class ZkOutLookService : public QObject
{
    Q_OBJECT

public:
    static const QString GetShareInfo;
    static const QString CreateMeeting;
    static const QString StartMeeting;
    static const QString CancelMeeting;
    static const QString WithOutLogin;
    static const QString H5LoadCompleted;

    struct Msg
    {
        QString messageId;
        QString type;
        QString subtype;
        QString data;
        QString rawText;
    };

    static ZkOutLookService* getInstance();

    void loadWeb();
    void recvMsg(const QString& text);
    void sendWebResult(const QString& result);
    void getShareInfo();
    void createSchedule(const QString& data);
    void cancelSchedule(const QString& data);

    // Stops listening and drops the hidden page while the application object
    // and the web engine still exist.
    void shutdown();

signals:
    void startMeeting();
    void scheduleMeeting();
    void needLogin();

public slots:
    void ScheduleMeetingResult(const QString& str);
    void stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, const QString& error = "");

private:
    ZkOutLookService();

    void initWeb();
    void _loadPage();

    ZkTcpHelper* tcpHelper = nullptr;
    Msg request;
    bool handled = false;
    QWebEngineView* view = nullptr;
};
