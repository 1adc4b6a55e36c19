#include "home/ZkMeetingResume.h"

ZkMeetingResume::Action ZkMeetingResume::decide(const Facts& facts)
{
    if (!facts.callRecovery || facts.meetingWindowOpen)
        return Nothing;
    if (facts.storedAccount != facts.signedInAccount)
        return Nothing;
    // Fault mended: a time in the future (a clock set back, a damaged store)
    // passed the 119 s window for as long as it lay ahead, and every start
    // rejoined, unasked, a meeting that had long ended.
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
