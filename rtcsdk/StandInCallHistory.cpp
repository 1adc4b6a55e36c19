/*
 * Turns the "callHistory" list of a scenario file into the answer a client gets for its recent
 * calls. Loading checks the entries one by one into a separate object and takes them over once the
 * whole list has passed. Answering then counts each stored age back from the moment it is given.
 * Until a load succeeds there are no entries, and the answer is an empty list.
 */
#include "StandInCallHistory.h"

#include "StandInScenarioFile.h"

#include <QJsonArray>
#include <QJsonObject>

bool StandInCallHistory::load(const QString& path, QString& error)
{
    *this = StandInCallHistory();
    QJsonObject root;
    if (!StandInScenarioFile::readRoot(path, root, error))
        return false;
    // The delay stands outside the list, so a file with a delay but no list still sets it. 25000
    // becomes 10000, and -5 or a text becomes 0.
    const QJsonValue delays = root.value(QLatin1String("delaysMs"));
    // Capped like the other delays, so that a slip cannot hang the client.
    const int delay = qBound(0, delays.toObject().value(QLatin1String("callHistory")).toInt(0), 10000);
    const QJsonValue list = root.value(QLatin1String("callHistory"));
    if (list.isUndefined()) {
        delayMs = delay;
        return true;
    }
    if (!list.isArray()) {
        error = QStringLiteral("\"callHistory\" is not a list");
        return false;
    }
    StandInCallHistory loaded;
    loaded.delayMs = delay;
    for (const QJsonValue& item : list.toArray()) {
        const QJsonObject object = item.toObject();
        const QJsonValue number = object.value(QLatin1String("number"));
        const QJsonValue age = object.value(QLatin1String("ageSeconds"));
        // Only the number and the age are required; a missing name or avatar becomes empty, and a
        // missing kind 0. One bad entry rejects the whole list, entries before it included.
        if (!item.isObject() || !number.isString() || !age.isDouble() || age.toDouble() < 0) {
            error = QStringLiteral("a \"callHistory\" entry needs a number and a non-negative ageSeconds");
            return false;
        }
        Entry entry;
        entry.name = object.value(QLatin1String("name")).toString().toStdString();
        entry.number = number.toString().toStdString();
        entry.avatarUrl = object.value(QLatin1String("avatar")).toString().toStdString();
        entry.kind = object.value(QLatin1String("kind")).toInt(0);
        entry.callType = object.value(QLatin1String("callType")).toString(QStringLiteral("SOFT")).toStdString();
        entry.ageSeconds = age.toVariant().toLongLong();
        loaded.entries.push_back(entry);
    }
    *this = loaded;
    return true;
}

KorvSDK::ZkCallHistoryResult StandInCallHistory::answer(long long nowSeconds) const
{
    KorvSDK::ZkCallHistoryResult result;
    result.entries = KorvSDK::ZkArray<KorvSDK::ZkCallHistoryEntry>(int(entries.size()));
    for (int i = 0; i < result.entries.size(); ++i) {
        const Entry& entry = entries[size_t(i)];
        KorvSDK::ZkCallHistoryEntry& out = result.entries[i];
        out.name = KorvSDK::ZkString(entry.name.c_str());
        out.number = KorvSDK::ZkString(entry.number.c_str());
        out.text3 = KorvSDK::ZkString(entry.avatarUrl.c_str());
        out.kind = entry.kind;
        out.callType = KorvSDK::ZkString(entry.callType.c_str());
        // The time goes out as decimal text: at 1000000 an age of 3600 gives "996400".
        out.callTime = KorvSDK::ZkString(std::to_string(nowSeconds - entry.ageSeconds).c_str());
    }
    return result;
}
