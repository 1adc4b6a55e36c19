/*
 * Turns one JSON record into a ZkChatMessage by looking up each field under its own name.
 */
#include "chat/ZkChatMessage.h"

#include "app/QtJson.h"

#include <QVariantMap>

ZkChatMessage ZkChatMessage::fromRecord(const QString& record)
{
    // A parse result that is no object gives an empty map here, and each field then comes out as
    // zero or empty instead of failing.
    const QVariantMap map = QtJson::parse(record).toMap();
    ZkChatMessage message;
    message.sequence = map.value(QStringLiteral("sequence")).toInt();
    message.msgType = map.value(QStringLiteral("msgType")).toInt();
    message.msgId = map.value(QStringLiteral("msgId")).toString();
    message.from = map.value(QStringLiteral("from")).toString();
    message.to = map.value(QStringLiteral("to")).toString();
    message.fromName = map.value(QStringLiteral("fromName")).toString();
    message.toName = map.value(QStringLiteral("toName")).toString();
    // Read as 64 bits to match the field; toInt could not hold values above 2147483647.
    message.sendtime = map.value(QStringLiteral("sendtime")).toULongLong();
    message.content = map.value(QStringLiteral("content")).toString();
    message.chatType = map.value(QStringLiteral("chatType")).toInt();
    message.withdraw = map.value(QStringLiteral("withdraw")).toInt();
    return message;
}
