#include "StandInLogUpload.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

bool StandInLogUpload::load(const QString& path, QString& error)
{
    *this = StandInLogUpload();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QJsonValue block =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("logUpload"));
    if (block.isUndefined())
        return true;
    if (!block.isObject()) {
        error = QStringLiteral("\"logUpload\" is not an object");
        return false;
    }
    const QJsonObject object = block.toObject();
    const QJsonValue code = object.value(QLatin1String("resultCode"));
    if (!code.isUndefined() && !code.isDouble()) {
        error = QStringLiteral("\"logUpload.resultCode\" is not a number");
        return false;
    }
    StandInLogUpload loaded;
    loaded.resultCode = code.toInt(0);
    loaded.message = object.value(QLatin1String("message")).toString().toStdString();
    // Capped like the other delays, so that a slip cannot hang the client.
    loaded.delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(0), 10000);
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
