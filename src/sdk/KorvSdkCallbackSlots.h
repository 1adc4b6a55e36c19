/*
 * Holds the SDK's callbacks as a macro list that its user expands by passing in a macro of four
 * arguments, so declarations, overrides and checks can be generated from the same entries.
 * Parameters and argument names are each wrapped in parentheses, which lets lists with commas pass
 * as one macro argument; callbacks without parameters use (). An expansion such as "void name
 * params" therefore yields a complete signature, and "name args" a matching call. The header uses
 * the list once itself, to count the entries and compare the total with the expected number of
 * slots at compile time.
 */
#pragma once

#include "sdk/KorvSdkTypes.h"

#include <vector>

// The SDK's callback interface, one entry per virtual slot in slot order:
// X(slot, name, (parameters), (argument names)). The interface, the adaptor's
// overrides and every test double are checked against this one list, so the
// order the closed library calls cannot drift.
#define KORV_SDK_CALLBACKS(X)                                                                                \
    X(0, onError, (ZkError error), (error))                                                                  \
    X(1, onSocksProxyValidateResult, (const char* result), (result))                                         \
    X(2, onNetworkStateChanged, (bool connected, const char* localAddress), (connected, localAddress))       \
    X(3, onWsConnectStateChanged, (bool connected, const char* text), (connected, text))                     \
    X(4, onNetTestResult, (const ZkNetTestResult& result), (result))                                         \
    X(5, onGetRouteListResult, (const ZkRouteListResult& result), (result))                                  \
    X(6, onSaveRouteCodeResult, (const ZkBaseResult& result), (result))                                      \
    X(7, onDeleteRouteCodeResult, (const ZkBaseResult& result), (result))                                    \
    X(8, onLoginStateChanged, (ZkLoginState state, ZkError error, const ZkAccountInfo& account),             \
      (state, error, account))                                                                               \
    X(9, onKickOut, (ZkKickOutReason reason), (reason))                                                      \
    X(10, onRegisterNewUserError, (const ZkNewRegisterResult& result), (result))                             \
    X(11, onSendVerifyCodeShortMessageResult, (const ZkBaseResult& result), (result))                        \
    X(12, onCheckVerifyCodeResult, (const ZkBaseResult& result), (result))                                   \
    X(13, onVisitorAccountApply, (const ZkBaseResult& result), (result))                                     \
    X(14, onChangePasswordResult, (const ZkBaseResult& result), (result))                                    \
    X(15, onServerConfigChanged, (const ZkServerConfig& config), (config))                                   \
    X(16, onAuthCompositeResult, (const ZkBaseResult& result), (result))                                     \
    X(17, onUpdateProfileResult, (const ZkUpdateProfileResult& result), (result))                            \
    X(18, onClientConfigResult, (const ZkClientConfigResult& result), (result))                              \
    X(19, onGetEnterpriseConfigResult, (bool enabled), (enabled))                                            \
    X(20, onGetUnreadNotificationMsgsCountResult, (int count, const char* text), (count, text))              \
    X(21, onGetVisitorAccountValidTimeResult, (int validTime), (validTime))                                  \
    X(22, onGetExclusiveNameCharactersResult, (const ZkExclusiveNameCharactersResult& result), (result))     \
    X(23, onGetDefaultNameCharactersResult, (const ZkDefaultNameCharactersResult& result), (result))         \
    X(24, onDeviceConfigResult, (const ZkDeviceConfigResult& result), (result))                              \
    X(25, onGetThirdPlatformsResult, (const ZkThirdPlatformsResult& result), (result))                       \
    X(26, onGetEnterpriseDomainNameResult, (const ZkEnterpriseDomainNameResult& result), (result))           \
    X(27, onGetEnterpriseInfoResult, (const ZkEnterpriseInfoResult& result), (result))                       \
    X(28, onUserConfigResponse, (const ZkDeviceConfigResult& result), (result))                              \
    X(29, onMeetingRoomConfigResult, (const ZkCloudMeetingRoomResult& result), (result))                     \
    X(30, onUpdateConfConfigResult, (const ZkBaseResult& result), (result))                                  \
    X(31, onGetConfConfigAboutScheduledCallResult, (const ZkOnlySchemeMeetingInfo& result), (result))        \
    X(32, onUpdateConfConfigAboutScheduledCallResult, (const ZkBaseResult& result), (result))                \
    X(33, onGetConfCapacityResult, (const ZkMeetingCapacityInfo& result), (result))                          \
    X(34, onSetRecoveryConfAfterReconnectionResult, (const ZkBaseResult& result), (result))                  \
    X(35, onSetNoDisturbInHostingResult, (const ZkBaseResult& result), (result))                             \
    X(36, onSetNoDisturbInCallResult, (const ZkBaseResult& result), (result))                                \
    X(37, onUserNameChanged, (int userId, const char* name), (userId, name))                                 \
    X(38, onEnableChangeName, (bool enabled), (enabled))                                                     \
    X(39, onUserHasValidateEmail, (), ())                                                                    \
    X(40, onApiGatewayInfoChanged, (const ZkApiGatewayInfo& info), (info))                                   \
    X(41, onGetCallHistoryResult, (const ZkCallHistoryResult& result), (result))                             \
    X(42, onUserInfoByNumberResult, (const ZkCallUserInfo& info), (info))                                    \
    X(43, onCallStateChanged, (const ZkCallStateInfo& info), (info))                                         \
    X(44, onCallInvited, (bool ringing, const ZkCallInfo& info), (ringing, info))                            \
    X(45, onMeetingInvited, (const char* callNumber, const char* displayName), (callNumber, displayName))    \
    X(46, onMeetingLocked, (const char* meetingId, bool locked), (meetingId, locked))                        \
    X(47, onCallError, (int error), (error))                                                                 \
    X(48, onLiveStatusNotification, (int callIndex, bool isStart, const char* uri, const char* callUri),     \
      (callIndex, isStart, uri, callUri))                                                                    \
    X(49, onGetParticipantInfoResult, (const ZkCallableInfo& info), (info))                                  \
    X(50, onGetScheduledMeetingInfoResult, (const ZkTheLatestMeetingResult& result), (result))               \
    X(51, onGetMeetingConlictInfoResult, (const ZkMeetingConlictInfo& info), (info))                         \
    X(52, onEndMeetingConflictResult, (const ZkBaseResult& result), (result))                                \
    X(53, onScheduleMeetingNotification, (const ZkScheduleMeetingInfo& info), (info))                        \
    X(54, onScheduleMeetingChanged, (ZkScheduleEvent event, bool flag), (event, flag))                       \
    X(55, onMicDataByAEReady, (const void* data, int size, int value1, int value2, int value3, int value4),  \
      (data, size, value1, value2, value3, value4))                                                          \
    X(56, onVideoFrameReady, (const char* sourceId, const ZkVideoFrame& frame), (sourceId, frame))           \
    X(57, onMicEnergyChanged, (int energy), (energy))                                                        \
    X(58, onAudioVolumeChanged, (ZkAudioDataType type, bool changedBySelf), (type, changedBySelf))           \
    X(59, onAudioSpeakerMuteChanged, (bool muted), (muted))                                                  \
    X(60, onHowlingDetected, (bool detected), (detected))                                                    \
    X(61, onVideoStatusChanged, (ZkVideoStatus status), (status))                                            \
    X(62, onDeviceChanged, (const ZkMediaDevType& type), (type))                                             \
    X(63, onUpgradeCheckResult, (const ZkUpgradeCheckResult& result), (result))                              \
    X(64, onUpgradeDownloadResult, (const ZkBaseResult& result), (result))                                   \
    X(65, onUpgradeDownloadProgressChanged, (double percent), (percent))                                     \
    X(66, onContentStateChanged, (ZkContentState state), (state))                                            \
    X(67, onAppWindowCaptureStateChanged, (bool isClosed, bool isOccluded, bool isPaused),                   \
      (isClosed, isOccluded, isPaused))                                                                      \
    X(68, onAppWindowCapture_noExternalScreenStateChanged, (bool isClosed, bool isOccluded, bool isPaused),  \
      (isClosed, isOccluded, isPaused))                                                                      \
    X(69, onShareMediaFileStatusChanged, (const ZkMediaFileEventType& type, const ZkMediaFileEventArg& arg), \
      (type, arg))                                                                                           \
    X(70, onMediaFileStart, (bool hasAudio, bool hasVideo), (hasAudio, hasVideo))                            \
    X(71, onMediaFileStop, (bool hasAudio, bool hasVideo), (hasAudio, hasVideo))                             \
    X(72, onAppWindowVisibleArea, (int x, int y, int width, int height), (x, y, width, height))              \
    X(73, onWhiteboardStart, (const char* text), (text))                                                     \
    X(74, onWhiteboardStop, (), ())                                                                          \
    X(75, onWhiteboardReceiveLine, (const IZkPaintLineParam& line), (line))                                  \
    X(76, onWhiteboardClean, (), ())                                                                         \
    X(77, onAnnotationStart, (), ())                                                                         \
    X(78, onAnnotationStop, (), ())                                                                          \
    X(79, onAnnotationReceiveLine, (const IZkPaintLineParam& line), (line))                                  \
    X(80, onAnnotationClean, (), ())                                                                         \
    X(81, onAnnotationLineRecvFeedback, (const char* uuid), (uuid))                                          \
    X(82, onMeetingRoomInfoForInstant, (const ZkMeetingRoomInfoForInstant& info), (info))                    \
    X(83, onConfHandupCancelledResult, (), ())                                                               \
    X(84, onConfInOutNotification, (const ZkArray<ZkInOutInfo>& notices), (notices))                         \
    X(85, onConfCaptionChanged, (const ZkConfCaption& caption), (caption))                                   \
    X(86, onSignInResult, (const ZkSubmitSignResult& result), (result))                                      \
    X(87, onApplySpeakingResult, (int value, const ZkApplySpeakInfo& info), (value, info))                   \
    X(88, onSetUserNameInMeetingResult, (const ZkBaseResult& result), (result))                              \
    X(89, onConfCallModeChanged, (int callIndex, ZkCallMode mode, const char* reason),                       \
      (callIndex, mode, reason))                                                                             \
    X(90, onInteractiveToolInfoResult, (const ZkInteractiveToolInfo& info), (info))                          \
    X(91, onGetSensitiveWordsResult, (const ZkSensitiveWordsInfo& info), (info))                             \
    X(92, onGetWatermarkResult, (const ZkWatermarkInfo& info), (info))                                       \
    X(93, onMicStatusChanged, (bool muted), (muted))                                                         \
    X(94, onNetworkIndicatorLevelChanged, (int level), (level))                                              \
    X(95, onConfPropertyChanged, (const ZkConfProperty& property), (property))                               \
    X(96, onHostAuthorityChanged, (bool isHost), (isHost))                                                   \
    X(97, onCoChairAuthorityChanged, (bool isCochair), (isCochair))                                          \
    X(98, onIMPermissionChanged, (const ZkIMPermission& permission), (permission))                           \
    X(99, onReceiveNotificationMsg, (const char* jsonMsg), (jsonMsg))                                        \
    X(100, onModifyNameAuthority, (const char* meetingId, bool changeable), (meetingId, changeable))         \
    X(101, onMeetingTranslateChanged, (bool flag1, bool flag2), (flag1, flag2))                              \
    X(102, onMeetingControlEnableSort, (const char* text), (text))                                           \
    X(103, onMeetingControlMuteActionChange, (const char* text), (text))                                     \
    X(104, onMeetingControlVideoMuteActionChange, (const ZkMeetingControlMuteChangeParam& param), (param))   \
    X(105, onSpeakersChanged, (ZkArray<ZkSpeakersInfoPut>& speakers), (speakers))                            \
    X(106, onRosterChanged, (const ZkRosterInfo& roster), (roster))                                          \
    X(107, onVideoStreamChanged, (const ZkArray<ZkVideoStreamInfo>& streams), (streams))                     \
    X(108, onConfInfoChanged, (const ZkConfInfo& info), (info))                                              \
    X(109, onEndDynamicGroupResult, (const ZkBaseResult& result), (result))                                  \
    X(110, onLogUploadResult, (const ZkLogUploadResult& result), (result))                                   \
    X(111, onCanUseVideoVirtualBackground, (bool canUse), (canUse))                                          \
    X(112, onCanUseVideoFilters, (bool canUse), (canUse))                                                    \
    X(113, onCanUseFaceRecognition, (bool canUse, const char* text), (canUse, text))                         \
    X(114, onAIFaceInfoResult, (const ZkFace& face), (face))                                                 \
    X(115, onRecordResult, (const ZkCloudRecordState& state, int error, const char* reason),                 \
      (state, error, reason))                                                                                \
    X(116, onRecordErrorResult, (const ZkBaseResult& result), (result))                                      \
    X(117, onLocalRecordStatusChanged, (bool isInRecord, const char* bizId), (isInRecord, bizId))            \
    X(118, onNearExpiredVodNoticeInfo, (ZkNearExpiredVodNoticeInfo& info), (info))                           \
    X(119, onLocalRecordResult,                                                                              \
      (bool isSuccess, ZkLocalRecordErrorType code, const char* filePath, const char* bizId),                \
      (isSuccess, code, filePath, bizId))                                                                    \
    X(120, onLocalRecordDbChanged, (const std::vector<ZkLocalRecording>& recordings), (recordings))          \
    X(121, onTranslationLanguageConfigResult, (const ZkTranslationLanguageConfigResult& result), (result))   \
    X(122, onTranslatioWSMessageRecieved, (const ZkTranlationSource& source), (source))                      \
    X(123, onHostMeetingUrlResult, (const char* url), (url))                                                 \
    X(124, onConfMgmtChanged, (const ZkConfMgmtInfo& info), (info))                                          \
    X(125, onMeetingControlMuteResult, (const ZkBaseResult& result), (result))                               \
    X(126, onGetMeetingControlConfigResult, (const ZkMeetingControlConfigInfo& info), (info))                \
    X(127, onDownloadStatusChanged, (const ZkDownloadStatusInfo& info), (info))                              \
    X(128, onDownloadProgressChanged, (const ZkDownloadProgress& progress), (progress))                      \
    X(129, onReportCapabilityResult, (const ZkCapabilityResult& result), (result))                           \
    X(130, onExDevicesChanged, (), ())                                                                       \
    X(131, onAuthSyncResult, (const ZkAuthSyncResult& result), (result))                                     \
    X(132, onCloudRecordPermissionChanged, (bool granted), (granted))

namespace KorvSDK {

// The counting macro ignores its four arguments and leaves "+1" for each entry, so the initialiser
// becomes 0 +1 +1 and so on, closed by the semicolon that stands alone below. A list of three
// entries would give 3. The value is a compile-time constant, so it can also size arrays or bound
// loops over the slots. The helper macro is undefined straight afterwards so that its name does
// not leak into files that include this header.
constexpr int kKorvSdkCallbackCount = 0
#define KORV_SDK_CALLBACK_COUNT(slot, name, params, args) +1
    KORV_SDK_CALLBACKS(KORV_SDK_CALLBACK_COUNT)
#undef KORV_SDK_CALLBACK_COUNT
    ;
// The slots run from 0 to 132, which makes 133 entries; deleting one would give 132 and stop the
// build. The check sees the total alone: two swapped entries or a repeated slot number would still
// pass, because the slot argument is not used in the count. When adding or moving an entry, keep
// the numbers consecutive and in list order by hand, and change this figure only if the SDK's own
// interface has changed.
static_assert(kKorvSdkCallbackCount == 133, "the SDK's callback interface has 133 slots");

} // namespace KorvSDK
