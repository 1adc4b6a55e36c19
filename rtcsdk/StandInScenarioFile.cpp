#include "StandInScenarioFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>

namespace StandInScenarioFile {

namespace {

// Every part reads the same file, most of them as the SDK starts: the last
// file parsed is kept while its size and time stay the same, so a test that
// rewrites the scenario is read afresh.
struct ParsedFile
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QJsonObject root;
};

QMutex guard;
ParsedFile last;

} // namespace

bool readRoot(const QString& path, QJsonObject& root, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QFileInfo info(file);
    const QMutexLocker locked(&guard);
    if (last.path != path || last.size != info.size() || last.modified != info.lastModified()) {
        last.root = QJsonDocument::fromJson(file.readAll()).object();
        last.path = path;
        last.size = info.size();
        last.modified = info.lastModified();
    }
    root = last.root;
    return true;
}

void forget()
{
    const QMutexLocker locked(&guard);
    last = ParsedFile();
}

Found objectIn(const QJsonObject& root, const char* name, QJsonObject& object, QString& error)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (value.isUndefined())
        return Absent;
    if (!value.isObject()) {
        error = QStringLiteral("\"%1\" is not an object").arg(QLatin1String(name));
        return Malformed;
    }
    object = value.toObject();
    return Present;
}

Found readObject(const QString& path, const char* name, QJsonObject& object, QString& error)
{
    QJsonObject root;
    if (!readRoot(path, root, error))
        return Unreadable;
    return objectIn(root, name, object, error);
}

} // namespace StandInScenarioFile
