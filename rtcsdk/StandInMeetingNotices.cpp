/*
 * Turns one timed event of a scenario into calls on the client's callback interface, with a log
 * line before each. The members are examined one after another and independently, so a single
 * event can carry several notices. These go out in the fixed order of the code, whatever the order
 * in the JSON. Nothing is kept between calls, and the callbacks run on the caller's thread before
 * report() returns.
 */
#include "StandInMeetingNotices.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

// `callbacks` and `log` are used as they come, so the caller must pass a live object and a
// callable target.
void StandInMeetingNotices::report(const QJsonObject& event, const std::string& meetingId,
                                   KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    // Presence decides, not the value, because 0 is a notice of its own: {"videoStatus": 0} is
    // reported, a missing member is not.
    if (event.contains(QLatin1String("videoStatus"))) {
        const int status = event.value(QLatin1String("videoStatus")).toInt(0);
        log("rtcsdk: video status " + std::to_string(status));
        callbacks->onVideoStatusChanged(KorvSDK::ZkVideoStatus(status));
    }
    if (event.contains(QLatin1String("howling"))) {
        const bool howling = event.value(QLatin1String("howling")).toBool(false);
        log(std::string("rtcsdk: howling ") + (howling ? "heard" : "gone"));
        callbacks->onHowlingDetected(howling);
    }
    if (event.contains(QLatin1String("locked"))) {
        const bool locked = event.value(QLatin1String("locked")).toBool(false);
        log(std::string("rtcsdk: meeting ") + (locked ? "locked" : "unlocked"));
        callbacks->onMeetingLocked(meetingId.c_str(), locked);
    }
    // Here the value decides: the callback has no argument to carry a false, so {"handDown":
    // false} stays silent.
    if (event.value(QLatin1String("handDown")).toBool(false)) {
        log("rtcsdk: raised hand put down by the host");
        callbacks->onConfHandupCancelledResult();
    }
    if (event.contains(QLatin1String("recordPermission"))) {
        const bool allowed = event.value(QLatin1String("recordPermission")).toBool(true);
        log(std::string("rtcsdk: cloud record permission ") + (allowed ? "granted" : "withdrawn"));
        callbacks->onCloudRecordPermissionChanged(allowed);
    }
    // {"recordState": {"state", "error", "reason"}}: the cloud recording as the
    // service reports it, e.g. 2 while another participant records.
    if (event.contains(QLatin1String("recordState"))) {
        // A value that is no object reads as an empty one and is still reported, with state 3,
        // error 0 and an empty reason.
        const QJsonObject record = event.value(QLatin1String("recordState")).toObject();
        const int state = record.value(QLatin1String("state")).toInt(3);
        const int error = record.value(QLatin1String("error")).toInt(0);
        const std::string reason = record.value(QLatin1String("reason")).toString().toStdString();
        log("rtcsdk: cloud record state " + std::to_string(state) + " error=" + std::to_string(error));
        callbacks->onRecordResult(KorvSDK::ZkCloudRecordState(state), error, reason.c_str());
    }
    if (event.contains(QLatin1String("recordFailure"))) {
        const QJsonObject failure = event.value(QLatin1String("recordFailure")).toObject();
        KorvSDK::ZkBaseResult result;
        result.resultCode = failure.value(QLatin1String("code")).toInt(1);
        const std::string message = failure.value(QLatin1String("message")).toString().toStdString();
        result.message = KorvSDK::ZkString(message.c_str());
        log("rtcsdk: cloud record failure " + std::to_string(result.resultCode));
        callbacks->onRecordErrorResult(result);
    }
}
