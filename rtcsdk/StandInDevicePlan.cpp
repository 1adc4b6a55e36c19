/*
 * Turns the "devices" object of a scenario into lists of devices and a list of hot-plug moments.
 * parse reads the three lists first and the hot plugs after them, with parseDevice reading the
 * device in both. The first unusable entry ends the reading with its reason in `error`, and what
 * was read before it stays in the plan, so a plan is for use only after parse returns true.
 */
#include "StandInDevicePlan.h"

#include <QJsonArray>

namespace {
constexpr int kMaxMomentMs = 24 * 60 * 60 * 1000;

// Only "id" is required, because devices are found by it later; an entry that is not an object
// reads as empty and fails here too.
bool parseDevice(const QJsonObject& object, StandInDevicePlan::Device& device, QString& error)
{
    device.id = object.value(QLatin1String("id")).toString().toStdString();
    device.name = object.value(QLatin1String("name")).toString().toStdString();
    device.systemDefault = object.value(QLatin1String("default")).toBool(false);
    device.muted = object.value(QLatin1String("muted")).toBool(false);
    if (device.id.empty()) {
        error = QStringLiteral("a device without \"id\"");
        return false;
    }
    return true;
}
} // namespace

// Matches the exact lower-case words and leaves `type` as it was when none fits.
bool StandInDevicePlan::parseType(const QString& text, KorvSDK::ZkMediaDevType& type)
{
    if (text == QLatin1String("camera"))
        type = KorvSDK::ZkMediaDevCamera;
    else if (text == QLatin1String("microphone"))
        type = KorvSDK::ZkMediaDevMicrophone;
    else if (text == QLatin1String("speaker"))
        type = KorvSDK::ZkMediaDevSpeaker;
    else
        return false;
    return true;
}

bool StandInDevicePlan::parse(const QJsonObject& object, QString& error)
{
    *this = StandInDevicePlan();
    // The order must follow the ZkMediaDevType values, since StandInDevices uses those as indexes
    // into the same three lists. A list that is absent reads as empty.
    const char* listNames[] = {"cameras", "microphones", "speakers"};
    for (int type = 0; type < 3; ++type) {
        for (const QJsonValue& value : object.value(QLatin1String(listNames[type])).toArray()) {
            Device device;
            if (!parseDevice(value.toObject(), device, error))
                return false;
            devices[type].push_back(device);
        }
    }
    for (const QJsonValue& value : object.value(QLatin1String("hotPlug")).toArray()) {
        const QJsonObject entry = value.toObject();
        HotPlug plug;
        // Held between 0 and one day: -5 becomes 0 and 90000000 becomes 86400000. A value that is
        // not a whole number counts as 0.
        plug.atMs = qBound(0, entry.value(QLatin1String("atMs")).toInt(0), kMaxMomentMs);
        if (!parseType(entry.value(QLatin1String("kind")).toString(), plug.type)) {
            error = QStringLiteral("hot-plug kind \"%1\" is none of camera, microphone, speaker")
                        .arg(entry.value(QLatin1String("kind")).toString());
            return false;
        }
        const QString action = entry.value(QLatin1String("action")).toString();
        if (action != QLatin1String("add") && action != QLatin1String("remove")) {
            error = QStringLiteral("hot-plug action \"%1\" is neither add nor remove").arg(action);
            return false;
        }
        plug.added = action == QLatin1String("add");
        plug.whenFile = entry.value(QLatin1String("whenFile")).toString().toStdString();
        // The device's fields stand in the hot-plug entry itself, so a removal needs its "id" as
        // well.
        if (!parseDevice(entry, plug.device, error))
            return false;
        hotPlugs.push_back(plug);
    }
    return true;
}
