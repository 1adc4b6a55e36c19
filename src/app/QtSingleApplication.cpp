#include "app/QtSingleApplication.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <unistd.h>

namespace {
// A message is a length-prefixed UTF-8 text; the receiver answers with one byte.
constexpr char kAck = 'k';

QString socketNameFor(const QString& appId)
{
    const QByteArray home = QDir::homePath().toUtf8();
    const QString homeKey =
        QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("%1-%2-%3").arg(appId).arg(::getuid()).arg(homeKey);
}
} // namespace

QtSingleApplication::QtSingleApplication(const QString& appId, int& argc, char** argv)
    : QApplication(argc, argv), _id(appId), _socketName(socketNameFor(appId))
{
    _lock = new QLockFile(QDir::temp().filePath(_socketName + QStringLiteral(".lock")));
    // A lock left by a crashed process is taken over at once (its PID is gone).
    _lock->setStaleLockTime(0);
}

QtSingleApplication::~QtSingleApplication()
{
    delete _server;
    delete _lock;
}

bool QtSingleApplication::isRunning()
{
    if (_primary)
        return false;
    if (!_lock->tryLock(0))
        return true;
    _primary = true;
    _startListening();
    return false;
}

void QtSingleApplication::_startListening()
{
    // We hold the lock, so any socket of that name belongs to a dead process.
    QLocalServer::removeServer(_socketName);
    _server = new QLocalServer();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(_socketName)) {
        qWarning("single instance: cannot listen on %s: %s", qPrintable(_socketName),
                 qPrintable(_server->errorString()));
        return;
    }
    connect(_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QDataStream in(socket);
                in.startTransaction();
                QString message;
                in >> message;
                if (!in.commitTransaction())
                    return; // wait for the rest of the message
                socket->write(&kAck, 1);
                socket->flush();
                emit messageReceived(message);
            });
        }
    });
}

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (!isRunning())
        return false;
    QLocalSocket socket;
    socket.connectToServer(_socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << message;
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kAck;
}

void QtSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    _activationWindow = window;
    if (activateOnMessage && !_activationConnected) {
        _activationConnected = true;
        connect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow);
    }
}

void QtSingleApplication::activateWindow()
{
    if (!_activationWindow)
        return;
    if (_activationWindow->isHidden())
        _activationWindow->showNormal();
    else
        _activationWindow->setWindowState(_activationWindow->windowState() & ~Qt::WindowMinimized);
    _activationWindow->raise();
    _activationWindow->activateWindow();
}
