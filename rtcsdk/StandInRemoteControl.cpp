#include "StandInMeeting.h"
#include "StandInSdk.h"
#include "sdk/IKorvSDKCallbacks.h"

// The user's own name in a meeting and far-end camera control, logged for the
// tests that read the stand-in's log.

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
