/*
 * Looks up one participant's avatar address in the scenario file and packs it with the call URI
 * into the SDK's record; load() has to run before answer() has anything to give.
 */
#include "StandInParticipantInfo.h"

#include "StandInScenarioFile.h"

#include <QJsonArray>
#include <QJsonObject>

bool StandInParticipantInfo::load(const QString& path, const std::string& uri, QString& error)
{
    *this = StandInParticipantInfo();
    // Set before the file is read, so the URI is kept even when reading fails.
    callUri = uri;
    QJsonObject root;
    if (!StandInScenarioFile::readRoot(path, root, error))
        return false;
    const QString wanted = QString::fromStdString(uri);
    for (const QJsonValue& meeting : root.value(QLatin1String("meetings")).toArray()) {
        for (const QJsonValue& item : meeting.toObject().value(QLatin1String("participants")).toArray()) {
            const QJsonObject participant = item.toObject();
            if (participant.value(QLatin1String("callUri")).toString() != wanted)
                continue;
            // The first participant with this URI decides, even if its avatar is empty.
            avatarUrl = participant.value(QLatin1String("avatar")).toString().toStdString();
            return true;
        }
    }
    // An unknown participant is no error; the avatar just stays empty.
    return true;
}

KorvSDK::ZkCallableInfo StandInParticipantInfo::answer() const
{
    KorvSDK::ZkCallableInfo info;
    info.texts[2] = KorvSDK::ZkString(callUri.c_str());
    info.texts[7] = KorvSDK::ZkString(avatarUrl.c_str());
    return info;
}
