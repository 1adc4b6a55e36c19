#include "app/ZkInstanceChannel.h"

#include "app/ZkUserRuntime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace {
// A message is its UTF-8 length (4 bytes, big-endian) and the UTF-8 bytes; the
// receiver answers with one byte.
constexpr char kChannelAck = 'k';
constexpr int kChannelHeaderBytes = 4;
// Qt closes a listener when accepting fails (out of descriptors): look again soon.
constexpr int kListenWatchMs = 1000;
const char* const kExpectedProperty = "zkExpectedBytes";

int remainingMs(const QElapsedTimer& timer, int timeoutMs)
{
    return qMax(0, timeoutMs - int(timer.elapsed()));
}
} // namespace

ZkInstanceChannel::ZkInstanceChannel(const QString& socketPath, QObject* parent)
    : QObject(parent), _socketPath(socketPath)
{
}

ZkInstanceChannel::~ZkInstanceChannel() = default;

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
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    _server->setMaxPendingConnections(kMaxConnections);
    connect(_server, &QLocalServer::newConnection, this, &ZkInstanceChannel::_onNewConnection);
    // The caller holds the instance lock, so a socket of that path is left over.
    QLocalServer::removeServer(_socketPath);
    if (!_server->listen(_socketPath)) {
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

void ZkInstanceChannel::_onNewConnection()
{
    while (QLocalSocket* socket = _server->nextPendingConnection())
        _accept(socket);
    _ensureListening();
}

void ZkInstanceChannel::_accept(QLocalSocket* socket)
{
    if (_openConnections >= kMaxConnections || !ZkUserRuntime::isOwnPeer(socket->socketDescriptor())) {
        if (_openConnections < kMaxConnections)
            qWarning("single instance: refused a peer of another user");
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++_openConnections;
    connect(socket, &QObject::destroyed, this, [this] { --_openConnections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Never buffer more than one whole message.
    socket->setReadBufferSize(kChannelHeaderBytes + kMaxMessageBytes);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _read(socket); });
    QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    _read(socket);
}

void ZkInstanceChannel::_read(QLocalSocket* socket)
{
    QVariant expected = socket->property(kExpectedProperty);
    if (!expected.isValid()) {
        if (socket->bytesAvailable() < kChannelHeaderBytes)
            return;
        uchar header[kChannelHeaderBytes];
        socket->read(reinterpret_cast<char*>(header), kChannelHeaderBytes);
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > quint32(kMaxMessageBytes)) {
            qWarning("single instance: refused a message of %u bytes", length);
            socket->abort();
            socket->deleteLater();
            return;
        }
        expected = int(length);
        socket->setProperty(kExpectedProperty, expected);
    }
    // Only the count is looked at until the whole message is there.
    if (socket->bytesAvailable() < expected.toInt())
        return;
    const QString message = QString::fromUtf8(socket->read(expected.toInt()));
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(&kChannelAck, 1);
    socket->disconnectFromServer();
    emit sigMessageReceived(message);
}

bool ZkInstanceChannel::send(const QString& socketPath, const QString& message, int timeoutMs)
{
    const QByteArray text = message.toUtf8();
    if (text.size() > kMaxMessageBytes || !ZkUserRuntime::isOwnPath(socketPath))
        return false;
    QElapsedTimer timer;
    timer.start();
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!ZkUserRuntime::isOwnPeer(socket.socketDescriptor())) {
        qWarning("single instance: %s is served by another user", qPrintable(socketPath));
        return false;
    }
    uchar header[kChannelHeaderBytes];
    qToBigEndian<quint32>(quint32(text.size()), header);
    socket.write(reinterpret_cast<const char*>(header), kChannelHeaderBytes);
    socket.write(text);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(timer, timeoutMs)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMs(timer, timeoutMs)))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kChannelAck;
}
