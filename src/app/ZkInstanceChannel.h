#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QTimer;
class ZkSocketAddress;

// The local socket on which the running client receives the launch text of a
// later start. Only peers of the same user are heard; a message is one short
// text, so its size, the time to send it and the number of connections read at
// once are capped, and further connections wait their turn: neither a flood
// nor slow senders grow the client, starve its event loop or shut out a start.
class ZkInstanceChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 8;
    // From the moment a connection is taken up to its whole message.
    static constexpr int kMessageTimeoutMs = 1000;

    explicit ZkInstanceChannel(const QString& socketPath, QObject* parent = nullptr);
    ~ZkInstanceChannel() override;

    // Messages the filter refuses are logged (shortened) and dropped, unanswered.
    using MessageFilter = std::function<bool(const QString& message)>;
    void setMessageFilter(MessageFilter filter) { _filter = std::move(filter); }

    // Starts listening; a stale socket of that path is removed first (the
    // caller holds the instance lock). Keeps listening from then on.
    bool listen();
    bool isListening() const;
    int openConnections() const { return _openConnections; }

    // Delivers one text to the channel at `socketPath` and waits for its
    // receipt, trying again while time is left (the channel may be busy).
    static bool send(const QString& socketPath, const QString& message, int timeoutMs);

signals:
    void sigMessageReceived(const QString& message);

private:
    enum class Attempt { Delivered, Retry, Refused };
    static Attempt _sendOnce(const QString& socketPath, const QByteArray& text, int timeoutMs);

    void _takePending();
    void _accept(QLocalSocket* socket);
    void _read(QLocalSocket* socket);
    void _drop(QLocalSocket* socket);
    void _ensureListening();

    QString _socketPath;
    QScopedPointer<ZkSocketAddress> _address;
    QLocalServer* _server = nullptr;
    QTimer* _listenWatch = nullptr;
    int _openConnections = 0;
    MessageFilter _filter;
};
