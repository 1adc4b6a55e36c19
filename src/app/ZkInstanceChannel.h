#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

// The local socket on which the running client receives the launch text of a
// later start. Only peers of the same user are heard; a message is one short
// text, so size, connection time and the number of open connections are capped
// to keep a flood from growing the client or starving its event loop.
class ZkInstanceChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 8;
    static constexpr int kConnectionTimeoutMs = 5000;

    explicit ZkInstanceChannel(const QString& socketPath, QObject* parent = nullptr);
    ~ZkInstanceChannel() override;

    // Starts listening; a stale socket of that path is removed first (the
    // caller holds the instance lock). Keeps listening from then on.
    bool listen();
    bool isListening() const;
    int openConnections() const { return _openConnections; }

    // Delivers one text to the channel at `socketPath` and waits for its receipt.
    static bool send(const QString& socketPath, const QString& message, int timeoutMs);

signals:
    void sigMessageReceived(const QString& message);

private:
    void _onNewConnection();
    void _accept(QLocalSocket* socket);
    void _read(QLocalSocket* socket);
    void _ensureListening();

    QString _socketPath;
    QLocalServer* _server = nullptr;
    QTimer* _listenWatch = nullptr;
    int _openConnections = 0;
};
