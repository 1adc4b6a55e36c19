#pragma once

#include <QJsonObject>

#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// The host's interactive tools and the co-host right, as a meeting's timed
// events carry them:
//   "tool":    {"message" (0 start, 1 stop, 2 result, 3 result withdrawn),
//               "kind", "countdown", "typeNumber", "seconds", "endTime"
//               (milliseconds; absent or -1: now), "page", "result"
//               ("{webPages}" put in), "questionnaireId", "meetingId"
//               (absent: the meeting's own), "marker", "texts" {code: text},
//               "supported" (default true), "signInAnswer" (the code the next
//               sign-in is answered with, default "SUCCESS")}
//   "cochair": true or false
// A sign-in the client submits is logged and answered with the last tool's
// "signInAnswer"; usage reports are logged.
class StandInTools
{
public:
    using Log = std::function<void(const std::string&)>;

    static void report(const QJsonObject& event, const std::string& meetingId, KorvSDK::IKorvSDKCallbacks* callbacks,
                       const Log& log);
    // The address "{webPages}" stands for, once the page server listens.
    static void setPageOrigin(const std::string& origin);
    // The code the service answers the next sign-in with.
    static std::string signInAnswer();

    // The tool pages the page server serves under "/tools/": buttons that
    // navigate to the client's four "vostel-close" addresses, and a
    // timeIsEnd() that shows the end time it was given.
    static bool isToolPage(const std::string& path);
    static std::string toolPage(const std::string& path, const std::string& query);
};
