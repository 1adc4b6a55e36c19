#include "support/ClientProcess.h"

#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <csignal>
#include <unistd.h>

ClientProcess::ClientProcess(const QString& home) : _home(home)
{
    _environment = QProcessEnvironment::systemEnvironment();
    _environment.insert(QStringLiteral("HOME"), home);
    _environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    _environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    _environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // The instance channel then lives in the session's runtime folder or under the home folder (channelPath()),
    // and the stand-in's relay in the runtime folder under the home folder: clients of other tests and
    // benches, each with a home of its own, never join its meetings.
    _environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
}

QString ClientProcess::clientPath()
{
    return QDir(ZkTest::binDir()).filePath(QStringLiteral("mivolane"));
}

QProcess* ClientProcess::start(const QStringList& arguments, const QString& program) const
{
    auto* process = new QProcess;
    process->setProcessEnvironment(_environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, arguments);
    process->waitForStarted();
    return process;
}

int ClientProcess::run(const QStringList& arguments, int timeoutMs) const
{
    QScopedPointer<QProcess> process(start(arguments));
    if (!process->waitForFinished(timeoutMs)) {
        process->kill();
        process->waitForFinished();
        return -1;
    }
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QString ClientProcess::channelPath() const
{
    // The client's runtime folder when the session has one, else its own folder in the cache.
    const QString homeKey = QString::fromLatin1(
        QCryptographicHash::hash(_home.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    for (const QString& path : {QStringLiteral("/run/user/%1").arg(::getuid()), _home + QStringLiteral("/.cache/mivolane-runtime")}) {
        const QDir folder(path);
        for (const QString& name : folder.entryList(QDir::System | QDir::Hidden)) {
            if (name.endsWith(QLatin1Char('-') + homeKey))
                return folder.filePath(name);
        }
    }
    return {};
}

QString ClientProcess::sdkLogPath() const
{
    return _home + QStringLiteral("/.local/share/mivolane/log/rtcsdk.log");
}

QString ClientProcess::sdkLog() const
{
    QFile file(sdkLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool terminateClient(QProcess* process, int timeoutMs)
{
    if (process->state() == QProcess::NotRunning)
        return true;
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    return process->waitForFinished(timeoutMs);
}
