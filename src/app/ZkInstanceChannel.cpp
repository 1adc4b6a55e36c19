#include "app/ZkInstanceChannel.h"

#include "app/UILog.h"
#include "app/ZkLaunchTextMask.h"
#include "app/ZkSocketAddress.h"
#include "app/ZkUserRuntime.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <sys/ioctl.h>

namespace {
// A message is its UTF-8 length (4 bytes, big-endian) and the UTF-8 bytes; the
// receiver answers with one byte: taken, or refused for what it says.
constexpr char kChannelAck = 'k';
constexpr char kChannelRefusal = 'n';
constexpr int kChannelHeaderBytes = 4;
// Qt closes a listener when accepting fails (out of descriptors): look again soon.
constexpr int kListenWatchMs = 1000;
// A refused message is logged only this far.
constexpr int kLoggedMessageChars = 80;
// Pauses between a sender's attempts while the channel is busy.
constexpr int kFirstRetryPauseMs = 50;
constexpr int kLongestRetryPauseMs = 400;
const char* const kExpectedProperty = "zkExpectedBytes";

int remainingMs(const QElapsedTimer& timer, int timeoutMs)
{
    return qMax(0, timeoutMs - int(timer.elapsed()));
}

QString shortened(const QString& text)
{
    if (text.size() <= kLoggedMessageChars)
        return text;
    return text.left(kLoggedMessageChars) + QStringLiteral("… (%1 characters)").arg(text.size());
}
} // namespace

ZkInstanceChannel::ZkInstanceChannel(const QString& socketPath, QObject* parent)
    : QObject(parent), _socketPath(socketPath)
{
    _clock.start();
    _idleWatch = new QTimer(this);
    _idleWatch->setSingleShot(true);
    _idleWatch->setInterval(kIdleMs);
    connect(_idleWatch, &QTimer::timeout, this, &ZkInstanceChannel::_takePending);
}

ZkInstanceChannel::~ZkInstanceChannel()
{
    // The server removes its socket through the address, which must still hold its folder.
    delete _server;
}

bool ZkInstanceChannel::isListening() const
{
    return _server && _server->isListening();
}

bool ZkInstanceChannel::listen()
{
    if (!_listenWatch) {
        _listenWatch = new QTimer(this);
        _listenWatch->setInterval(kListenWatchMs);
        connect(_listenWatch, &QTimer::timeout, this, &ZkInstanceChannel::_ensureListening);
        _listenWatch->start();
    }
    delete _server;
    _server = nullptr;
    _address.reset(new ZkSocketAddress(_socketPath));
    const QString address = _address->address();
    if (address.isEmpty()) {
        qWarning("single instance: no address for %s", qPrintable(_socketPath));
        return false;
    }
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections beyond those being read wait here and then in the kernel's queue.
    _server->setMaxPendingConnections(kMaxConnections);
    connect(_server, &QLocalServer::newConnection, this, &ZkInstanceChannel::_takePending);
    // The caller holds the instance lock, so a socket of that path is left over.
    QLocalServer::removeServer(address);
    if (!_server->listen(address)) {
        qWarning("single instance: cannot listen on %s: %s", qPrintable(_socketPath),
                 qPrintable(_server->errorString()));
        return false;
    }
    return true;
}

void ZkInstanceChannel::_ensureListening()
{
    if (_server && !_server->isListening()) {
        qWarning("single instance: the listener closed, listening again");
        listen();
    }
}

void ZkInstanceChannel::_takePending()
{
    if (!_server)
        return;
    while (_server->hasPendingConnections()) {
        if (!_makeRoom()) {
            // Every place holds a sender that is sending: look again once one may have gone quiet.
            if (!_idleWatch->isActive())
                _idleWatch->start();
            break;
        }
        QLocalSocket* socket = _server->nextPendingConnection();
        if (!socket)
            break;
        _accept(socket);
    }
    _ensureListening();
}

bool ZkInstanceChannel::_makeRoom()
{
    if (int(_open.size()) < kMaxConnections)
        return true;
    // A connection that never sent a byte goes first, the oldest of them;
    // else the one silent longest, once it has been silent a while. A start
    // sends as soon as it is connected, so the newest are spared.
    const qint64 now = _clock.elapsed();
    QLocalSocket* victim = nullptr;
    qint64 quietSince = now - kIdleMs + 1;
    for (OpenConnection& connection : _open) {
        // Bytes the event loop has not read yet count as heard.
        int waiting = 0;
        if (::ioctl(int(connection.socket->socketDescriptor()), FIONREAD, &waiting) == 0 && waiting > 0) {
            connection.heard = true;
            connection.heardAtMs = now;
        }
        if (!connection.heard) {
            victim = connection.socket;
            break;
        }
        if (connection.heardAtMs < quietSince) {
            victim = connection.socket;
            quietSince = connection.heardAtMs;
        }
    }
    if (!victim)
        return false;
    _drop(victim);
    return true;
}

void ZkInstanceChannel::_accept(QLocalSocket* socket)
{
    if (!ZkUserRuntime::isOwnPeer(socket->socketDescriptor())) {
        qWarning("single instance: refused a peer of another user");
        socket->abort();
        socket->deleteLater();
        return;
    }
    _open.push_back({socket, _clock.elapsed(), false});
    connect(socket, &QObject::destroyed, this, [this, socket] { _release(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Never buffer more than one whole message.
    socket->setReadBufferSize(kChannelHeaderBytes + kMaxMessageBytes);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _read(socket); });
    // A sender that is not done in time gives its place to the next.
    QTimer::singleShot(kMessageTimeoutMs, socket, [this, socket] { _drop(socket); });
    _read(socket);
}

void ZkInstanceChannel::_release(QLocalSocket* socket)
{
    const auto it = std::find_if(_open.begin(), _open.end(),
                                 [socket](const OpenConnection& connection) { return connection.socket == socket; });
    if (it == _open.end())
        return;
    _open.erase(it);
    // A place is free: the next waiting connection gets it.
    QMetaObject::invokeMethod(this, &ZkInstanceChannel::_takePending, Qt::QueuedConnection);
}

void ZkInstanceChannel::_drop(QLocalSocket* socket)
{
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    _release(socket);
    socket->abort();
    socket->deleteLater();
}

void ZkInstanceChannel::_read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > 0) {
        for (OpenConnection& connection : _open) {
            if (connection.socket == socket) {
                connection.heard = true;
                connection.heardAtMs = _clock.elapsed();
            }
        }
    }
    QVariant expected = socket->property(kExpectedProperty);
    if (!expected.isValid()) {
        if (socket->bytesAvailable() < kChannelHeaderBytes)
            return;
        uchar header[kChannelHeaderBytes];
        socket->read(reinterpret_cast<char*>(header), kChannelHeaderBytes);
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > quint32(kMaxMessageBytes)) {
            qWarning("single instance: refused a message of %u bytes", length);
            _drop(socket);
            return;
        }
        expected = int(length);
        socket->setProperty(kExpectedProperty, expected);
    }
    // Only the count is looked at until the whole message is there.
    if (socket->bytesAvailable() < expected.toInt())
        return;
    const QString message = QString::fromUtf8(socket->read(expected.toInt()));
    const bool taken = !_filter || _filter(message);
    UILogImpl("UI", 2, taken ? "single instance: %s took a message: %s"
                             : "single instance: %s dropped a message that is no launch text: %s",
              __func__, qUtf8Printable(shortened(ZkLaunchTextMask::mask(message))));
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    _release(socket);
    socket->write(taken ? &kChannelAck : &kChannelRefusal, 1);
    socket->disconnectFromServer();
    if (taken)
        emit sigMessageReceived(message);
}

bool ZkInstanceChannel::send(const QString& socketPath, const QString& message, int timeoutMs)
{
    const QByteArray text = message.toUtf8();
    if (text.size() > kMaxMessageBytes)
        return false;
    QElapsedTimer timer;
    timer.start();
    for (int pause = kFirstRetryPauseMs;; pause = qMin(2 * pause, kLongestRetryPauseMs)) {
        switch (_sendOnce(socketPath, text, remainingMs(timer, timeoutMs))) {
        case Attempt::Delivered:
            return true;
        case Attempt::Refused:
            return false;
        case Attempt::Retry:
            break;
        }
        if (remainingMs(timer, timeoutMs) <= pause)
            return false;
        QThread::msleep(static_cast<unsigned long>(pause));
    }
}

ZkInstanceChannel::Attempt ZkInstanceChannel::_sendOnce(const QString& socketPath, const QByteArray& text,
                                                        int timeoutMs)
{
    // Checked on every attempt: the socket is made anew when the client listens again.
    if (!ZkUserRuntime::isOwnPath(socketPath))
        return QFileInfo::exists(socketPath) ? Attempt::Refused : Attempt::Retry;
    const ZkSocketAddress address(socketPath);
    if (address.address().isEmpty())
        return Attempt::Refused;
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    socket.connectToServer(address.address());
    if (!socket.waitForConnected(timeoutMs))
        return Attempt::Retry;
    if (!ZkUserRuntime::isOwnPeer(socket.socketDescriptor())) {
        qWarning("single instance: %s is served by another user", qPrintable(socketPath));
        return Attempt::Refused;
    }
    uchar header[kChannelHeaderBytes];
    qToBigEndian<quint32>(quint32(text.size()), header);
    socket.write(reinterpret_cast<const char*>(header), kChannelHeaderBytes);
    socket.write(text);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(timer, timeoutMs)))
            return Attempt::Retry;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMs(timer, timeoutMs)))
            return Attempt::Retry;
    }
    char answer = 0;
    if (socket.read(&answer, 1) != 1)
        return Attempt::Retry;
    return answer == kChannelAck ? Attempt::Delivered : Attempt::Refused;
}
