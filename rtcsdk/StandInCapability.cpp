#include "StandInCapability.h"

#include "StandInScenarioFile.h"

#include <QJsonObject>

bool StandInCapability::load(const QString& path, QString& error)
{
    *this = StandInCapability();
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "capability", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    const QJsonValue mask = object.value(QLatin1String("supported"));
    // A missing mask is allowed and reads as 0; a null or a text is refused.
    if (!mask.isUndefined() && !mask.isDouble()) {
        error = QStringLiteral("\"capability.supported\" is not a number");
        return false;
    }
    StandInCapability loaded;
    loaded.supported = mask.toVariant().toLongLong();
    loaded.resultCode = object.value(QLatin1String("resultCode")).toInt(0);
    loaded.message = object.value(QLatin1String("message")).toString().toStdString();
    // Capped like the other delays, so that a slip cannot hang the client.
    loaded.delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(0), 10000);
    *this = loaded;
    return true;
}

// The confirmed mask holds the bits set on both sides: with 6 offered and 3 supported it is 2. Any
// result code but 0 makes it 0.
KorvSDK::ZkCapabilityResult StandInCapability::answer(long long offered) const
{
    KorvSDK::ZkCapabilityResult result;
    result.resultCode = resultCode;
    result.message = KorvSDK::ZkString(message.c_str());
    // A refused report confirms nothing.
    result.abilityMask = resultCode == 0 ? (offered & supported) : 0;
    return result;
}
