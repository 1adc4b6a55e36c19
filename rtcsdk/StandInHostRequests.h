#pragma once

#include <QJsonObject>

#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// The host's requests and the conference's captions and live notices, as a
// meeting's timed events carry them:
//   "caption":        {"action", "content", "location", "scroll", "size",
//                      "transparency", "background", "colour"}
//   "unmuteRequest":  {"meetingId", "confUri", "uri", "encryption"}
//   "speakRequest":   {"name", "kind", "uri", "timeMs"} ("uri" "self": the user)
//   "live":           {"start", "callUri"} ("callUri" "self": the user)
//   "renameAllowed":  true or false
class StandInHostRequests
{
public:
    using Log = std::function<void(const std::string&)>;

    struct Call
    {
        std::string ownUri;
        std::string meetingId;
    };

    // Reports what `event` names; an event without any of these keys reports nothing.
    static void report(const QJsonObject& event, const Call& call, KorvSDK::IKorvSDKCallbacks* callbacks,
                       const Log& log);
};
