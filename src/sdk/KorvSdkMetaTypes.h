/*
 * Makes the SDK's types usable as Qt meta types at compile time and offers one entry point,
 * registerAll, for the run-time half. Each macro ties a type to the name spelled in it, which is
 * why the lines stand outside any namespace and write KorvSDK:: in full. A new signal argument
 * needs its declaration here and its line in registerAll. Vectors of SDK records need no
 * declaration, because Qt derives them from the element, whereas ZkRecordArray is the SDK's own
 * template and is declared for its element type.
 */
#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/UILine.h"

#include <QMetaType>
#include <QVector>
#include <string>
#include <vector>

// The SDK records, enumerations and containers that the adaptor's signals carry,
// as Qt meta types, so that queued connections can copy them. Include this
// header to hold them in a QVariant.
Q_DECLARE_METATYPE(KorvSDK::ZkNetTestResult)
Q_DECLARE_METATYPE(KorvSDK::ZkRouteListResult)
Q_DECLARE_METATYPE(KorvSDK::ZkAccountInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkNewRegisterResult)
Q_DECLARE_METATYPE(KorvSDK::ZkServerConfig)
Q_DECLARE_METATYPE(KorvSDK::ZkUpdateProfileResult)
Q_DECLARE_METATYPE(KorvSDK::ZkClientConfigResult)
Q_DECLARE_METATYPE(KorvSDK::ZkDeviceConfigResult)
Q_DECLARE_METATYPE(KorvSDK::ZkThirdPlatformInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkSSOInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkCloudMeetingRoomResult)
Q_DECLARE_METATYPE(KorvSDK::ZkOnlySchemeMeetingInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkBaseResult)
Q_DECLARE_METATYPE(KorvSDK::ZkMeetingCapacityInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkCallUserInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkCallStateInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkCallInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkCallableInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkTheLatestMeetingResult)
Q_DECLARE_METATYPE(KorvSDK::ZkMeetingConlictInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkScheduleMeetingInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkUpgradeCheckResult)
Q_DECLARE_METATYPE(KorvSDK::ZkMediaFileEventArg)
Q_DECLARE_METATYPE(KorvSDK::ZkMeetingRoomInfoForInstant)
Q_DECLARE_METATYPE(KorvSDK::ZkInOutInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkConfCaption)
Q_DECLARE_METATYPE(KorvSDK::ZkSubmitSignResult)
Q_DECLARE_METATYPE(KorvSDK::ZkApplySpeakInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkInteractiveToolInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkWatermarkInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkConfProperty)
Q_DECLARE_METATYPE(KorvSDK::ZkIMPermission)
Q_DECLARE_METATYPE(KorvSDK::ZkMeetingControlMuteChangeParam)
Q_DECLARE_METATYPE(KorvSDK::ZkSpeakersInfoPut)
Q_DECLARE_METATYPE(KorvSDK::ZkRosterInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkVideoStreamInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkConfInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkFace)
Q_DECLARE_METATYPE(KorvSDK::ZkFaceDetailInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkRecordArray<KorvSDK::ZkFaceDetailInfo>)
Q_DECLARE_METATYPE(KorvSDK::ZkFacePosition)
Q_DECLARE_METATYPE(KorvSDK::ZkLocalRecording)
Q_DECLARE_METATYPE(KorvSDK::ZkTranlationSource)
Q_DECLARE_METATYPE(KorvSDK::ZkConfMgmtInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkDownloadStatusInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkDownloadProgress)
Q_DECLARE_METATYPE(KorvSDK::ZkCapabilityResult)
Q_DECLARE_METATYPE(KorvSDK::ZkAuthSyncResult)
Q_DECLARE_METATYPE(KorvSDK::ZkEnterpriseInfoResult)
Q_DECLARE_METATYPE(KorvSDK::ZkMediaDevInfo)
Q_DECLARE_METATYPE(KorvSDK::ZkLoginState)
Q_DECLARE_METATYPE(KorvSDK::ZkScheduleEvent)
Q_DECLARE_METATYPE(KorvSDK::ZkAudioDataType)
Q_DECLARE_METATYPE(KorvSDK::ZkVideoStatus)
Q_DECLARE_METATYPE(KorvSDK::ZkMediaDevType)
Q_DECLARE_METATYPE(KorvSDK::ZkContentState)
Q_DECLARE_METATYPE(KorvSDK::ZkMediaFileEventType)
Q_DECLARE_METATYPE(KorvSDK::ZkCallMode)
Q_DECLARE_METATYPE(KorvSDK::ZkCloudRecordState)
Q_DECLARE_METATYPE(KorvSDK::ZkLocalRecordErrorType)
Q_DECLARE_METATYPE(KorvSDK::ZkDumpType)
Q_DECLARE_METATYPE(ZkUI::UILine)
Q_DECLARE_METATYPE(SDKVideoFrameWrapper)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_TYPEINFO(KorvSDK::ZkMediaManualItem, Q_MOVABLE_TYPE);
// The type info line before this one lets Qt's containers move items as raw memory. That holds
// while the record stays two plain integers; a member that points into its own object would break
// it. It has to stand before the first use of a Qt container of this type.
Q_DECLARE_METATYPE(KorvSDK::ZkMediaManualItem)

// Registers every type above once, under its full name and under the short name
// (without "KorvSDK::") that receivers write in string-based connections.
class KorvSdkMetaTypes
{
public:
    // The class only gives registerAll a scope; there is no state to hold, so no object can be
    // made.
    KorvSdkMetaTypes() = delete;

    // Call it early in start-up, before string-based connections that use these types are made.
    // Repeated calls and calls from several threads are fine: on return the whole list has been
    // registered, whichever caller ran it.
    static void registerAll();
};
