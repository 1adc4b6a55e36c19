/*
 * Builds the fixed key URLs under which settings are stored. The functions hold no state and touch
 * no store: a caller passes the returned text to a ZkCache getter or setter, and the host in it
 * decides between the installation-wide store and the signed-in user's. The macro chosen in a
 * function body is therefore what places a setting, and swapping it sends reads and writes to the
 * other store. The path after the host identifies the entry, so editing it leaves values saved
 * under the old text unread.
 */
#include "app/ZkCacheKey.h"

// Each key is a literal: its text is made once, when the program is built,
// and the cache knows it again by its address.
#define ZK_APP_KEY(path) QStringLiteral("kestro://qt.app.service/" path)
// The argument must be a string literal, since it is joined to the prefix by literal
// concatenation. Both prefixes repeat ZkCache::KestroScheme plus a host and a slash, the form
// ZkCacheHost::storeOf recognises without parsing a URL; they have to change together with those
// constants, or storeOf answers NoStore.
#define ZK_USER_KEY(path) QStringLiteral("kestro://qt.user.service/" path)

QString ZkCacheKey::errorCodePath()
{
    return ZK_APP_KEY("errorCode/cachePath");
}

QString ZkCacheKey::privacyDisplayed()
{
    return ZK_APP_KEY("privacyDisplayed");
}

QString ZkCacheKey::syncWinAppInfo()
{
    return ZK_APP_KEY("synchronized/winAppInfo");
}

QString ZkCacheKey::syncDBToMMKV()
{
    return ZK_APP_KEY("synchronized/dataBaseToMMKV");
}

QString ZkCacheKey::syncLoginCacheInfo()
{
    return ZK_APP_KEY("synchronized/loginCacheInfo");
}

QString ZkCacheKey::enterSound()
{
    return ZK_APP_KEY("setting/enterSound");
}

QString ZkCacheKey::proxy()
{
    return ZK_APP_KEY("setting/proxy");
}

QString ZkCacheKey::captureVideo()
{
    return ZK_APP_KEY("capture/video");
}

// One of the "meetingResume/" entries, which continue further down after an unrelated key. They
// are installation-wide, so they can be read while nobody is signed in.
QString ZkCacheKey::meetingResumeNum()
{
    return ZK_APP_KEY("meetingResume/num");
}

QString ZkCacheKey::meetingResumeMeetingid()
{
    return ZK_APP_KEY("meetingResume/meetingid");
}

QString ZkCacheKey::webAllowServerCertificateErrors()
{
    return ZK_APP_KEY("setting/webAllowServerCertificateErrors");
}

QString ZkCacheKey::meetingResumeAccount()
{
    return ZK_APP_KEY("meetingResume/account");
}

QString ZkCacheKey::meetingResumeEndReason()
{
    return ZK_APP_KEY("meetingResume/endReason");
}

QString ZkCacheKey::meetingResumeLastTime()
{
    return ZK_APP_KEY("meetingResume/lastTime");
}

// An installation-wide key can be read before sign-in; a user key would give only the caller's
// default at that point.
QString ZkCacheKey::autoLoginStatus()
{
    return ZK_APP_KEY("login/autoLoginStatus");
}

QString ZkCacheKey::globalinfoAppname()
{
    return ZK_APP_KEY("globalInfo/appName");
}

QString ZkCacheKey::globalinfoFirmName()
{
    return ZK_APP_KEY("globalInfo/firmName");
}

// Server name, HTTPS port and HTTP port are separate entries, so storing a complete server address
// takes a write to each.
QString ZkCacheKey::serverName()
{
    return ZK_APP_KEY("serverConfig/serverName");
}

QString ZkCacheKey::serverHttpsPort()
{
    return ZK_APP_KEY("serverConfig/httpsPort");
}

QString ZkCacheKey::serverHttpPort()
{
    return ZK_APP_KEY("serverConfig/httpPort");
}

// The "deviceConfig/" names are shared by all users of the installation.
QString ZkCacheKey::audioPlayName()
{
    return ZK_APP_KEY("deviceConfig/audioPlayName");
}

QString ZkCacheKey::audioCaptureName()
{
    return ZK_APP_KEY("deviceConfig/audioCaptureName");
}

QString ZkCacheKey::videoDeviceName()
{
    return ZK_APP_KEY("deviceConfig/videoDeviceName");
}

QString ZkCacheKey::ssoLoginDomain()
{
    return ZK_APP_KEY("login/sso_Domain");
}

QString ZkCacheKey::ssoRememberDomain()
{
    return ZK_APP_KEY("login/sso_RememberDomain");
}

QString ZkCacheKey::logoUrl()
{
    return ZK_APP_KEY("logoUrl");
}

// Installation-wide, unlike usedFirstVideo() below, which is kept per user.
QString ZkCacheKey::firstVideoUserIds()
{
    return ZK_APP_KEY("firstVideoUserIds");
}

QString ZkCacheKey::currentAppLanguage()
{
    return ZK_APP_KEY("setting/lang");
}

// This key is the beginning of the one for encodeSpeedData(), so entries must be told apart by
// their whole text, not by a prefix match. The same holds for the other pairs ending in "Data".
QString ZkCacheKey::encodeSpeed()
{
    return ZK_APP_KEY("setting/encodeSpeed");
}

QString ZkCacheKey::encodeSpeedData()
{
    return ZK_APP_KEY("setting/encodeSpeedData");
}

QString ZkCacheKey::decodeSpeed()
{
    return ZK_APP_KEY("setting/decodeSpeed");
}

QString ZkCacheKey::decodeSpeedData()
{
    return ZK_APP_KEY("setting/decodeSpeedData");
}

// The spelling "cpature" is part of the stored key, here and in cpatureData(); changing it in the
// path would point to a different entry.
QString ZkCacheKey::cpature()
{
    return ZK_APP_KEY("setting/cpature");
}

QString ZkCacheKey::cpatureData()
{
    return ZK_APP_KEY("setting/cpatureData");
}

QString ZkCacheKey::render()
{
    return ZK_APP_KEY("setting/render");
}

QString ZkCacheKey::renderData()
{
    return ZK_APP_KEY("setting/renderData");
}

QString ZkCacheKey::appVersion()
{
    return ZK_APP_KEY("common/appVersion");
}

// From here on the keys belong to the signed-in user. The "setting/" group occurs under both
// hosts, so the path alone does not tell which store a setting is in. The path also reads
// "usedFristVideo", unlike the function name.
QString ZkCacheKey::usedFirstVideo()
{
    return ZK_USER_KEY("setting/usedFristVideo");
}

QString ZkCacheKey::videoMirror()
{
    return ZK_USER_KEY("setting/videoMirror");
}

QString ZkCacheKey::videoDenoising()
{
    return ZK_USER_KEY("setting/videoDenoising");
}

QString ZkCacheKey::videoLightAdjustSwitch()
{
    return ZK_USER_KEY("setting/videoLightAdjustSwitch");
}

QString ZkCacheKey::videoLightAdjust()
{
    return ZK_USER_KEY("setting/videoLightAdjust");
}

QString ZkCacheKey::videoLightAdjustLevel()
{
    return ZK_USER_KEY("setting/videoLightAdjustLevel");
}

QString ZkCacheKey::videoContentEnhance()
{
    return ZK_USER_KEY("setting/videoContentEnhance");
}

QString ZkCacheKey::requestUnmute()
{
    return ZK_USER_KEY("setting/requestUnmute");
}

QString ZkCacheKey::notShowPwdWillExpired()
{
    return ZK_USER_KEY("setting/notShowPwdWillExpired");
}

QString ZkCacheKey::cameraMuteDefault()
{
    return ZK_USER_KEY("setting/cameraMuteDefault");
}

QString ZkCacheKey::micMuteDefault()
{
    return ZK_USER_KEY("setting/micMuteDefault");
}

QString ZkCacheKey::cameraMicGuideDisplayed()
{
    return ZK_USER_KEY("setting/cameraMicGuideDisplayed");
}

QString ZkCacheKey::cameraMicSettingDisplayed()
{
    return ZK_USER_KEY("setting/cameraMicSettingDisplayed");
}

// The path has a capital S in "wsTimeStamp", which the function name lacks.
QString ZkCacheKey::wsTimestamp()
{
    return ZK_USER_KEY("setting/wsTimeStamp");
}

QString ZkCacheKey::localRecordingFilePath()
{
    return ZK_USER_KEY("setting/localRecordingFilePath");
}

QString ZkCacheKey::liveRedPoint()
{
    return ZK_USER_KEY("setting/liveRedPoint");
}

QString ZkCacheKey::dualWindow()
{
    return ZK_USER_KEY("setting/dualWindow");
}

QString ZkCacheKey::multiShareWindow()
{
    return ZK_USER_KEY("setting/multiShareWindow");
}

QString ZkCacheKey::echoLocalShareWindow()
{
    return ZK_USER_KEY("setting/echoLocalShareWindow");
}

// The paths of the virtual background, beauty and filter keys are all lower case, so they can't be
// derived from the function names.
QString ZkCacheKey::videoVirtualBg()
{
    return ZK_USER_KEY("setting/videovirtualbg");
}

QString ZkCacheKey::videoVirtualBgList()
{
    return ZK_USER_KEY("setting/videovirtualbglist");
}

QString ZkCacheKey::videoBeauty()
{
    return ZK_USER_KEY("setting/videobeauty");
}

QString ZkCacheKey::videoFilter()
{
    return ZK_USER_KEY("setting/videofilter");
}

QString ZkCacheKey::alwaysShowToolbar()
{
    return ZK_USER_KEY("setting/alwaysShowToolbar");
}

QString ZkCacheKey::useMicCameraMuteDefault()
{
    return ZK_USER_KEY("setting/useMicCameraMuteDefault");
}

// The path says "Of" where the function says "For"; the audio key below does the same.
QString ZkCacheKey::videoMuteForWaitingRoom()
{
    return ZK_USER_KEY("setting/videoMuteOfWaitingRoom");
}

QString ZkCacheKey::audioMuteForWaitingRoom()
{
    return ZK_USER_KEY("setting/audioMuteOfWaitingRoom");
}

QString ZkCacheKey::useOsHandle()
{
    return ZK_USER_KEY("setting/useOsHandle");
}

QString ZkCacheKey::useOsHandleData()
{
    return ZK_USER_KEY("setting/useOsHandleData");
}

QString ZkCacheKey::cleanReplyVoice()
{
    return ZK_USER_KEY("setting/cleanReplyVoice");
}

QString ZkCacheKey::cleanReplyVoiceData()
{
    return ZK_USER_KEY("setting/cleanReplyVoiceData");
}

QString ZkCacheKey::backNoise()
{
    return ZK_USER_KEY("setting/backNoise");
}

QString ZkCacheKey::backNoiseData()
{
    return ZK_USER_KEY("setting/backNoiseData");
}

QString ZkCacheKey::autoAdjustMicEnergy()
{
    return ZK_USER_KEY("setting/autoAdjustMicEnergy");
}

QString ZkCacheKey::echoAutoMute()
{
    return ZK_USER_KEY("setting/echoAutoMute");
}

QString ZkCacheKey::shareContentOptions()
{
    return ZK_USER_KEY("shareContent/options");
}

QString ZkCacheKey::shareShowUserName()
{
    return ZK_USER_KEY("shareShow/UserName");
}

QString ZkCacheKey::uiconfig188()
{
    return ZK_USER_KEY("uiConfig/188");
}

QString ZkCacheKey::uiconfigProfileGuidance()
{
    return ZK_USER_KEY("uiConfig/profileGuidance");
}

QString ZkCacheKey::uiconfigProfileEnterprise()
{
    return ZK_USER_KEY("uiConfig/profileEnterprise");
}

QString ZkCacheKey::uiconfigFeedbackService()
{
    return ZK_USER_KEY("uiConfig/feedbackService");
}

QString ZkCacheKey::uiconfigFeedback288()
{
    return ZK_USER_KEY("uiConfig/feedback288");
}

QString ZkCacheKey::uiconfigStartMeetingInvite()
{
    return ZK_USER_KEY("uiConfig/startMeeting_Invite");
}

QString ZkCacheKey::uiconfigStartMeetingWx()
{
    return ZK_USER_KEY("uiConfig/startMeeting_Wx");
}

QString ZkCacheKey::uiconfigMeetingInvite()
{
    return ZK_USER_KEY("uiConfig/meeting_Invite");
}

// This group is "settings/" with a final s, separate from the "setting/" used above.
QString ZkCacheKey::faceDetectEnable()
{
    return ZK_USER_KEY("settings/faceDetect/enable");
}

QString ZkCacheKey::currentConfNumber()
{
    return ZK_USER_KEY("compatibility/conference/number");
}

QString ZkCacheKey::currentConfTimestamp()
{
    return ZK_USER_KEY("compatibility/conference/timestamp");
}

QString ZkCacheKey::manuallyChangedMicInMeeting()
{
    return ZK_USER_KEY("manuallyChangedMicInMeeting");
}

// Only the function name has the spelling "mannully"; the stored path reads "manually", like the
// microphone key above.
QString ZkCacheKey::mannullyChangedSpeakerInMeeting()
{
    return ZK_USER_KEY("manuallyChangedSpeakerInMeeting");
}

QString ZkCacheKey::nameSupportCharacters()
{
    return ZK_USER_KEY("nameSupportCharacters");
}

QString ZkCacheKey::nameDefaultSupportCharacters()
{
    return ZK_USER_KEY("nameDefaultSupportCharacters");
}

// Shares the "common/" group name with appVersion(), but that one is installation-wide and this
// one is per user.
QString ZkCacheKey::mivoUpdate()
{
    return ZK_USER_KEY("common/mivoUpdate");
}
