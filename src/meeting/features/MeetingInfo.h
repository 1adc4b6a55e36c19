#pragma once

#include <QString>

// What the meeting information popup shows.
struct MeetingInfo
{
    bool linkIsFinal = false; // the join link is shown and copied unchanged
    QString name;
    QString link;
    QString number;
    QString password;
};
