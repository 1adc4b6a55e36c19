#include "home/ZkMeetingResume.h"

ZkMeetingResume::Action ZkMeetingResume::decide(const Facts& facts)
{
    if (!facts.callRecovery || facts.meetingWindowOpen)
        return Nothing;
    if (facts.storedAccount.isEmpty() || facts.storedAccount != facts.signedInAccount)
        return Nothing;
    // A time in the future (a clock set back, a damaged store) proves nothing.
    const qint64 elapsed = facts.now - facts.lastTime;
    if (elapsed < 0 || elapsed > kWindowSeconds)
        return Nothing;
    if (facts.number.isEmpty())
        return Nothing;
    if (facts.now - facts.lastRejoin <= kRepeatSeconds)
        return Nothing;
    if (facts.endReason == QLatin1String("SIG:496") || facts.endReason == QLatin1String("SIG:499"))
        return Rejoin;
    if (facts.endReason.isEmpty())
        return Ask;
    return Nothing;
}
