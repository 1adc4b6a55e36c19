/*
 * Enters the types carried by the adaptor's signals into Qt's run-time table of meta types, where
 * connections and lookups find them by name. Control comes in through registerAll, which runs one
 * list behind a once flag; the registerType helper puts two names for a type on the same type id.
 * The compile-time half, the Q_DECLARE_METATYPE lines, is mostly in the header. The list has to
 * run before the first connection or queued emission that looks up one of its names.
 */
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZkGroupEntry.h"

#include "sdk/ZkTranslationSource.h"

#include <mutex>

namespace {
// T must be known to Qt as a meta type at compile time. shortName is plain text matched at run
// time, so a misspelling still compiles and shows only when a lookup fails. For ZkCallInfo the two
// calls leave "KorvSDK::ZkCallInfo" and "ZkCallInfo" on one id.
template <typename T> void registerType(const char* shortName)
{
    qRegisterMetaType<T>();
    // Adds an alias rather than a second type. For a type outside any namespace, such as
    // SDKVideoFrameWrapper, both names are equal and this call finds the entry just made.
    qRegisterMetaType<T>(shortName);
}
} // namespace

void KorvSdkMetaTypes::registerAll()
{
    // One flag serves the whole process: later calls return at once, and a call that arrives while
    // another thread is registering waits until the list is done.
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerType<KorvSDK::ZkNetTestResult>("ZkNetTestResult");
        registerType<KorvSDK::ZkRouteListResult>("ZkRouteListResult");
        registerType<KorvSDK::ZkAccountInfo>("ZkAccountInfo");
        registerType<KorvSDK::ZkNewRegisterResult>("ZkNewRegisterResult");
        registerType<KorvSDK::ZkServerConfig>("ZkServerConfig");
        registerType<KorvSDK::ZkUpdateProfileResult>("ZkUpdateProfileResult");
        registerType<KorvSDK::ZkClientConfigResult>("ZkClientConfigResult");
        registerType<KorvSDK::ZkDeviceConfigResult>("ZkDeviceConfigResult");
        registerType<KorvSDK::ZkThirdPlatformInfo>("ZkThirdPlatformInfo");
        registerType<KorvSDK::ZkSSOInfo>("ZkSSOInfo");
        registerType<KorvSDK::ZkCloudMeetingRoomResult>("ZkCloudMeetingRoomResult");
        registerType<KorvSDK::ZkOnlySchemeMeetingInfo>("ZkOnlySchemeMeetingInfo");
        registerType<KorvSDK::ZkBaseResult>("ZkBaseResult");
        // Not among the header's declarations; the type comes in through sdk/ZkGroupEntry.h.
        registerType<ZkGroupEntry>("ZkGroupEntry");
        registerType<KorvSDK::ZkMeetingCapacityInfo>("ZkMeetingCapacityInfo");
        registerType<KorvSDK::ZkCallUserInfo>("ZkCallUserInfo");
        registerType<KorvSDK::ZkCallStateInfo>("ZkCallStateInfo");
        registerType<KorvSDK::ZkCallInfo>("ZkCallInfo");
        registerType<KorvSDK::ZkCallableInfo>("ZkCallableInfo");
        registerType<KorvSDK::ZkTheLatestMeetingResult>("ZkTheLatestMeetingResult");
        registerType<KorvSDK::ZkMeetingConlictInfo>("ZkMeetingConlictInfo");
        registerType<KorvSDK::ZkScheduleMeetingInfo>("ZkScheduleMeetingInfo");
        registerType<KorvSDK::ZkUpgradeCheckResult>("ZkUpgradeCheckResult");
        registerType<KorvSDK::ZkMediaFileEventArg>("ZkMediaFileEventArg");
        registerType<KorvSDK::ZkMeetingRoomInfoForInstant>("ZkMeetingRoomInfoForInstant");
        registerType<KorvSDK::ZkInOutInfo>("ZkInOutInfo");
        registerType<KorvSDK::ZkConfCaption>("ZkConfCaption");
        registerType<KorvSDK::ZkSubmitSignResult>("ZkSubmitSignResult");
        registerType<KorvSDK::ZkApplySpeakInfo>("ZkApplySpeakInfo");
        registerType<KorvSDK::ZkInteractiveToolInfo>("ZkInteractiveToolInfo");
        registerType<KorvSDK::ZkWatermarkInfo>("ZkWatermarkInfo");
        registerType<KorvSDK::ZkConfProperty>("ZkConfProperty");
        registerType<KorvSDK::ZkIMPermission>("ZkIMPermission");
        registerType<KorvSDK::ZkMeetingControlMuteChangeParam>("ZkMeetingControlMuteChangeParam");
        registerType<KorvSDK::ZkSpeakersInfoPut>("ZkSpeakersInfoPut");
        registerType<KorvSDK::ZkRosterInfo>("ZkRosterInfo");
        registerType<KorvSDK::ZkVideoStreamInfo>("ZkVideoStreamInfo");
        registerType<KorvSDK::ZkConfInfo>("ZkConfInfo");
        registerType<KorvSDK::ZkFace>("ZkFace");
        registerType<KorvSDK::ZkFaceDetailInfo>("ZkFaceDetailInfo");
        // The alias says ZkArray although the C++ template is ZkRecordArray, so a signature has to
        // spell "ZkArray<ZkFaceDetailInfo>" to match this short name.
        registerType<KorvSDK::ZkRecordArray<KorvSDK::ZkFaceDetailInfo>>("ZkArray<ZkFaceDetailInfo>");
        registerType<KorvSDK::ZkFacePosition>("ZkFacePosition");
        registerType<KorvSDK::ZkLocalRecording>("ZkLocalRecording");
        registerType<KorvSDK::ZkTranlationSource>("ZkTranlationSource");
        // A different type from KorvSDK::ZkTranlationSource in the line before. The spelling
        // "Tranlation" is part of both lookup names, so it has to change together with the
        // signatures that use it.
        registerType<Translate::TranlationSource>("TranlationSource");
        // A copy duplicates the array of group entries but not the names they point to, which live
        // only as long as the SDK's callback. A receiver reached through a queue must not read
        // them.
        registerType<KorvSDK::ZkConfMgmtInfo>("ZkConfMgmtInfo");
        registerType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
        registerType<KorvSDK::ZkDownloadProgress>("ZkDownloadProgress");
        registerType<KorvSDK::ZkCapabilityResult>("ZkCapabilityResult");
        registerType<KorvSDK::ZkAuthSyncResult>("ZkAuthSyncResult");
        registerType<KorvSDK::ZkEnterpriseInfoResult>("ZkEnterpriseInfoResult");
        // Copies hold the same two text pointers into the SDK's device list, not texts of their
        // own.
        registerType<KorvSDK::ZkMediaDevInfo>("ZkMediaDevInfo");
        registerType<KorvSDK::ZkLoginState>("ZkLoginState");
        registerType<KorvSDK::ZkScheduleEvent>("ZkScheduleEvent");
        registerType<KorvSDK::ZkAudioDataType>("ZkAudioDataType");
        registerType<KorvSDK::ZkVideoStatus>("ZkVideoStatus");
        registerType<KorvSDK::ZkMediaDevType>("ZkMediaDevType");
        registerType<KorvSDK::ZkContentState>("ZkContentState");
        registerType<KorvSDK::ZkMediaFileEventType>("ZkMediaFileEventType");
        registerType<KorvSDK::ZkCallMode>("ZkCallMode");
        registerType<KorvSDK::ZkCloudRecordState>("ZkCloudRecordState");
        registerType<KorvSDK::ZkLocalRecordErrorType>("ZkLocalRecordErrorType");
        registerType<KorvSDK::ZkDumpType>("ZkDumpType");
        // Qt builds the meta type of these vectors from their element type, so the header declares
        // only the elements.
        registerType<std::vector<KorvSDK::ZkThirdPlatformInfo>>("std::vector<ZkThirdPlatformInfo>");
        registerType<std::vector<KorvSDK::ZkInOutInfo>>("std::vector<ZkInOutInfo>");
        registerType<std::vector<KorvSDK::ZkVideoStreamInfo>>("std::vector<ZkVideoStreamInfo>");
        registerType<std::vector<KorvSDK::ZkLocalRecording>>("std::vector<ZkLocalRecording>");
        registerType<QVector<KorvSDK::ZkSpeakersInfoPut>>("QVector<ZkSpeakersInfoPut>");
        registerType<ZkUI::UILine>("UILine");
        registerType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
        // These names have no shorter form, so one registration under the full name is enough and
        // registerType is not used.
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<std::vector<std::string>>("std::vector<std::string>");
    });
}
