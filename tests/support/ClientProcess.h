#pragma once

#include <QProcess>
#include <QTemporaryDir>

// Runs the real client executable with a home folder of its own, so tests can
// start several instances side by side and read the SDK log they leave behind.
class ClientProcess
{
public:
    explicit ClientProcess(const QString& home);

    static QString clientPath();

    QProcessEnvironment environment() const { return _environment; }
    void setEnvironment(const QProcessEnvironment& environment) { _environment = environment; }
    // The edition the client starts as (ZK_EDITION).
    void setEdition(const QString& edition) { _environment.insert(QStringLiteral("ZK_EDITION"), edition); }

    // Starts a process of the client; the caller owns it.
    QProcess* start(const QStringList& arguments, const QString& program = clientPath()) const;
    // Runs a process to its end and returns its exit code, or -1 when it did not end in time.
    int run(const QStringList& arguments, int timeoutMs) const;

    // The socket on which the running client hears later starts, once it listens.
    QString channelPath() const;

    QString home() const { return _home; }
    QString sdkLogPath() const;
    QString sdkLog() const;

private:
    QString _home;
    QProcessEnvironment _environment;
};

// Ends a started client as a session logout would, and waits for it.
bool terminateClient(QProcess* process, int timeoutMs = 15000);
