#pragma once

#include <QJsonObject>

#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// Interpretation messages of the service and the host's lock of the
// original sound, as a meeting's timed events carry them:
//   "interpretation":     {"state", "languages" [{"id", "zh", "en"}],
//                          "languageId", "originalEnable", "languageZh",
//                          "languageEn", "pair" [from, into],
//                          "listenerReset", "translator"}
//   "interpretationLock": {"originalEnable", "disable"}
//   "interpretationConfigResult": {"resultCode", "config" {"code", "data" {"languageId"}}}
//                          the service's answer to the listener's last choice
class StandInInterpretation
{
public:
    using Log = std::function<void(const std::string&)>;

    static void report(const QJsonObject& event, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);
};
