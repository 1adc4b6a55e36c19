/*
 * Holds one macro list of the SDK's 204 calls and derives from it, at compile time, an enum of
 * slot numbers, an entry count and a table of those numbers. Code that uses the list passes
 * KORV_SDK_SLOTS a helper macro with five parameters, and the preprocessor writes that helper's
 * text once per entry, in list order. Two static assertions then compare the count and the
 * numbering with the fixed layout, so a dropped, repeated or moved number stops the build instead
 * of sending a call to the wrong virtual function. Nothing here keeps state that changes at run
 * time.
 */
#pragma once

#include "sdk/KorvSdkTypes.h"

#include <string>

namespace KorvSDK {
// Slot 0 takes this type and the next by pointer, so a declaration is enough to spell its
// signature; the full definitions are needed where code implements the callbacks or fills in the
// settings. Keep the class and struct keywords equal to those of the definitions: MSVC builds the
// keyword into mangled names, so a mismatch draws a warning and can end in an unresolved symbol at
// link time.
class IKorvSDKCallbacks;
// The list spells its types without a namespace, so an expansion that uses the result or parameter
// column has to stand inside KorvSDK or where its names are visible. A macro body is not checked
// when it is defined, which means a missing type shows up first at such an expansion. Types passed
// by value, such as ZkSessionInfo at slots 167 and 168 or ZkVideoDenoiserOptions at slot 153, must
// be complete wherever the function is defined or called, and their layout has to match the
// library's because the contents themselves are handed over.
struct ZkSdkStartupSettings;
} // namespace KorvSDK

// The SDK's request interface, one entry per virtual slot in slot order:
// X(slot, result, name, (parameters), (argument names)). The interface the client calls and every
// implementation of it are generated from this one list, so the order the closed
// library expects cannot drift. Texts are UTF-8 unless a parameter says gbk.
// Slots 81, 82, 131, 132 and 184 to 186 exist in the library but are never called.
#define KORV_SDK_SLOTS(X)                                                                                    \
    X(0, int, init, (IKorvSDKCallbacks * callbacks, ZkSdkStartupSettings * settings), (callbacks, settings)) \
    X(1, void, shutdown, (), ())                                                                             \
    X(2, void, reboot, (), ())                                                                               \
    X(3, void, updateRestServer, (const char* address), (address))                                           \
    X(4, void, setUserAgent, (const char* userAgent), (userAgent))                                           \
    X(5, void, setProxy, (ZkProxyType type, ZkNetProxy * proxy), (type, proxy))                              \
    X(6, void, validateSocksProxy, (ZkNetProxy * proxy), (proxy))                                            \
    X(7, void, netTest, (), ())                                                                              \
    X(8, void, getRouteList, (), ())                                                                         \
    X(9, void, saveRouteCode, (const char* routeCode), (routeCode))                                          \
    X(10, void, deleteRouteCode, (), ())                                                                     \
    X(11, void, loginZkAccount,                                                                              \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(12, void, loginExtToken, (const char* text1, const char* text2), (text1, text2))                       \
    X(13, void, loginExtUserId,                                                                              \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(14, void, login, (const char* account, const char* password, const char* enhancedPassword, bool flag), \
      (account, password, enhancedPassword, flag))                                                           \
    X(15, void, loginKestroByVerifyCode,                                                                     \
      (const char* text1, const char* text2, const char* text3, bool flag),                                  \
      (text1, text2, text3, flag))                                                                           \
    X(16, void, loginWithExtId, (const char* text1, const char* text2, const char* text3, bool flag),        \
      (text1, text2, text3, flag))                                                                           \
    X(17, void, loginExternalAccountOld, (const char* text1, const char* text2, const char* text3),          \
      (text1, text2, text3))                                                                                 \
    X(18, void, anomousLogin, (const char* text), (text))                                                    \
    X(19, void, loginWithToken, (const char* account, ZkTokenLoginParam* param, bool flag),                  \
      (account, param, flag))                                                                                \
    X(20, void, oauthCodeLogin,                                                                              \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(21, void, newUserRegistration,                                                                         \
      (const char* text1, const char* text2, const char* text3, const char* password, const char* text5,     \
       const char* enhancedPassword),                                                                        \
      (text1, text2, text3, password, text5, enhancedPassword))                                              \
    X(22, void, SSOLogin, (const char* text1, const char* text2), (text1, text2))                            \
    X(23, void, thirdPartyLogin, (const char* text1, const char* text2, const char* text3),                  \
      (text1, text2, text3))                                                                                 \
    X(24, void, autoLogin, (const char* account, const char* password, bool enhancedPassword),               \
      (account, password, enhancedPassword))                                                                 \
    X(25, void, logout, (), ())                                                                              \
    X(26, void, loginExtTokenOnly, (const char* token), (token))                                             \
    X(27, void, visitorAccountApply,                                                                         \
      (const char* text1, const char* text2, const char* text3, const char* text4, const char* text5),       \
      (text1, text2, text3, text4, text5))                                                                   \
    X(28, void, sendVerifyCode,                                                                              \
      (const char* account, const char* name, ZkVerificationCodeType* type,                                  \
       ZkVerificationCodeDevice* device),                                                                    \
      (account, name, type, device))                                                                         \
    X(29, void, checkVerifyCode, (const char* text1, const char* text2), (text1, text2))                     \
    X(30, void, forgetCodeChangeCode,                                                                        \
      (const char* account, const char* newPassword, const char* code, ZkVerificationCodeDevice* device),    \
      (account, newPassword, code, device))                                                                  \
    X(31, void, changePassword,                                                                              \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(32, void, updateProfile, (ZkUserProfileType type, const char* value), (type, value))                   \
    X(33, void, getSSOInfoWithEmail, (const char* email), (email))                                           \
    X(34, void, getEnterpriseConfig, (const char* text), (text))                                             \
    X(35, void, getUnreadNotificationMsgsCount, (), ())                                                      \
    X(36, void, getThirdLoginCompanyInfo, (), ())                                                            \
    X(37, void, getVisitorAccountValidTime, (), ())                                                          \
    X(38, void, getClientConfig, (const char* key), (key))                                                   \
    X(39, void, getServerConfig, (), ())                                                                     \
    X(40, void, getUserServerConfig, (), ())                                                                 \
    X(41, void, getDefaultServerConfig, (), ())                                                              \
    X(42, void, getMeetingRoomConfig, (), ())                                                                \
    X(43, void, updateConfConfig, (const char* json, const char* id), (json, id))                            \
    X(44, void, getConfigForChargeMeeting, (const char* text), (text))                                       \
    X(45, void, updateConfigForChargeMeeting, (const char* text1, const char* text2), (text1, text2))        \
    X(46, void, getMeetingCapacity, (const char* meetingNumber), (meetingNumber))                            \
    X(47, void, setEnableCallRecovery, (bool enabled), (enabled))                                            \
    X(48, void, setNoDisturbInCall, (bool enabled), (enabled))                                               \
    X(49, void, setNoDisturbInHosting, (bool enabled), (enabled))                                            \
    X(50, void, callHistory, (), ())                                                                         \
    X(51, void, makeCall,                                                                                    \
      (const char* number, const char* text2, ZkCallMode mode, const char* text4, const char* text5,         \
       const char* text6, bool flag1, bool flag2),                                                           \
      (number, text2, mode, text4, text5, text6, flag1, flag2))                                              \
    X(52, void, dropCall, (), ())                                                                            \
    X(53, void, endMeeting, (const char* text1, const char* text2), (text1, text2))                          \
    X(54, void, acceptCall, (), ())                                                                          \
    X(55, void, rejectCall, (), ())                                                                          \
    X(56, void, queryParticipantInfo, (const char* number), (number))                                        \
    X(57, void, requestingTheLatestMeetingInterFace, (), ())                                                 \
    X(58, void, queryMeetingConlictInfo, (), ())                                                             \
    X(59, void, endConlictMeeting, (const char* id), (id))                                                   \
    X(60, void, setVideoProfile, (ZkVideoProfile * profile), (profile))                                      \
    X(61, void, setRenderResources, (ZkArray<uint64_t> * renderIds), (renderIds))                            \
    X(62, void, setVideoRenderConfig, (bool flag, ZkArray<uint64_t>* renderIds, uint64_t value),             \
      (flag, renderIds, value))                                                                              \
    X(63, void, setLocalPreviewFlip, (bool flip), (flip))                                                    \
    X(64, void, openOtherLocalPreview, (uint64_t renderId), (renderId))                                      \
    X(65, void, closeOtherLocalPreview, (uint64_t renderId), (renderId))                                     \
    X(66, void, startCamera, (), ())                                                                         \
    X(67, void, stopCamera, (), ())                                                                          \
    X(68, void, clearLocalPreview, (), ())                                                                   \
    X(69, void, clearOtherLocalPreview, (uint64_t renderId), (renderId))                                     \
    X(70, int, getVideoFrame, (const char* sourceId, bool flag, ZkVideoFrame& frame, ZkVideoFormat format),  \
      (sourceId, flag, frame, format))                                                                       \
    X(71, int, getSpeakerPeakMeter, (), ())                                                                  \
    X(72, int, getSpeakerVolume, (), ())                                                                     \
    X(73, void, setSpeakerVolume, (int volume), (volume))                                                    \
    X(74, int, getMicPeakMeter, (), ())                                                                      \
    X(75, int, getMicVolume, (), ())                                                                         \
    X(76, void, setMicVolume, (int volume), (volume))                                                        \
    X(77, void, startAudioCapture, (), ())                                                                   \
    X(78, void, stopAudioCapture, (), ())                                                                    \
    X(79, void, setAudioPeakMeterEnabled, (bool enabled), (enabled))                                         \
    X(80, ZkArray<ZkAudioMeterInfo>*, getAudioPeakMeters, (), ())                                            \
    X(81, void, reserved81, (), ())                                                                          \
    X(82, void, reserved82, (), ())                                                                          \
    X(83, void, enablePulseHelper, (bool enabled), (enabled))                                                \
    X(84, void*, getMonitorList, (), ())                                                                     \
    X(85, ZkArray<ZkMediaDevInfo>*, getDevList, (ZkMediaDevType type), (type))                               \
    X(86, void, chooseDev, (ZkMediaDevType type, const char* deviceId, const char* text, bool flag),         \
      (type, deviceId, text, flag))                                                                          \
    X(87, void, startPlayWavFile, (const char* gbkPath, int value), (gbkPath, value))                        \
    X(88, void, stopPlayWavfile, (), ())                                                                     \
    X(89, void, enableListnerTest, (bool enabled), (enabled))                                                \
    X(90, void, upgradeCheck, (const char* platform, const char* channel, const char* clientType),           \
      (platform, channel, clientType))                                                                       \
    X(91, void, upgradeDownload, (), ())                                                                     \
    X(92, void, upgradeStopDownload, (), ())                                                                 \
    X(93, void, startContentSharing, (ZkDualStreamMode mode, bool flag1, bool flag2), (mode, flag1, flag2))  \
    X(94, void, stopContentSharing, (), ())                                                                  \
    X(95, void, startContentCapture, (ZkContentCaptureType type, ZkContentInfo * info, bool flag),           \
      (type, info, flag))                                                                                    \
    X(96, void, pauseContentCapture, (), ())                                                                 \
    X(97, void, resumeContentCapture, (), ())                                                                \
    X(98, void, stopContentCapture, (), ())                                                                  \
    X(99, void, setNotIgnoreCaptureWnd, (void* window), (window))                                            \
    X(100, ZkArray<ZkAppWindowInfo>*, getTopLevelAppList, (), ())                                            \
    X(101, void, getAppWindowVisibleArea, (void* window, int& x, int& y, int& width, int& height),           \
      (window, x, y, width, height))                                                                         \
    X(102, void, getMonitorThumbnail,                                                                        \
      (const char* monitorId, unsigned char*& pixels, int& width, int& height, bool* success),               \
      (monitorId, pixels, width, height, success))                                                           \
    X(103, void, updateContentCaptureRegion, (const char* sourceId, int x, int y, int width, int height),    \
      (sourceId, x, y, width, height))                                                                       \
    X(104, ZkMediaFileType, getMediaFileType, (const wchar_t* path), (path))                                 \
    X(105, void, seekContentCapture, (int64_t position), (position))                                         \
    X(106, void, adjustContentVolume, (float volume), (volume))                                              \
    X(107, void, setEnableMutilContent, (bool enabled), (enabled))                                           \
    X(108, void, needSpeakerChanged, (bool needed), (needed))                                                \
    X(109, void, setEnableDualScreenMode, (bool enabled), (enabled))                                         \
    X(110, void, startWhiteboard, (), ())                                                                    \
    X(111, void, stopWhiteboard, (), ())                                                                     \
    X(112, void, cleanWhiteboard, (), ())                                                                    \
    X(113, void, sendWhiteboardLine, (ZkLine * line), (line))                                                \
    X(114, void, startAnnotation, (), ())                                                                    \
    X(115, void, stopAnnotation, (), ())                                                                     \
    X(116, void, cleanAnnotation, (), ())                                                                    \
    X(117, void, sendAnnotationLine, (ZkLine * line), (line))                                                \
    X(118, void, sendSpeakingRequest, (bool ask), (ask))                                                     \
    X(119, void, sendSpeakingEnd, (), ())                                                                    \
    X(120, void, applySpeaking, (ZkApplySpeaking * info), (info))                                            \
    X(121, void, submitSignatureInfos, (const char* text1, const char* text2), (text1, text2))               \
    X(122, void, getMeetingRoomInfoForInstant,                                                               \
      (const char* gbkConfNumber, const char* gbkMeetingId, const char* gbkScheduleId),                      \
      (gbkConfNumber, gbkMeetingId, gbkScheduleId))                                                          \
    X(123, void, getSensitiveWords, (), ())                                                                  \
    X(124, void, getWatermarkInformation, (const char* text), (text))                                        \
    X(125, void, setUserNameInMeeting,                                                                       \
      (const char* text1, const char* text2, const char* text3, const char* text4, const char* text5),       \
      (text1, text2, text3, text4, text5))                                                                   \
    X(126, void, dialDtmf, (int value, const std::string& text1, const std::string& text2),                  \
      (value, text1, text2))                                                                                 \
    X(127, void, farEndHardwareControlForUri,                                                                \
      (const char* participantUri, ZkFECCCommand command, int value),                                        \
      (participantUri, command, value))                                                                      \
    X(128, void, changeCallMode, (int callIndex, ZkCallMode mode, bool flag1, bool flag2),                   \
      (callIndex, mode, flag1, flag2))                                                                       \
    X(129, void, setVideoMute, (bool muted), (muted))                                                        \
    X(130, void, setMicMute, (bool muted), (muted))                                                          \
    X(131, void, reserved131, (), ())                                                                        \
    X(132, void, reserved132, (), ())                                                                        \
    X(133, void, changeLayout, (ZkArray<ZkUnityLayoutRequest> * requests), (requests))                       \
    X(134, void, endGroup, (const char* text1, const char* text2), (text1, text2))                           \
    X(135, ZkStatistics*, getStatistics, (), ())                                                             \
    X(136, ZkDetailStatistics*, getDetailStatistics, (), ())                                                 \
    X(137, void, eventReport, (const char* text1, const char* text2, const char* text3),                     \
      (text1, text2, text3))                                                                                 \
    X(138, void, log, (const char* line), (line))                                                            \
    X(139, void, logUpload, (int kind, const char* text), (kind, text))                                      \
    X(140, unsigned int, getDumpFlagValue, (ZkDumpType type), (type))                                        \
    X(141, void, setMediaDumpMask, (unsigned int mask), (mask))                                              \
    X(142, void, saveDump, (), ())                                                                           \
    X(143, void, enableAudioDump, (), ())                                                                    \
    X(144, void, disableAEDumper, (), ())                                                                    \
    X(145, void, markAEDumper, (), ())                                                                       \
    X(146, void, enableAEDumper, (const char* text, unsigned int value), (text, value))                      \
    X(147, void, enableEB, (bool enabled), (enabled))                                                        \
    X(148, void, startAIFace, (bool start, ZkFaceType type), (start, type))                                  \
    X(149, void, setVirtualBgMode, (ZkVirtualBgMode mode), (mode))                                           \
    X(150, void, setVirtualBgImg, (const char* imagePath), (imagePath))                                      \
    X(151, void, setVideoFilterEffect, (ZkFilterStyle style, int level), (style, level))                     \
    X(152, void, setVideoBeautyEffect, (ZkBeautyStyle style, int level), (style, level))                     \
    X(153, void, setVideoDenoiserOptions, (bool enabled, ZkVideoDenoiserOptions options),                    \
      (enabled, options))                                                                                    \
    X(154, void, setVideoLowLightEnhanceOptions, (bool enabled, ZkVideoLowLightEnhanceOptions options),      \
      (enabled, options))                                                                                    \
    X(155, void, setRemoteContentSharpenEnabled, (bool enabled), (enabled))                                  \
    X(156, void, startCloudRecord, (bool flag), (flag))                                                      \
    X(157, void, stopCloudRecord, (), ())                                                                    \
    X(158, void, startLocalRecord,                                                                           \
      (const char* filePath, ZkLocalRecordType type, ZkLocalRecordMode mode, ZkVideoResolution resolution,   \
       bool flag, ZkLocalRecordBusinessInfo* businessInfo),                                                  \
      (filePath, type, mode, resolution, flag, businessInfo))                                                \
    X(159, void, stopLocalRecord, (const char* businessId), (businessId))                                    \
    X(160, void, updateLocalRecordLayout, (ZkLocalRecordLayout * layout), (layout))                          \
    X(161, void, setRecordingsFilePath, (ZkLocalRecordStorePath * path), (path))                             \
    X(162, void, nearExpireVodNoticeRequest, (bool flag1, bool flag2, bool flag3), (flag1, flag2, flag3))    \
    X(163, void, sendTranslationLanguageConfig,                                                              \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(164, void, audioCaptureLimitSourceKey, (int value, bool flag1, bool flag2), (value, flag1, flag2))     \
    X(165, void, clearAudioCaptureLimitSourceKey, (bool flag), (flag))                                       \
    X(166, void, closeExtraMediaSession, (int value), (value))                                               \
    X(167, void, openExtraMediaSession, (ZkSessionInfo info), (info))                                        \
    X(168, void, updataExtraMediaSession, (ZkSessionInfo info), (info))                                      \
    X(169, void, setAudioCompressLimit, (int value, float limit), (value, limit))                            \
    X(170, void, getHostMeetingUrl, (const char* meetingNumber), (meetingNumber))                            \
    X(171, void, meetingControlMuteRequest,                                                                  \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(172, void, getMeetingControlConfig, (const char* text1, const char* text2), (text1, text2))            \
    X(173, void, updateEnableUnmuteQuerySettings, (bool enabled), (enabled))                                 \
    X(174, void, reportAppInfo, (int64_t value), (value))                                                    \
    X(175, void, updateNetworkAddress, (const char* text1, const char* text2), (text1, text2))               \
    X(176, void, updateLocale, (const char* locale), (locale))                                               \
    X(177, void, downloadFile, (const char* url, const char* gbkDirectory), (url, gbkDirectory))             \
    X(178, void, cancelDownload, (const char* id), (id))                                                     \
    X(179, int, AESCTR_decrypt,                                                                              \
      (unsigned char* input, int length, const unsigned char* key, int keyLength, unsigned char* output,     \
       int& outputLength),                                                                                   \
      (input, length, key, keyLength, output, outputLength))                                                 \
    X(180, void, reportCapability, (int64_t capability), (capability))                                       \
    X(181, void, replyMeetingControlMuteAction, (bool flag, const char* text), (flag, text))                 \
    X(182, void, getAuthSync, (const char* text), (text))                                                    \
    X(183, void, orientationChanged, (int orientation), (orientation))                                       \
    X(184, void, reserved184, (), ())                                                                        \
    X(185, void, reserved185, (), ())                                                                        \
    X(186, void, reserved186, (), ())                                                                        \
    X(187, void, openLanguageChannel, (int value, const char* language, bool flag1, bool flag2),             \
      (value, language, flag1, flag2))                                                                       \
    X(188, void, openLanguageTranslatorChanel, (int value, const char* language, bool flag),                 \
      (value, language, flag))                                                                               \
    X(189, void, resetLanguageChannel, (bool flag), (flag))                                                  \
    X(190, int, getLastLanguageId, (), ())                                                                   \
    X(191, void, refeshTranslateConfig, (bool flag1, bool flag2), (flag1, flag2))                            \
    X(192, void, refreshTranslatorConfig, (bool flag), (flag))                                               \
    X(193, void, cryptoInit, (const char* text1, const char* text2), (text1, text2))                         \
    X(194, void, setEncryptor, (int64_t encryptor), (encryptor))                                             \
    X(195, void, setManualMedia, (ZkArray<ZkMediaManualItem> * items), (items))                              \
    X(196, void, putContentData, (void* pixels, uint64_t size, int width, int height, int format),           \
      (pixels, size, width, height, format))                                                                 \
    X(197, void, convertYUV2ARGB,                                                                            \
      (const unsigned char* source, unsigned char* target, uint64_t size, int value1, int value2,            \
       int value3, bool flag),                                                                               \
      (source, target, size, value1, value2, value3, flag))                                                  \
    X(198, void, synchronousLoginCacheInfo, (ZkSynchronousAccountInfo * info), (info))                       \
    X(199, void*, createGLRender, (), ())                                                                    \
    X(200, void, destoryGLRender, (void* render), (render))                                                  \
    X(201, void, drawGLFrame, (void* render, const char* text, bool flag, int value1, int value2),           \
      (render, text, flag, value1, value2))                                                                  \
    X(202, void, loginVelkiAccount,                                                                          \
      (const char* text1, const char* text2, const char* text3, const char* text4),                          \
      (text1, text2, text3, text4))                                                                          \
    X(203, void, loginVelkiVistor, (const char* text1, const char* text2, const char* text3),                \
      (text1, text2, text3))

namespace KorvSDK {

// Slot numbers by operation name, e.g. KorvSdkSlot::log == 138.
enum class KorvSdkSlot : int
{
// Turns an entry into an enumerator with an explicit value: X(138, void, log, (const char* line),
// (line)) becomes "log = 138,". A helper must accept all five columns even if it drops some; this
// one drops three, so the enum compiles without the SDK's types. The parentheses around the last
// two columns keep their commas from splitting the entry: makeCall at slot 51 has eight parameters
// but still counts as one argument there. A result type with a bare comma, such as a template with
// two arguments, would be split and needs an alias first.
#define KORV_SDK_SLOT_ENUM(slot, result, name, params, args) name = slot,
    // Each value comes from the number column and not from counting, so the enum by itself would
    // accept a gap, a repeat or a shuffled order; the assertions further down reject those. What
    // it does reject is a repeated name, even with different parameters, so two slots can't be
    // overloads of each other. That matters for the layout too, since MSVC doesn't place
    // overloaded virtual functions in plain declaration order. Because the enum is scoped, names
    // such as init and log stay out of the namespace, and using one as an int takes a cast.
    KORV_SDK_SLOTS(KORV_SDK_SLOT_ENUM)
#undef KORV_SDK_SLOT_ENUM
};

// Gives each entry the text +1, so the initializer reads 0 +1 +1 and so on, and the compiler adds
// it up to 204. The semicolon has a line of its own because a preprocessor directive can't share a
// line with code. Reserved entries count like the others and have to stay: leaving out reserved81
// would give 203 and move each later function up one place, so that enablePulseHelper would be
// declared at position 82 while the library has it at 83.
constexpr int kKorvSdkSlotCount = 0
#define KORV_SDK_SLOT_COUNT(slot, result, name, params, args) +1
    KORV_SDK_SLOTS(KORV_SDK_SLOT_COUNT)
#undef KORV_SDK_SLOT_COUNT
    ;
// The literal 204 is written by hand on purpose, as the one figure here that doesn't follow the
// list. If the tail were lost and the list ended at slot 199, the numbers 0 to 199 would still be
// in perfect order and the numbering check would pass; the count of 200 fails here. Change the
// figure only together with a library whose table really has another size. An entry added at 204
// for a library without that slot would compile once the figure was raised, but calling it would
// read past the end of the library's function table.
static_assert(kKorvSdkSlotCount == 204, "the SDK's request interface has 204 slots");

namespace detail {
// The comma belongs to the helper because the list puts nothing but white space between its
// entries; each use supplies the separator it needs, here a comma, in the count a plus sign. The
// comma left after the last entry is allowed in an initializer list as it is in an enum. Helpers
// are undefined right after use, since macros ignore namespaces and would otherwise reach each
// file that includes this header. KORV_SDK_SLOTS itself stays defined so that other code can
// expand it.
#define KORV_SDK_SLOT_NUMBER(slot, result, name, params, args) slot,
// Expands to {0, 1, 2, ..., 203,}. An element's index is the entry's place in the list, and its
// value is the number written beside it. The place is what counts for a generated interface,
// because compilers lay out its virtual functions in the order of declaration and never see the
// number; the array puts both side by side so they can be compared. Write the numbers as plain
// decimals: a leading zero makes an octal literal, so 010 would be stored as 8 and fail at index
// 10.
constexpr int kSlotNumbers[] = {KORV_SDK_SLOTS(KORV_SDK_SLOT_NUMBER)};
#undef KORV_SDK_SLOT_NUMBER

// Being constexpr, this can run inside the compiler, and the assertion below forces it to, so the
// check costs nothing when the program runs. It is also implicitly inline, which lets several
// source files include the header without a duplicate definition at link time. The loop in its
// body needs C++14 or later. An interface expanded from the list relies on the same order, with
// slot 0 first: declaring any other virtual function ahead of the entries, a virtual destructor
// included, would shift all of them although this check still passed.
constexpr bool slotsNumberedInOrder()
{
    // The bound and the array come from the same list, so the index can't run past the end,
    // whatever the list's length: 204 entries give elements 0 to 203, and the last pass has i at
    // 203. Using the derived count instead of the literal 204 keeps this true for a list that is
    // too short. The missing entries are then reported by the count assertion, and this function
    // doesn't fail on a read outside the array.
    for (int i = 0; i < kKorvSdkSlotCount; ++i) {
        // Stops at the first entry whose number differs from its place. If the lines for slots 11
        // and 12 changed places, element 11 would hold 12 and the function would return false
        // there. If slot 51 were mistyped as 50, element 50 would match and element 51 would hold
        // 50, so a repeat is found at its second use. A skipped number shows at the gap: with 81
        // missing, element 81 holds 82.
        if (kSlotNumbers[i] != i)
            return false;
    }
    // Reached when each element equals its index. That one test covers three rules at once: the
    // numbers start at 0, they rise by one without gaps, and none occurs twice. Together with the
    // count of 204 it follows that the last slot is 203, loginVelkiVistor. It also means an
    // enumerator's value is the same as its function's place in the list, so either may be used to
    // refer to a slot.
    return true;
}
} // namespace detail
// Catches what the count can't: if one entry were dropped and another listed twice, there would
// still be 204 of them, yet the numbers would no longer match their places. Both checks look at
// the number column alone. Swapping two names while leaving the numbers in place, or changing a
// result or a parameter type, compiles without complaint and makes a call reach another function
// or pass arguments the library reads differently. Compare those columns with the library by hand
// whenever an entry is edited, including the encoding: gbkDirectory at slot 177 and a UTF-8 text
// are both const char*, so the compiler can't tell them apart.
static_assert(detail::slotsNumberedInOrder(), "every slot is listed once, in slot order");

} // namespace KorvSDK
