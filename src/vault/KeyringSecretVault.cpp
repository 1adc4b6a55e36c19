/*
 * Runs QtKeychain jobs as blocking calls by spinning a local event loop until the job ends or time
 * runs out. Sealing, opening and forgetting first ask isUsable, then pass a heap job to _run: on
 * true the caller owns the job and reads its error, on false it must not touch the job again. A
 * time-out or backend error sets a process-wide flag that makes later calls return at once.
 */
#include "vault/KeyringSecretVault.h"

#include "app/UILog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <memory>
#include <qt5keychain/keychain.h>

namespace {

const char kMarker[] = "kr:1";
// Long enough for the user to answer an unlock prompt of the keyring.
constexpr int kJobTimeoutMs = 10000;

// One flag for every instance: a failure met under one service name stops vaults of other service
// names too.
bool g_givenUp = false;

bool sessionBusConfigured()
{
    // Without an address libdbus would try to autolaunch a bus of its own.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR at /run/user/1000 this looks for the socket /run/user/1000/bus.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/bus"));
}

bool queryServiceRunning()
{
    // Must come before sessionBus(), which already tries to connect.
    if (!sessionBusConfigured())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd5"}) {
        // A failed D-Bus reply yields false here, so an error counts as "not running".
        if (bus.interface()->isServiceRegistered(QString::fromLatin1(name)).value())
            return true;
    }
    return false;
}

} // namespace

KeyringSecretVault::KeyringSecretVault(const QString& service) : m_service(service) {}

bool KeyringSecretVault::isServiceRunning()
{
    // A keyring that starts later goes unnoticed until the next program start.
    static const bool running = [] {
        const bool found = queryServiceRunning();
        UILogImpl("UI", 2, "%s keyring service running: %d", "KeyringSecretVault", int(found));
        return found;
    }();
    return running;
}

bool KeyringSecretVault::isUsable()
{
    return !g_givenUp && isServiceRunning();
}

bool KeyringSecretVault::owns(const QString& sealed) const
{
    // The marker is the same for every account, so it proves ownership only; the entry itself is
    // found by account.
    return sealed == QLatin1String(kMarker);
}

QString KeyringSecretVault::seal(const QString& account, const QString& secret)
{
    if (!isUsable())
        return QString();
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setTextData(secret);
    if (!_run(job))
        return QString();
    // Taken over only after _run returned true; after a time-out the job frees itself, and owning
    // it here would delete it twice.
    std::unique_ptr<QKeychain::Job> done(job);
    if (job->error() != QKeychain::NoError) {
        _giveUp(__func__, job->errorString());
        return QString();
    }
    return QString::fromLatin1(kMarker);
}

bool KeyringSecretVault::unseal(const QString& account, const QString& sealed, QString& secret)
{
    if (!owns(sealed) || !isUsable())
        return false;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    if (!_run(job))
        return false;
    std::unique_ptr<QKeychain::ReadPasswordJob> done(job);
    // A missing entry concerns this account alone, so the keyring stays in use; other errors end
    // its use.
    if (job->error() == QKeychain::EntryNotFound)
        return false;
    if (job->error() != QKeychain::NoError) {
        _giveUp(__func__, job->errorString());
        return false;
    }
    secret = job->textData();
    return true;
}

void KeyringSecretVault::forget(const QString& account)
{
    if (!isUsable())
        return;
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    if (!_run(job))
        return;
    std::unique_ptr<QKeychain::Job> done(job);
    const QKeychain::Error error = job->error();
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound &&
        error != QKeychain::CouldNotDeleteEntry)
        _giveUp(__func__, job->errorString());
}

bool KeyringSecretVault::_run(QKeychain::Job* job)
{
    // Never write the secret anywhere but the keyring itself.
    job->setInsecureFallback(false);
    // Jobs delete themselves by default, but callers still read the error and text after the loop.
    job->setAutoDelete(false);
    bool finished = false;
    QEventLoop loop;
    // With the loop as context the connection ends with it, so a late finish cannot write to these
    // dead locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // If the job finished inside start(), quit() came before exec() and had no effect; entering
    // the loop would then wait the full 10 seconds.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (finished)
        return true;
    QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    _giveUp("_run", QStringLiteral("no answer in %1 ms").arg(kJobTimeoutMs));
    return false;
}

void KeyringSecretVault::_giveUp(const char* function, const QString& reason)
{
    g_givenUp = true;
    UILogImpl("UI", 2, "KeyringSecretVault::%s keyring not used from now on: %s", function,
              reason.toUtf8().constData());
}
