// Another video source shared as content: a second camera or a network stream.

#include "StandInSdk.h"

#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kTriggerPollMs = 200;
constexpr int kCaptureNetworkStream = 2;
constexpr int kCaptureCamera = 4;
// The text with which the client picks the camera it shares as content.
constexpr const char* kSecondDeviceText = "second device";

} // namespace

void StandInSdk::_watchHotPlugFile(const StandInDevicePlan::HotPlug& plug)
{
    m_callbackWorker.postAfter(kTriggerPollMs, [this, plug] {
        if (!QFileInfo::exists(QString::fromStdString(plug.whenFile))) {
            _watchHotPlugFile(plug);
            return;
        }
        _hotPlug(plug);
    });
}

bool StandInSdk::_chooseSecondDevice(KorvSDK::ZkMediaDevType type, const std::string& id, const std::string& text)
{
    if (type != KorvSDK::ZkMediaDevCamera || text != kSecondDeviceText)
        return false;
    // The user's own camera stays as it is: the second device only feeds the content.
    _logLine("rtcsdk: chooseDev second device type=" + std::to_string(int(type)) + " id=" + id);
    return true;
}

void StandInSdk::_nameOtherSource(int captureType, const KorvSDK::ZkContentInfo* info)
{
    if (captureType != kCaptureNetworkStream && captureType != kCaptureCamera)
        return;
    std::string name = info && info->text ? std::string(info->text) : std::string();
    // A stream address may carry a user and password: neither is logged nor shown.
    if (captureType == kCaptureNetworkStream)
        name = QUrl(QString::fromStdString(name)).toString(QUrl::RemoveUserInfo).toStdString();
    _logLine(std::string("rtcsdk: other source ") + (captureType == kCaptureCamera ? "camera" : "stream") + " " +
             name);
    m_meeting.setOtherSourceName(name);
}
