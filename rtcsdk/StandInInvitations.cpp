#include "StandInInvitations.h"

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

void StandInInvitations::report(const QJsonObject& event, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    if (event.contains(QLatin1String("invitation"))) {
        const QJsonObject invitation = event.value(QLatin1String("invitation")).toObject();
        const std::string number = invitation.value(QLatin1String("callerNumber")).toString().toStdString();
        const std::string name = invitation.value(QLatin1String("callerName")).toString().toStdString();
        KorvSDK::ZkCallInfo info;
        info.callerNumber = KorvSDK::ZkString(number.c_str());
        info.callerName = KorvSDK::ZkString(name.c_str());
        log("rtcsdk: invitation during the meeting from " + number);
        callbacks->onCallInvited(true, info);
    }
    if (event.value(QLatin1String("invitationCancel")).toBool(false)) {
        log("rtcsdk: invitation cancelled");
        callbacks->onCallInvited(false, KorvSDK::ZkCallInfo());
    }
}
