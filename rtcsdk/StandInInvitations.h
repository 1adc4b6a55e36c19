#pragma once

#include <QJsonObject>

#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// A call invitation that arrives during a meeting, as a timed event carries it:
//   "invitation":       {"callerNumber", "callerName", "meetingNumber"} (the
//                       meeting accepting joins; the caller's number without it)
//   "invitationCancel": true (the caller gave up)
class StandInInvitations
{
public:
    using Log = std::function<void(const std::string&)>;

    static void report(const QJsonObject& event, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);
};
