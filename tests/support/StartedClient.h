#pragma once

#include "support/ClientProcess.h"

#include <QJsonObject>
#include <functional>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopedPointer>
#include <QStringList>
#include <QTemporaryDir>

// One run of the real client for a test on the X server: a home folder of its
// own, the edition, the stand-in's scenario with the test's changes merged in,
// and the client ended as a session logout would when the test is done with
// it, so that nothing of it is left on the display for the next test.
class StartedClient
{
public:
    // Given in braces, in this order, or field by field.
    struct Options
    {
        // Empty leaves the edition the build ships (the bank's).
        QString edition = QStringLiteral("standard");
        QStringList arguments{};
        // Merged into the stand-in's scenario key by key (objects in depth);
        // empty runs the scenario as it ships.
        QJsonObject scenario{};
        // Set in the client's environment over what ClientProcess gives it.
        QProcessEnvironment environment{};
        // Lays the home folder out before the start (settings, files).
        std::function<void(const QString& home)> prepare{};
        // Runs in place of the shipped scenario, for tests that replace parts
        // of it whole (shippedScenario() with keys swapped); `scenario` is
        // merged into it.
        QJsonObject scenarioBase{};
    };

    StartedClient();
    explicit StartedClient(const Options& options);
    ~StartedClient();

    // False when the home folder, the scenario or the process failed; why() says which.
    bool isRunning() const;
    QString why() const { return _why; }

    ClientProcess& client() { return *_client; }
    const ClientProcess& client() const { return *_client; }
    QProcess* process() const { return _process.data(); }
    QString home() const { return _home.path(); }
    QString sdkLog() const { return _client->sdkLog(); }
    // What the client wrote to its terminal so far.
    QString output() const;

    // Ends the client as a session logout would; true once it has ended.
    bool stop(int timeoutMs = 15000);
    // Starts the client again in the same home folder, ending it first if it runs.
    bool restart(const QStringList& arguments = {});

    // The scenario the stand-in ships with, merged with `changes`.
    static QJsonObject scenarioWith(const QJsonObject& changes);
    static QJsonObject shippedScenario() { return scenarioWith({}); }
    // The shipped scenario with one meeting's entry changed in place (lists are not merged).
    static QJsonObject scenarioWithMeeting(const QString& number, const std::function<void(QJsonObject&)>& change);

private:
    bool _start(const QStringList& arguments);

    QTemporaryDir _home;
    QScopedPointer<ClientProcess> _client;
    QScopedPointer<QProcess> _process;
    QString _why;
};
