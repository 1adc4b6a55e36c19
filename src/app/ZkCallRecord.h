#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

// One row of the home window's call history, built by the adaptor from the
// SDK's history answer. A plain value: copies share texts and images as Qt
// values do.
struct ZkCallRecord
{
    QString displayName;
    QString number;
    // Already formatted for display ("hh:mm", yesterday, a date).
    QString timeText;
    // Empty unless a consumer sets it.
    QImage avatar;
    // The meeting-room picture of the user's own room.
    QImage kindIcon;
    QImage directionIcon;
    // The far end's device type code, e.g. "CONFERENCE" or "SOFT".
    QString kind;
    QString avatarUrl;
    qint64 value = 0;
    // 0 outgoing, 1 incoming, 2 missed, 3 the user's own meeting room.
    int direction = 0;
    // Only the row the adaptor adds itself for the own room.
    bool isOwnRoom = false;
};

Q_DECLARE_METATYPE(ZkCallRecord)
