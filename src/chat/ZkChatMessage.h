#pragma once

#include <QMetaType>
#include <QString>

// One chat message as the chat page reports it.
struct ZkChatMessage
{
    int sequence = 0;
    int msgType = 0; // 0 text, 1 image, 2 file
    QString msgId;
    QString from;
    QString to;
    QString fromName;
    QString toName;
    quint64 sendtime = 0;
    QString content;
    int chatType = 0; // 0 to everybody, else to the user alone
    int withdraw = 0;

    // The message from the page's JSON record; fields it lacks stay empty.
    static ZkChatMessage fromRecord(const QString& record);
};

Q_DECLARE_METATYPE(ZkChatMessage)
