#pragma once

#include <QString>

// The key of every persisted setting. The texts, the store each one selects and
// the type each value is written and read in are part of the stored format:
// a key spelled differently, or read in another type, loses what was stored.
// Misspellings such as "usedFristVideo" and "cpature" are the real keys.
//
// Each comment names the value's type and the usual reader default. Keys formed
// at run time: liveRedPoint and wsTimestamp followed directly by the user id,
// videoBeauty and videoFilter followed by "_" and the effect item (int levels).
class ZkCacheKey
{
public:
    ZkCacheKey() = delete;

    // Installation-wide (qt.app.service).
    // text, default empty: path of a downloaded error-code table
    static QString errorCodePath();
    // bool, default false: the privacy notice was accepted
    static QString privacyDisplayed();
    // bool, default false: reserved for an import of an older Windows client
    static QString syncWinAppInfo();
    // bool, default false: the one-time migration has run
    static QString syncDBToMMKV();
    // bool, default false: reserved for an import of a cached login
    static QString syncLoginCacheInfo();
    // bool, default true: play the enter sound when a participant joins
    static QString enterSound();
    // JSON text, default empty: proxy record, a JSON object (type, host, port, udp*, socks5*, ...)
    static QString proxy();
    // text, default empty: device id of the camera chosen last
    static QString captureVideo();
    // text, default empty: number of the conference in progress or ended last
    static QString meetingResumeNum();
    // text, default empty: reserved
    static QString meetingResumeMeetingid();
    // text, default empty: login account that was in that conference
    static QString meetingResumeAccount();
    // text, default empty: why that conference ended
    static QString meetingResumeEndReason();
    // time (set as unsigned int, read with getInt64), default 0: when the conference state was last recorded
    static QString meetingResumeLastTime();
    // bool, default false: pages of the chosen server's host load despite
    // certificate errors (installation store)
    static QString webAllowServerCertificateErrors();
    // text, default empty: automatic login: only "TRUE" is on
    static QString autoLoginStatus();
    // text, default empty: application name
    static QString globalinfoAppname();
    // text, default empty: firm name copied by the migration
    static QString globalinfoFirmName();
    // text, default empty: server host name or address chosen by the user
    static QString serverName();
    // text, default empty: HTTPS port of that server, in decimal
    static QString serverHttpsPort();
    // text, default empty: HTTP port of that server, in decimal
    static QString serverHttpPort();
    // text, default empty: name of the chosen speaker
    static QString audioPlayName();
    // text, default empty: name of the chosen microphone
    static QString audioCaptureName();
    // text, default empty: name of the chosen camera
    static QString videoDeviceName();
    // text, default empty: remembered enterprise sign-on domain
    static QString ssoLoginDomain();
    // bool, default false: the sign-on window remembers the domain
    static QString ssoRememberDomain();
    // text, default empty: address of the enterprise logo
    static QString logoUrl();
    // text, default empty: user ids that already saw the first-video dialog
    static QString firstVideoUserIds();
    // text, default empty: language code
    static QString currentAppLanguage();
    // int, default 0: position chosen in the encoder box
    static QString encodeSpeed();
    // int, default 0: the value behind that choice
    static QString encodeSpeedData();
    // int, default 0: position chosen in the decoder box
    static QString decodeSpeed();
    // int, default 0: the value behind that choice
    static QString decodeSpeedData();
    // int, default 0: position chosen in the video capture method box
    static QString cpature();
    // int, default 0: the value behind that choice
    static QString cpatureData();
    // int, default 0: position chosen in the video render method box
    static QString render();
    // int, default 0: the value behind that choice
    static QString renderData();
    // text, default empty: client version that ran last
    static QString appVersion();

    // Per user (qt.user.service), under "setting/".
    // bool, default false: the first-video dialog was shown to this user
    static QString usedFirstVideo();
    // bool, default false: mirror the local video
    static QString videoMirror();
    // bool, default false: video noise reduction
    static QString videoDenoising();
    // bool, default false: automatic light adjustment on
    static QString videoLightAdjustSwitch();
    // int, default 0: light adjustment mode
    static QString videoLightAdjust();
    // int, default 0: light adjustment slider level
    static QString videoLightAdjustLevel();
    // bool, default false: reserved
    static QString videoContentEnhance();
    // bool, default false: the unmute-request setting
    static QString requestUnmute();
    // bool, default false: do not show the password-will-expire alert again
    static QString notShowPwdWillExpired();
    // bool: join meetings with the camera off (read through ZkJoinDefaults)
    static QString cameraMuteDefault();
    // bool: join meetings with the microphone muted (read through ZkJoinDefaults)
    static QString micMuteDefault();
    // bool, default false: reserved
    static QString cameraMicGuideDisplayed();
    // bool, default false: reserved
    static QString cameraMicSettingDisplayed();
    // text, default empty: prefix: append the user id
    static QString wsTimestamp();
    // text, default empty: folder for local recordings; empty is the default folder
    static QString localRecordingFilePath();
    // text, default empty: prefix: append the user id; "0" a new live event waits, "1" seen
    static QString liveRedPoint();
    // bool, default false: dual-window meeting mode
    static QString dualWindow();
    // bool, default false: shared content in a window of its own
    static QString multiShareWindow();
    // bool, default false: preview of one's own shared content
    static QString echoLocalShareWindow();
    // text, default empty: id of the chosen virtual background
    static QString videoVirtualBg();
    // text list, default empty: ids of the user's own virtual-background images
    static QString videoVirtualBgList();
    // text, default empty: chosen beauty effect; prefix of the levels: append "_" and the item
    static QString videoBeauty();
    // text, default empty: chosen filter; prefix of the levels: append "_" and the item
    static QString videoFilter();
    // bool, default false: keep the meeting toolbar visible
    static QString alwaysShowToolbar();
    // bool, default false: one-shot: the next call applies the mute defaults
    static QString useMicCameraMuteDefault();
    // bool, default false: camera off state chosen in the waiting room
    static QString videoMuteForWaitingRoom();
    // bool, default false: microphone muted state chosen in the waiting room
    static QString audioMuteForWaitingRoom();
    // int, default 0: position chosen in the system audio processing box
    static QString useOsHandle();
    // int, default 2: the value behind that choice
    static QString useOsHandleData();
    // int, default 0: position chosen in the echo cancellation box
    static QString cleanReplyVoice();
    // int, default 0: the value behind that choice
    static QString cleanReplyVoiceData();
    // int, default 0: position chosen in the noise suppression box
    static QString backNoise();
    // int, default 0: the value behind that choice
    static QString backNoiseData();
    // bool, default false: reserved
    static QString autoAdjustMicEnergy();
    // bool, default false: reserved
    static QString echoAutoMute();

    // Per user (qt.user.service), other paths.
    // int, default 0: share option bits: 1 computer audio, 2 fluency first, 4 no annotation, 8 no mini window
    static QString shareContentOptions();
    // int, default 1: show participant names while sharing (0 or 1)
    static QString shareShowUserName();
    // bool, default true: show the pre-sales service entry
    static QString uiconfig188();
    // bool, default false: profile guidance entry
    static QString uiconfigProfileGuidance();
    // bool, default false: enterprise entry
    static QString uiconfigProfileEnterprise();
    // bool, default false: feedback service entry
    static QString uiconfigFeedbackService();
    // bool, default true: show the after-sales entry
    static QString uiconfigFeedback288();
    // bool, default true: invitation entry on the start-meeting page
    static QString uiconfigStartMeetingInvite();
    // bool, default true: WeChat invitation on the start-meeting page
    static QString uiconfigStartMeetingWx();
    // bool, default true: invitation entry in the meeting settings
    static QString uiconfigMeetingInvite();
    // bool, default false: face recognition switch
    static QString faceDetectEnable();
    // text, default empty: number of the conference in progress
    static QString currentConfNumber();
    // long, default 0: seconds since 1970 when that conference connected
    static QString currentConfTimestamp();
    // bool, default false: reserved
    static QString manuallyChangedMicInMeeting();
    // bool, default false: reserved
    static QString mannullyChangedSpeakerInMeeting();
    // text, default empty: characters the enterprise allows in display names
    static QString nameSupportCharacters();
    // text, default empty: the default allowed characters
    static QString nameDefaultSupportCharacters();
    // bool, default true: Mivo edition: show the upgrade warning
    static QString mivoUpdate();
};
