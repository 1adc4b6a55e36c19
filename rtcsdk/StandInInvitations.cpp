/*
 * Handles a call offered while a meeting is running. One part reports the offer or its withdrawal
 * to the client; the other keeps the number to join in the meeting's state until it is accepted,
 * declined or cancelled. That number is read and written under the meeting's mutex.
 */
#include "StandInInvitations.h"
#include "StandInMeeting.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

namespace {
// The meeting that answering joins: the invitation's own, else the caller's number.
std::string invitedNumber(const QJsonObject& invitation)
{
    // An empty meeting number counts as missing. Reporting and noting both use this helper, so the
    // number shown to the client is the one accepting dials.
    const QString meeting = invitation.value(QLatin1String("meetingNumber")).toString();
    return (meeting.isEmpty() ? invitation.value(QLatin1String("callerNumber")).toString() : meeting).toStdString();
}
} // namespace

void StandInInvitations::report(const QJsonObject& event, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    if (event.contains(QLatin1String("invitation"))) {
        const QJsonObject invitation = event.value(QLatin1String("invitation")).toObject();
        const std::string number = invitation.value(QLatin1String("callerNumber")).toString().toStdString();
        // The SDK names the caller in Base64 of UTF-8.
        const std::string name =
            invitation.value(QLatin1String("callerName")).toString().toUtf8().toBase64().toStdString();
        const std::string meeting = invitedNumber(invitation);
        KorvSDK::ZkCallInfo info;
        info.callerNumber = KorvSDK::ZkString(number.c_str());
        info.callerName = KorvSDK::ZkString(name.c_str());
        info.text3 = KorvSDK::ZkString(meeting.c_str());
        log("rtcsdk: invitation during the meeting from " + number + " to " + meeting);
        callbacks->onCallInvited(true, info);
    }
    if (event.value(QLatin1String("invitationCancel")).toBool(false)) {
        log("rtcsdk: invitation cancelled");
        callbacks->onCallInvited(false, KorvSDK::ZkCallInfo());
    }
}

void StandInMeeting::_noteInvitation(const QJsonObject& event)
{
    // The cancellation is applied last, so an event with both keys leaves no offer behind.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (event.contains(QLatin1String("invitation")))
        m_state.offeredNumber = invitedNumber(event.value(QLatin1String("invitation")).toObject());
    if (event.value(QLatin1String("invitationCancel")).toBool(false))
        m_state.offeredNumber.clear();
}

bool StandInMeeting::acceptInvitation(const std::string& displayName)
{
    CallRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Fails without side effects when there is no call to leave or no offer to take.
        if (m_state.phase == Phase::Idle || m_state.offeredNumber.empty())
            return false;
        request.number = m_state.offeredNumber;
        request.displayName = displayName;
        // The mute states are copied before the running call is ended, so the new call starts with
        // the user's current settings.
        request.videoMuted = m_state.videoMuted;
        request.micMuted = m_state.micMuted;
        // Used up here, so accepting a second time returns false.
        m_state.offeredNumber.clear();
    }
    m_log("rtcsdk: invitation accepted, joining " + request.number);
    // The meeting in progress ends without a report of its own: the client
    // has already left it for this call, and a hang-up it asked for goes with it.
    _endCall();
    _dial(request);
    return true;
}

// Does nothing when no offer is open, and the meeting goes on.
void StandInMeeting::declineInvitation()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.offeredNumber.clear();
}
