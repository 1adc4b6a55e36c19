#include "app/QtSingleApplication.h"

#include "app/ZkInstanceChannel.h"
#include "app/ZkMessageLog.h"
#include "app/ZkUserRuntime.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QWidget>
#include <QWindow>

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
    const QString lock = lockPath(appId);
    if (lock.isEmpty()) {
        _refusal = QStringLiteral("single instance: no private folder for the instance lock; not starting");
        return;
    }
    if (!removeForeign(lock)) {
        _refusal = QStringLiteral("single instance: %1 belongs to another user; not starting").arg(lock);
        return;
    }
    _lock = new QLockFile(lock);
    // A lock left by a crashed process is taken over at once (its PID is gone).
    _lock->setStaleLockTime(0);
    _socketPath = channelPath(appId);
    if (!removeForeign(_socketPath))
        _socketPath.clear();
}

QString QtSingleApplication::channelPath(const QString& appId)
{
    const QString folder = ZkUserRuntime::socketFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(channelNameFor(appId));
}

QString QtSingleApplication::lockPath(const QString& appId)
{
    const QString folder = ZkUserRuntime::privateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(channelNameFor(appId) + QStringLiteral(".lock"));
}

QtSingleApplication::~QtSingleApplication()
{
    delete _channel;
    delete _lock;
}

void QtSingleApplication::setMessageFilter(std::function<bool(const QString&)> filter)
{
    _filter = std::move(filter);
    if (_channel)
        _channel->setMessageFilter(_filter);
}

bool QtSingleApplication::isRunning()
{
    if (_primary)
        return false;
    if (!_lock)
        return true;
    if (!_lock->tryLock(0)) {
        if (_lock->error() != QLockFile::LockFailedError)
            _refusal = QStringLiteral("single instance: cannot take the instance lock; not starting");
        return true;
    }
    _primary = true;
    _startListening();
    return false;
}

void QtSingleApplication::_startListening()
{
    if (_socketPath.isEmpty()) {
        qWarning("single instance: no private folder for the channel, later starts cannot reach this one");
        return;
    }
    _channel = new ZkInstanceChannel(_socketPath);
    _channel->setMessageFilter(_filter);
    connect(_channel, &ZkInstanceChannel::sigMessageReceived, this, &QtSingleApplication::messageReceived);
    _channel->listen();
}

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (!isRunning())
        return false;
    if (_refusal.isEmpty() && _socketPath.isEmpty())
        _refusal = QStringLiteral("single instance: the running client has no private channel; not starting a second one");
    // The channel takes no message over its cap: told here, not taken for a silent client.
    const int bytes = message.toUtf8().size();
    if (_refusal.isEmpty() && bytes > ZkInstanceChannel::kMaxMessageBytes) {
        _refusal = QStringLiteral("single instance: the link is too long (%1 KiB, the running client takes at most "
                                  "%2 KiB); not passed on")
                       .arg((bytes + 1023) / 1024)
                       .arg(ZkInstanceChannel::kMaxMessageBytes / 1024);
    }
    if (_refusal.isEmpty() && !ZkInstanceChannel::send(_socketPath, message, timeoutMs)) {
        _refusal = QStringLiteral("single instance: the running client did not answer within %1 s; not starting a "
                                  "second one")
                       .arg(timeoutMs / 1000);
    }
    if (_refusal.isEmpty())
        return true;
    ZkMessageLog::tellUser(_refusal);
    return false;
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
    const QWindow* native = _activationWindow->windowHandle();
    const bool unseen = !_activationWindow->isHidden() && !_activationWindow->isMinimized() && native &&
                        !native->isExposed();
    if (unseen) {
        // Fault mended: shown as Qt sees it, but the display does not show it
        // (its map was lost, or another desktop holds it): a plain show() asks
        // nothing of the display, and the user who started the client again
        // got no window. A new show maps it where the user is.
        _activationWindow->hide();
        _activationWindow->showNormal();
    } else if (_activationWindow->isHidden()) {
        _activationWindow->showNormal();
    } else {
        _activationWindow->setWindowState(_activationWindow->windowState() & ~Qt::WindowMinimized);
    }
    _activationWindow->raise();
    _activationWindow->activateWindow();
}
