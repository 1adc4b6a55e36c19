#include "support/ClientProcess.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <csignal>

ClientProcess::ClientProcess(const QString& home) : _home(home)
{
    _environment = QProcessEnvironment::systemEnvironment();
    _environment.insert(QStringLiteral("HOME"), home);
    _environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    _environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    _environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // The instance channel then lives under the home folder too (channelPath()).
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
    const QDir folder(_home + QStringLiteral("/.cache/mivolane-runtime"));
    const QStringList sockets = folder.entryList(QDir::System | QDir::Hidden);
    return sockets.isEmpty() ? QString() : folder.filePath(sockets.first());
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
