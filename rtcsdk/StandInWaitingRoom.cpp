/*
 * Holds a user in the waiting room and lets them in after a delay. There are two ways in:
 * _holdInWaitingRoom() and, during a meeting, _moveToWaitingRoom(). Both set m_state.held, report
 * the new state and post _admitFromWaitingRoom(), which clears the flag, reports again and later
 * logs the media state. The flag is read and changed under m_mutex, and the reports run after the
 * lock is released. The StandInSdk methods at the end only log their requests.
 */
#include "StandInMeeting.h"
#include "StandInMeetingPlan.h"
#include "StandInSdk.h"

#include "sdk/IKorvSDKCallbacks.h"

#include <QJsonObject>

// The waiting room: a meeting that holds the user connects with the hold
// state, counts the people waiting, and admits the user at its moment. What
// the client then applies to the media is logged a moment later.

namespace {
constexpr int kAppliedAfterAdmissionMs = 1500;
} // namespace

StandInMeetingPlan::Meeting::WaitingRoom StandInMeetingPlan::parseWaitingRoom(const QJsonObject& object)
{
    Meeting::WaitingRoom room;
    if (object.isEmpty())
        return room;
    // Negative delays and counts become 0, so an admitAtMs of -500 admits without waiting.
    room.admitAtMs = qMax(0, object.value(QLatin1String("admitAtMs")).toInt(0));
    room.tip = object.value(QLatin1String("tip")).toString().toStdString();
    room.waitingCount = qMax(0, object.value(QLatin1String("waitingCount")).toInt(0));
    return room;
}

void StandInMeeting::_holdInWaitingRoom(int generation, const StandInMeetingPlan::Meeting& meeting)
{
    {
        // The lock ends with this block, since a std::mutex must not be locked again by the thread
        // that holds it and the reports below run outside it.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state.held = true;
    }
    m_log("rtcsdk: held in the waiting room, number=" + meeting.number);
    _reportCallState(0, 0, "", false);
    _reportConfInfo();
    _postInCall(generation, meeting.waitingRoom.admitAtMs, [this, generation] { _admitFromWaitingRoom(generation); });
}

// Takes any timeline event and ignores those without the "waitingRoomMove" key. The value need not
// be an object: with true, toObject() is empty and the default delay of 5000 ms applies.
void StandInMeeting::_moveToWaitingRoom(int generation, const QJsonObject& event)
{
    if (!event.contains(QLatin1String("waitingRoomMove")))
        return;
    const QJsonObject move = event.value(QLatin1String("waitingRoomMove")).toObject();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Without a meeting there is nothing to leave, and a user already held must not get a
        // second admission posted.
        if (!m_state.meeting || m_state.held)
            return;
        m_state.held = true;
        m_state.holdReported = true;
    }
    m_log("rtcsdk: moved to the waiting room by the host");
    _reportCallState(0, 0, "", false);
    _reportConfInfo();
    const int admitAfterMs = qMax(0, move.value(QLatin1String("admitAfterMs")).toInt(5000));
    _postInCall(generation, admitAfterMs, [this, generation] { _admitFromWaitingRoom(generation, false); });
}

// Reached from the posted timers and from the host's console. Testing and clearing the flag under
// one lock lets just one of them go on, so the reports and the timeline do not run twice for one
// hold.
void StandInMeeting::_admitFromWaitingRoom(int generation, bool startTimeline)
{
    bool laidOut = false;
    const StandInMeetingPlan::Meeting* meeting = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Admitted already, by the host's console.
        if (!m_state.held)
            return;
        m_state.held = false;
        meeting = m_state.meeting;
        // Noted under the lock for use after it: streams are reported only if windows have been
        // laid out.
        laidOut = !m_state.windows.empty();
    }
    m_log("rtcsdk: admitted from the waiting room");
    _reportCallState(0, 0, "", false);
    _reportConfInfo();
    _reportRoster();
    if (laidOut)
        _reportStreams();
    // Back from a move during the meeting, whose timeline runs on.
    if (startTimeline)
        _scheduleTimeline(generation, *meeting);
    // The state is read when the timer fires, not when it is posted, so a mute changed one second
    // after admission still shows in the line.
    _postInCall(generation, kAppliedAfterAdmissionMs, [this] {
        bool micMuted = false;
        bool videoMuted = false;
        bool cameraRunning = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            micMuted = m_state.micMuted;
            videoMuted = m_state.videoMuted;
            cameraRunning = m_state.cameraRunning;
        }
        m_log(std::string("rtcsdk: applied after admission mic muted=") + (micMuted ? "1" : "0") +
              " video muted=" + (videoMuted ? "1" : "0") + " camera running=" + (cameraRunning ? "1" : "0"));
    });
}

// The two unnamed flags are left out of the log, and no call state changes here.
void StandInSdk::changeCallMode(int callIndex, KorvSDK::ZkCallMode mode, bool, bool)
{
    _logLine("rtcsdk: changeCallMode index=" + std::to_string(callIndex) + " mode=" + std::to_string(int(mode)));
}

void StandInSdk::setEnableDualScreenMode(bool enabled)
{
    _logLine(std::string("rtcsdk: dual screen mode ") + (enabled ? "on" : "off"));
}

void StandInSdk::setEnableMutilContent(bool enabled)
{
    _logLine(std::string("rtcsdk: multi content ") + (enabled ? "on" : "off"));
}

// Only the id is logged; no preview is started.
void StandInSdk::openOtherLocalPreview(uint64_t renderId)
{
    _logLine("rtcsdk: other local preview renderId=" + std::to_string(renderId));
}
