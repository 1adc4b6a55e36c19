#include "app/QtSingleApplication.h"

#include "app/ZkInstanceChannel.h"
#include "app/ZkUserRuntime.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QWidget>

#include <unistd.h>

namespace {
QString channelNameFor(const QString& appId)
{
    const QByteArray home = QDir::homePath().toUtf8();
    const QString homeKey =
        QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("%1-%2-%3").arg(appId).arg(::getuid()).arg(homeKey);
}

// A file of that name that another user owns is not ours to trust: take it away.
// False when it stays.
bool removeForeign(const QString& path)
{
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    if (ZkUserRuntime::isOwnPath(path))
        return true;
    qWarning("single instance: %s belongs to another user", qPrintable(path));
    return QFile::remove(path);
}
} // namespace

QtSingleApplication::QtSingleApplication(const QString& appId, int& argc, char** argv)
    : QApplication(argc, argv), _id(appId)
{
    _socketPath = channelPath(appId);
    if (_socketPath.isEmpty()) {
        qWarning("single instance: no private runtime folder, running alone");
        return;
    }
    const QString lockPath = _socketPath + QStringLiteral(".lock");
    if (!removeForeign(lockPath) || !removeForeign(_socketPath)) {
        _socketPath.clear();
        return;
    }
    _lock = new QLockFile(lockPath);
    // A lock left by a crashed process is taken over at once (its PID is gone).
    _lock->setStaleLockTime(0);
}

QString QtSingleApplication::channelPath(const QString& appId)
{
    const QString name = channelNameFor(appId);
    const QString folder = ZkUserRuntime::folder(QFile::encodeName(name).size());
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QtSingleApplication::~QtSingleApplication()
{
    delete _channel;
    delete _lock;
}

bool QtSingleApplication::isRunning()
{
    if (_primary)
        return false;
    // Without a usable lock this process runs on its own.
    if (_lock && !_lock->tryLock(0))
        return true;
    _primary = true;
    _startListening();
    return false;
}

void QtSingleApplication::_startListening()
{
    if (_socketPath.isEmpty())
        return;
    _channel = new ZkInstanceChannel(_socketPath);
    connect(_channel, &ZkInstanceChannel::sigMessageReceived, this, &QtSingleApplication::messageReceived);
    _channel->listen();
}

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (!isRunning())
        return false;
    return ZkInstanceChannel::send(_socketPath, message, timeoutMs);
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
