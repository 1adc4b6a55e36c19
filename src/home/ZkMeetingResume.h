#pragma once

#include <QString>

// Whether a start after an abnormal end goes back into the meeting: at once,
// after asking, or not at all. Pure, so that every rule can be tried alone.
class ZkMeetingResume
{
public:
    enum Action
    {
        Nothing,
        Rejoin,
        Ask,
    };

    struct Facts
    {
        bool callRecovery = false;
        QString storedAccount;
        QString signedInAccount;
        bool meetingWindowOpen = false;
        // Seconds since the epoch.
        qint64 lastTime = 0;
        qint64 now = 0;
        QString number;
        QString endReason;
        // When the client last rejoined or asked, 0 for never.
        qint64 lastRejoin = 0;
    };

    // How long after its last sign of life a meeting may be rejoined.
    static constexpr qint64 kWindowSeconds = 119;
    // Rejoins and questions come at most once in this time.
    static constexpr qint64 kRepeatSeconds = 30;

    static Action decide(const Facts& facts);
};
