#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One request to speak, or its withdrawal, as the SDK reports it.
struct ApplySpeakInfo
{
    // Base64 of the requester's UTF-8 display name.
    QString name;
    // "requestSpeak" asks; anything else withdraws.
    QString kind;
    QString participantId;
    // Milliseconds since the epoch, as decimal text.
    QString requestTime;
    QStringList extras;
};

Q_DECLARE_METATYPE(ApplySpeakInfo)
