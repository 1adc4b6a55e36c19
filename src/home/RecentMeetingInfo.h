#pragma once

#include <QMetaType>
#include <QString>

// One recent number of the share-screen page's drop-down.
struct RecentMeetingInfo
{
    QString number;
    QString displayName;
};

Q_DECLARE_METATYPE(RecentMeetingInfo)
