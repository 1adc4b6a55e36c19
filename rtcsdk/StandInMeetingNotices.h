#pragma once

#include <QJsonObject>

#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// What the service tells a participant about the meeting in progress, as a
// timed event carries it:
//   "videoStatus":      the state of the user's video (1 the local network is
//                       poor, 2 to 5 the connection is, 0 good again)
//   "howling":          true when howling is heard, false when it stopped
//   "locked":           the host locked (true) or unlocked the meeting
//   "handDown":         true: the host put the user's raised hand down
//   "recordPermission": whether the user may start a cloud recording
//   "recordFailure":    {"code", "message"}: the cloud recording failed
class StandInMeetingNotices
{
public:
    using Log = std::function<void(const std::string&)>;

    static void report(const QJsonObject& event, const std::string& meetingId,
                       KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);
};
