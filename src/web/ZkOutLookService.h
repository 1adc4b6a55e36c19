#pragma once

#include "web/ZkTcpHelper.h"

#include <QObject>
#include <QQueue>
#include <QString>

class ZkWebEnginePage;

// The bridge to the calendar add-in, one for the process. The add-in asks
// over a local link (ZkTcpHelper) to create, cancel or share a meeting, which
// a hidden page of the service (the meeting list in add-in mode) carries out
// and answers through "qtBridge"; a start request brings the home window
// forward. Requests are served one at a time, in the order they came, so
// each answer carries its own request's id.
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

    // One stored request of the add-in.
    struct Msg
    {
        QString messageId;
        QString type;
        QString subtype;
        QString data;
        QString rawText;
        // The action was run in the page (or, for a start, carried out).
        bool handled = false;
    };

    static ZkOutLookService* getInstance();

    // Carries out a waiting start request, then reloads the hidden page.
    void loadWeb();
    void recvMsg(const QString& text);
    void sendWebResult(const QString& result);
    void getShareInfo();
    void createSchedule(const QString& data);
    void cancelSchedule(const QString& data);

    // Stops listening and drops the hidden page; runs when the application
    // is about to quit, while the web engine still exists.
    void shutdown();

    ZkTcpHelper* tcpHelper() const { return m_tcpHelper; }
    ZkWebEnginePage* page() const { return m_page; }
    int pendingRequests() const { return m_requests.size(); }

    // The add-in's fixed local port.
    static constexpr int kPort = 10001;
    // Requests kept while nobody is signed in or the page is busy.
    static constexpr int kMaxQueued = 16;

signals:
    void startMeeting();
    void scheduleMeeting();
    void needLogin();

public slots:
    // From the hidden page: "H5LoadCompleted" when it is ready, else its
    // answer to the request in hand.
    void ScheduleMeetingResult(const QString& str);
    void stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, const QString& error = QString());

private:
    ZkOutLookService();

    void initWeb();
    void _loadPage();
    bool _signedIn() const;
    void _processNext();
    void _runAction();
    void _runScript(const QString& script, const char* logFormat);

    ZkTcpHelper* m_tcpHelper = nullptr;
    ZkWebEnginePage* m_page = nullptr;
    QQueue<Msg> m_requests;
    // The readiness probe or the page's answer is awaited for the first request.
    bool m_busy = false;
    bool m_shutDown = false;
};
