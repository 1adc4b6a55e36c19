#pragma once

#include "web/ZkAddInRequestReader.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;
class QTimer;

// The calendar add-in's local link: a TCP server on 127.0.0.1 serving one
// add-in at a time, heard only from this user, each request one JSON object.
class ZkTcpHelper : public QObject
{
    Q_OBJECT

public:
    enum EpType
    {
        Client = 0,
        Server = 1,
    };
    Q_ENUM(EpType)
    enum State
    {
        Succeeded = 0,
        Failed = 1,
        Disconnected = 2,
    };
    Q_ENUM(State)

    explicit ZkTcpHelper(QObject* parent);
    ~ZkTcpHelper() override;

    // Listens on the port, trying again after a pause while it is taken;
    // stateChanged(Server, …) tells how it ended.
    void listenLocalhost(int port);
    void sendMsg(const QString& msg);
    // Writes the bytes to the add-in as they are.
    void sendDataMsg(const QByteArray& data);
    void stop();

    bool isListening() const;
    quint16 serverPort() const;
    // The pause between listen attempts; tests shorten it.
    void setRetryPauseMs(int pauseMs) { m_retryPauseMs = pauseMs; }

    // What may wait to be written to one add-in: a link that stops reading
    // its answers is dropped rather than grow the client without end.
    static constexpr qint64 kMaxUnsent = 1024 * 1024;

signals:
    void stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, const QString& error = QString());
    void recvMsg(const QString& msg);

private slots:
    void newConnection();
    void readyRead();
    void clientDisconnected();

private:
    bool listen(int port);
    void _retryListen();
    void _logRefusedListen(int port);
    void _logRefusedPeer(quint16 peerPort);
    // `discard` throws away answers not yet written instead of flushing them.
    void _dropClient(bool discard = false);

    static constexpr int kListenRetries = 3;
    static constexpr qint64 kLoggedRefusals = 5;

    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    ZkAddInRequestReader m_reader;
    QTimer* m_retryTimer = nullptr;
    int m_listenRetries = 0;
    int m_port = 0;
    int m_retryPauseMs = 1000;
    qint64 m_refusedPeers = 0;
};
