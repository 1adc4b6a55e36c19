/*
 * Turns the "logUpload" object of a scenario file into the outcome of simulated uploads: load
 * fills the members, and answer copies the code and message into a result for the given kind.
 */
#include "StandInLogUpload.h"

#include "StandInScenarioFile.h"

#include <QJsonObject>

bool StandInLogUpload::load(const QString& path, QString& error)
{
    *this = StandInLogUpload();
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "logUpload", object, error);
    // An absent object is a success with the defaults restored above; a failed read returns false.
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    const QJsonValue code = object.value(QLatin1String("resultCode"));
    if (!code.isUndefined() && !code.isDouble()) {
        error = QStringLiteral("\"logUpload.resultCode\" is not a number");
        return false;
    }
    // Read into a local and assigned whole at the end.
    StandInLogUpload loaded;
    loaded.resultCode = code.toInt(0);
    loaded.message = object.value(QLatin1String("message")).toString().toStdString();
    // Capped like the other delays, so that a slip cannot hang the client.
    loaded.delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(0), 10000);
    // By the bounds above, a delayMs of 25000 becomes 10000 and -5 becomes 0.
    loaded.logsNeverAnswered = object.value(QLatin1String("logsNeverAnswered")).toBool(false);
    *this = loaded;
    return true;
}

KorvSDK::ZkLogUploadResult StandInLogUpload::answer(int kind) const
{
    KorvSDK::ZkLogUploadResult result;
    result.resultCode = resultCode;
    result.message = KorvSDK::ZkString(message.c_str());
    result.kind = kind;
    return result;
}
