#include "StandInScenarioFile.h"

#include <QFile>
#include <QJsonDocument>

namespace StandInScenarioFile {

bool readRoot(const QString& path, QJsonObject& root, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    root = QJsonDocument::fromJson(file.readAll()).object();
    return true;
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
