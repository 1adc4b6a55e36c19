#pragma once

#include "CallbackWorker.h"

#include <QString>
#include <functional>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}
class StandInMeeting;
class StandInScenario;

// Face recognition as the stand-in service simulates it, from the "face"
// object of the scenario file: after every sign-in the permission notice
// ("enable", "enterprise", "noticeDelayMs"); then, while face detection
// (type 0) or the nameplate (type 2) is switched on and permitted, a face
// report every "intervalMs": detection reports the user's face while the
// camera runs and each shown participant's face, the nameplate switch one
// participant's broadcast nameplate. Boxes are in 1/10000 of the picture.
// Without the object the service sends no notice and no reports.
//
// Requests may come from any thread; the switches live on the worker.
class StandInFaces
{
public:
    using Log = std::function<void(const std::string&)>;

    StandInFaces(CallbackWorker& worker, const StandInMeeting& meeting, Log log);

    // False, with `error` set and the feature left off, when the file cannot be
    // read or its "face" object is malformed.
    bool load(const QString& path, QString& error);
    void start(KorvSDK::IKorvSDKCallbacks* callbacks, const StandInScenario* scenario);

    void signedIn();
    // The meeting whose participants' faces are reported while its call runs.
    void callPlaced(const std::string& number);
    void switchFeature(bool on, int type);
    void enableNameplate(bool on);

private:
    static constexpr int kFaceDetection = 0;
    static constexpr int kNameplate = 2;

    void _tick();
    void _report(int type);

    CallbackWorker& m_worker;
    const StandInMeeting& m_meeting;
    Log m_log;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    const StandInScenario* m_scenario = nullptr;

    bool m_configured = false;
    bool m_permitted = false;
    std::string m_enterprise;
    int m_noticeDelayMs = 100;
    int m_intervalMs = 1000;

    // On the worker only.
    std::string m_number;
    bool m_detection = false;
    bool m_nameplate = false;
    bool m_ticking = false;
    int m_step = 0;
};
