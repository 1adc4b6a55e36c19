#include "StandInMeeting.h"
#include "StandInSdk.h"
#include "sdk/IKorvSDKCallbacks.h"

// The user's own name in a meeting, the user's meeting-control right and
// far-end camera control, logged for the tests that read the stand-in's log.

void StandInMeeting::renameSelf(const std::string& name)
{
    m_worker.post([this, name] {
        const int generation = _generation();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_state.phase != Phase::Connected)
                return;
            m_state.localName = name;
        }
        KorvSDK::ZkBaseResult result;
        m_callbacks->onSetUserNameInMeetingResult(result);
        _postInCall(generation, 0, [this] { _reportStreams(); });
    });
}

void StandInSdk::setUserNameInMeeting(const char* text1, const char* text2, const char* text3,
                                      const char* text4, const char* text5)
{
    const std::string name = text4 ? text4 : "";
    _logLine(std::string("rtcsdk: setUserNameInMeeting meetingId=") + (text1 ? text1 : "") +
             " number=" + (text2 ? text2 : "") + " uri=" + (text3 ? text3 : "") + " name=" + name +
             " extra=" + (text5 ? text5 : ""));
    m_meeting.renameSelf(name);
}

void StandInSdk::farEndHardwareControlForUri(const char* participantUri, KorvSDK::ZkFECCCommand command,
                                             int value)
{
    _logLine(std::string("rtcsdk: farEndHardwareControl uri=") + (participantUri ? participantUri : "") +
             " command=" + std::to_string(int(command)) + " value=" + std::to_string(value));
}

void StandInMeeting::meetingControlConfig(const std::string& number)
{
    m_worker.post([this, number] {
        KorvSDK::ZkMeetingControlConfigInfo info;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only the meeting in progress is known; any other number is refused.
            if (m_state.phase != Phase::Connected || !m_state.meeting || number != m_state.number) {
                info.resultCode = 1;
            } else {
                // The owner of the room, or the user the scenario names chairman, may control it.
                info.canControlMeeting =
                    m_state.meeting == &m_state.ownRoom || m_state.meeting->chairmanUri == m_state.ownUri;
            }
        }
        m_log("rtcsdk: meeting control config number=" + number + " code=" + std::to_string(info.resultCode) +
              " control=" + (info.canControlMeeting ? "1" : "0"));
        m_callbacks->onGetMeetingControlConfigResult(info);
    });
}

void StandInSdk::getMeetingControlConfig(const char* number, const char* scheduleId)
{
    _logLine(std::string("rtcsdk: getMeetingControlConfig number=") + (number ? number : "") +
             " scheduleId=" + (scheduleId ? scheduleId : ""));
    m_meeting.meetingControlConfig(number ? number : "");
}
