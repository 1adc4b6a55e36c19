/*
 * Runs the real client as a child process with its own temporary home folder. The constructor
 * settles everything the client reads at its start, in order: environment, scenario file, then the
 * test's own preparation of the folder, and only then launches it. A failure on the way leaves a
 * reason behind and no running process. Stopping and restarting keep the folder, so a test can
 * check what survives from one run to the next.
 */
#include "support/StartedClient.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Objects present on both sides are merged in depth, and anything else, lists included, is
// replaced whole. Merging {"a": {"y": 3}} into {"a": {"x": 1, "y": 2}} gives {"a": {"x": 1, "y":
// 3}}.
QJsonObject merged(QJsonObject base, const QJsonObject& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QJsonValue current = base.value(it.key());
        if (current.isObject() && it.value().isObject())
            base.insert(it.key(), merged(current.toObject(), it.value().toObject()));
        else
            base.insert(it.key(), it.value());
    }
    return base;
}
} // namespace

StartedClient::StartedClient() : StartedClient(Options()) {}

StartedClient::StartedClient(const Options& options)
{
    if (!_home.isValid()) {
        _why = QStringLiteral("no home folder: ") + _home.errorString();
        // client() and sdkLog() dereference this pointer, so it is set even when nothing will be
        // started.
        _client.reset(new ClientProcess(QString()));
        return;
    }
    _client.reset(new ClientProcess(_home.path()));
    QProcessEnvironment env = _client->environment();
    if (!options.edition.isEmpty())
        env.insert(QStringLiteral("ZK_EDITION"), options.edition);
    if (!options.scenario.isEmpty() || !options.scenarioBase.isEmpty()) {
        const QString path = _home.filePath(QStringLiteral("scenario.json"));
        // The file closes at the end of this block, which puts its contents on disk before the
        // client starts.
        QFile out(path);
        const QJsonObject scenario = options.scenarioBase.isEmpty()
                                         ? scenarioWith(options.scenario)
                                         : merged(options.scenarioBase, options.scenario);
        if (scenario.isEmpty() || !out.open(QIODevice::WriteOnly)
            || out.write(QJsonDocument(scenario).toJson()) < 0) {
            _why = QStringLiteral("the scenario could not be written to ") + path;
            return;
        }
        env.insert(QStringLiteral("ZK_RTCSDK_SCENARIO"), path);
    }
    // Inserted last, so a test's own value wins over the edition and scenario set above.
    for (const QString& key : options.environment.keys())
        env.insert(key, options.environment.value(key));
    _client->setEnvironment(env);
    if (options.prepare)
        options.prepare(_home.path());
    _start(options.arguments);
}

StartedClient::~StartedClient()
{
    // Members are destroyed after this body, so the client is ended before its home folder is
    // removed.
    stop();
}

bool StartedClient::isRunning() const
{
    return _process && _process->state() == QProcess::Running;
}

QString StartedClient::output() const
{
    // Peeking leaves the text in the buffer, so a later call returns it again from the beginning.
    return _process ? QString::fromUtf8(_process->peek(_process->bytesAvailable())) : QString();
}

bool StartedClient::stop(int timeoutMs)
{
    if (!_process)
        return true;
    if (terminateClient(_process.data(), timeoutMs))
        return true;
    // The client outlasted the polite request; it is killed, and false tells the caller that it
    // did not end by itself.
    _process->kill();
    _process->waitForFinished(5000);
    return false;
}

bool StartedClient::restart(const QStringList& arguments)
{
    stop();
    return _start(arguments);
}

QJsonObject StartedClient::scenarioWith(const QJsonObject& changes)
{
    QFile base(ZkTest::sourceDir() + QStringLiteral("/rtcsdk/rtcsdk-scenario.json"));
    if (!base.open(QIODevice::ReadOnly))
        return {};
    return merged(QJsonDocument::fromJson(base.readAll()).object(), changes);
}

QJsonObject StartedClient::scenarioWithMeeting(const QString& number,
                                               const std::function<void(QJsonObject&)>& change)
{
    QJsonObject scenario = shippedScenario();
    QJsonArray meetings = scenario.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        // A number that matches no entry leaves the list as it was, without an error.
        if (meeting.value(QStringLiteral("number")).toString() != number)
            continue;
        change(meeting);
        meetings.replace(i, meeting);
    }
    // The list was edited as a copy, so it has to be put back.
    scenario.insert(QStringLiteral("meetings"), meetings);
    return scenario;
}

bool StartedClient::_start(const QStringList& arguments)
{
    _process.reset(_client->start(arguments));
    if (_process->state() != QProcess::Running) {
        _why = QStringLiteral("the client did not start: ") + _process->errorString();
        return false;
    }
    return true;
}
