#include "StandInParticipantInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

bool StandInParticipantInfo::load(const QString& path, const std::string& uri, QString& error)
{
    *this = StandInParticipantInfo();
    callUri = uri;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QString wanted = QString::fromStdString(uri);
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& meeting : root.value(QLatin1String("meetings")).toArray()) {
        for (const QJsonValue& item : meeting.toObject().value(QLatin1String("participants")).toArray()) {
            const QJsonObject participant = item.toObject();
            if (participant.value(QLatin1String("callUri")).toString() != wanted)
                continue;
            avatarUrl = participant.value(QLatin1String("avatar")).toString().toStdString();
            return true;
        }
    }
    return true;
}

KorvSDK::ZkCallableInfo StandInParticipantInfo::answer() const
{
    KorvSDK::ZkCallableInfo info;
    info.texts[2] = KorvSDK::ZkString(callUri.c_str());
    info.texts[7] = KorvSDK::ZkString(avatarUrl.c_str());
    return info;
}
