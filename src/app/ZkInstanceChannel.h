#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QScopedPointer>
#include <QString>

#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;
class ZkSocketAddress;

// The local socket on which the running client receives the launch text of a
// later start. Only peers of the same user are heard; a message is one short
// text, so its size, the time to send it (from the connection's accept) and
// the number of connections read at once are capped. Connections are taken
// up as they come; when too many are open, the one that has been silent the
// longest gives its place: neither a flood nor stalled or slow senders grow
// the client, starve its event loop or delay a start that sends at once.
class ZkInstanceChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 8;
    // From the moment a connection is taken up to its whole message.
    static constexpr int kMessageTimeoutMs = 1000;
    // A connection silent this long may give its place to a newer one.
    static constexpr int kIdleMs = 200;

    explicit ZkInstanceChannel(const QString& socketPath, QObject* parent = nullptr);
    ~ZkInstanceChannel() override;

    // Messages the filter refuses are logged (shortened) and dropped, unanswered.
    using MessageFilter = std::function<bool(const QString& message)>;
    void setMessageFilter(MessageFilter filter) { _filter = std::move(filter); }

    // Starts listening; a stale socket of that path is removed first (the
    // caller holds the instance lock). Keeps listening from then on.
    bool listen();
    bool isListening() const;
    // Connections taken up whose message is not yet whole.
    int openConnections() const { return int(_open.size()); }

    // Delivers one text to the channel at `socketPath` and waits for its
    // receipt, trying again while time is left (the channel may be busy).
    static bool send(const QString& socketPath, const QString& message, int timeoutMs);

signals:
    void sigMessageReceived(const QString& message);

private:
    enum class Attempt { Delivered, Retry, Refused };
    static Attempt _sendOnce(const QString& socketPath, const QByteArray& text, int timeoutMs);

    void _takePending();
    // Makes room for one more connection; false while every open one is busy.
    bool _makeRoom();
    void _accept(QLocalSocket* socket);
    void _read(QLocalSocket* socket);
    void _drop(QLocalSocket* socket);
    // The connection no longer holds a place (read whole, dropped or gone).
    void _release(QLocalSocket* socket);
    void _ensureListening();

    QString _socketPath;
    QScopedPointer<ZkSocketAddress> _address;
    QLocalServer* _server = nullptr;
    QTimer* _listenWatch = nullptr;
    // Another look at waiting connections once an open one may have gone idle.
    QTimer* _idleWatch = nullptr;
    struct OpenConnection
    {
        QLocalSocket* socket;
        // When a byte last came, or the accept.
        qint64 heardAtMs;
        bool heard;
    };
    // Oldest accept first.
    std::vector<OpenConnection> _open;
    QElapsedTimer _clock;
    MessageFilter _filter;
};
