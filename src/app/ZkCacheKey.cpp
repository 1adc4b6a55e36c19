#include "app/ZkCacheKey.h"

#include "app/ZkCache.h"

QString ZkCacheKey::_appKey(const char* path)
{
    return ZkCache::KestroScheme + ZkCache::App_Host + QLatin1Char('/') + QLatin1String(path);
}

QString ZkCacheKey::_userKey(const char* path)
{
    return ZkCache::KestroScheme + ZkCache::User_Host + QLatin1Char('/') + QLatin1String(path);
}

QString ZkCacheKey::errorCodePath()
{
    return _appKey("errorCode/cachePath");
}

QString ZkCacheKey::privacyDisplayed()
{
    return _appKey("privacyDisplayed");
}

QString ZkCacheKey::syncWinAppInfo()
{
    return _appKey("synchronized/winAppInfo");
}

QString ZkCacheKey::syncDBToMMKV()
{
    return _appKey("synchronized/dataBaseToMMKV");
}

QString ZkCacheKey::syncLoginCacheInfo()
{
    return _appKey("synchronized/loginCacheInfo");
}

QString ZkCacheKey::enterSound()
{
    return _appKey("setting/enterSound");
}

QString ZkCacheKey::proxy()
{
    return _appKey("setting/proxy");
}

QString ZkCacheKey::captureVideo()
{
    return _appKey("capture/video");
}

QString ZkCacheKey::meetingResumeNum()
{
    return _appKey("meetingResume/num");
}

QString ZkCacheKey::meetingResumeMeetingid()
{
    return _appKey("meetingResume/meetingid");
}

QString ZkCacheKey::webViewDebuggingAllowed()
{
    return _appKey("setting/webViewDebuggingAllowed");
}

QString ZkCacheKey::webAllowServerCertificateErrors()
{
    return _appKey("setting/webAllowServerCertificateErrors");
}

QString ZkCacheKey::meetingResumeAccount()
{
    return _appKey("meetingResume/account");
}

QString ZkCacheKey::meetingResumeEndReason()
{
    return _appKey("meetingResume/endReason");
}

QString ZkCacheKey::meetingResumeLastTime()
{
    return _appKey("meetingResume/lastTime");
}

QString ZkCacheKey::autoLoginStatus()
{
    return _appKey("login/autoLoginStatus");
}

QString ZkCacheKey::globalinfoAppname()
{
    return _appKey("globalInfo/appName");
}

QString ZkCacheKey::globalinfoFirmName()
{
    return _appKey("globalInfo/firmName");
}

QString ZkCacheKey::serverName()
{
    return _appKey("serverConfig/serverName");
}

QString ZkCacheKey::serverHttpsPort()
{
    return _appKey("serverConfig/httpsPort");
}

QString ZkCacheKey::serverHttpPort()
{
    return _appKey("serverConfig/httpPort");
}

QString ZkCacheKey::audioPlayName()
{
    return _appKey("deviceConfig/audioPlayName");
}

QString ZkCacheKey::audioCaptureName()
{
    return _appKey("deviceConfig/audioCaptureName");
}

QString ZkCacheKey::videoDeviceName()
{
    return _appKey("deviceConfig/videoDeviceName");
}

QString ZkCacheKey::ssoLoginDomain()
{
    return _appKey("login/sso_Domain");
}

QString ZkCacheKey::ssoRememberDomain()
{
    return _appKey("login/sso_RememberDomain");
}

QString ZkCacheKey::logoUrl()
{
    return _appKey("logoUrl");
}

QString ZkCacheKey::firstVideoUserIds()
{
    return _appKey("firstVideoUserIds");
}

QString ZkCacheKey::currentAppLanguage()
{
    return _appKey("setting/lang");
}

QString ZkCacheKey::encodeSpeed()
{
    return _appKey("setting/encodeSpeed");
}

QString ZkCacheKey::encodeSpeedData()
{
    return _appKey("setting/encodeSpeedData");
}

QString ZkCacheKey::decodeSpeed()
{
    return _appKey("setting/decodeSpeed");
}

QString ZkCacheKey::decodeSpeedData()
{
    return _appKey("setting/decodeSpeedData");
}

QString ZkCacheKey::cpature()
{
    return _appKey("setting/cpature");
}

QString ZkCacheKey::cpatureData()
{
    return _appKey("setting/cpatureData");
}

QString ZkCacheKey::render()
{
    return _appKey("setting/render");
}

QString ZkCacheKey::renderData()
{
    return _appKey("setting/renderData");
}

QString ZkCacheKey::appVersion()
{
    return _appKey("common/appVersion");
}

QString ZkCacheKey::usedFirstVideo()
{
    return _userKey("setting/usedFristVideo");
}

QString ZkCacheKey::videoMirror()
{
    return _userKey("setting/videoMirror");
}

QString ZkCacheKey::videoDenoising()
{
    return _userKey("setting/videoDenoising");
}

QString ZkCacheKey::videoLightAdjustSwitch()
{
    return _userKey("setting/videoLightAdjustSwitch");
}

QString ZkCacheKey::videoLightAdjust()
{
    return _userKey("setting/videoLightAdjust");
}

QString ZkCacheKey::videoLightAdjustLevel()
{
    return _userKey("setting/videoLightAdjustLevel");
}

QString ZkCacheKey::videoContentEnhance()
{
    return _userKey("setting/videoContentEnhance");
}

QString ZkCacheKey::requestUnmute()
{
    return _userKey("setting/requestUnmute");
}

QString ZkCacheKey::notShowPwdWillExpired()
{
    return _userKey("setting/notShowPwdWillExpired");
}

QString ZkCacheKey::cameraMuteDefault()
{
    return _userKey("setting/cameraMuteDefault");
}

QString ZkCacheKey::micMuteDefault()
{
    return _userKey("setting/micMuteDefault");
}

QString ZkCacheKey::cameraMicGuideDisplayed()
{
    return _userKey("setting/cameraMicGuideDisplayed");
}

QString ZkCacheKey::cameraMicSettingDisplayed()
{
    return _userKey("setting/cameraMicSettingDisplayed");
}

QString ZkCacheKey::wsTimestamp()
{
    return _userKey("setting/wsTimeStamp");
}

QString ZkCacheKey::localRecordingFilePath()
{
    return _userKey("setting/localRecordingFilePath");
}

QString ZkCacheKey::liveRedPoint()
{
    return _userKey("setting/liveRedPoint");
}

QString ZkCacheKey::dualWindow()
{
    return _userKey("setting/dualWindow");
}

QString ZkCacheKey::multiShareWindow()
{
    return _userKey("setting/multiShareWindow");
}

QString ZkCacheKey::echoLocalShareWindow()
{
    return _userKey("setting/echoLocalShareWindow");
}

QString ZkCacheKey::videoVirtualBg()
{
    return _userKey("setting/videovirtualbg");
}

QString ZkCacheKey::videoVirtualBgList()
{
    return _userKey("setting/videovirtualbglist");
}

QString ZkCacheKey::videoBeauty()
{
    return _userKey("setting/videobeauty");
}

QString ZkCacheKey::videoFilter()
{
    return _userKey("setting/videofilter");
}

QString ZkCacheKey::alwaysShowToolbar()
{
    return _userKey("setting/alwaysShowToolbar");
}

QString ZkCacheKey::useMicCameraMuteDefault()
{
    return _userKey("setting/useMicCameraMuteDefault");
}

QString ZkCacheKey::videoMuteForWaitingRoom()
{
    return _userKey("setting/videoMuteOfWaitingRoom");
}

QString ZkCacheKey::audioMuteForWaitingRoom()
{
    return _userKey("setting/audioMuteOfWaitingRoom");
}

QString ZkCacheKey::useOsHandle()
{
    return _userKey("setting/useOsHandle");
}

QString ZkCacheKey::useOsHandleData()
{
    return _userKey("setting/useOsHandleData");
}

QString ZkCacheKey::cleanReplyVoice()
{
    return _userKey("setting/cleanReplyVoice");
}

QString ZkCacheKey::cleanReplyVoiceData()
{
    return _userKey("setting/cleanReplyVoiceData");
}

QString ZkCacheKey::backNoise()
{
    return _userKey("setting/backNoise");
}

QString ZkCacheKey::backNoiseData()
{
    return _userKey("setting/backNoiseData");
}

QString ZkCacheKey::autoAdjustMicEnergy()
{
    return _userKey("setting/autoAdjustMicEnergy");
}

QString ZkCacheKey::echoAutoMute()
{
    return _userKey("setting/echoAutoMute");
}

QString ZkCacheKey::shareContentOptions()
{
    return _userKey("shareContent/options");
}

QString ZkCacheKey::shareShowUserName()
{
    return _userKey("shareShow/UserName");
}

QString ZkCacheKey::uiconfig188()
{
    return _userKey("uiConfig/188");
}

QString ZkCacheKey::uiconfigProfileGuidance()
{
    return _userKey("uiConfig/profileGuidance");
}

QString ZkCacheKey::uiconfigProfileEnterprise()
{
    return _userKey("uiConfig/profileEnterprise");
}

QString ZkCacheKey::uiconfigFeedbackService()
{
    return _userKey("uiConfig/feedbackService");
}

QString ZkCacheKey::uiconfigFeedback288()
{
    return _userKey("uiConfig/feedback288");
}

QString ZkCacheKey::uiconfigStartMeetingInvite()
{
    return _userKey("uiConfig/startMeeting_Invite");
}

QString ZkCacheKey::uiconfigStartMeetingWx()
{
    return _userKey("uiConfig/startMeeting_Wx");
}

QString ZkCacheKey::uiconfigMeetingInvite()
{
    return _userKey("uiConfig/meeting_Invite");
}

QString ZkCacheKey::faceDetectEnable()
{
    return _userKey("settings/faceDetect/enable");
}

QString ZkCacheKey::currentConfNumber()
{
    return _userKey("compatibility/conference/number");
}

QString ZkCacheKey::currentConfTimestamp()
{
    return _userKey("compatibility/conference/timestamp");
}

QString ZkCacheKey::manuallyChangedMicInMeeting()
{
    return _userKey("manuallyChangedMicInMeeting");
}

QString ZkCacheKey::mannullyChangedSpeakerInMeeting()
{
    return _userKey("manuallyChangedSpeakerInMeeting");
}

QString ZkCacheKey::nameSupportCharacters()
{
    return _userKey("nameSupportCharacters");
}

QString ZkCacheKey::nameDefaultSupportCharacters()
{
    return _userKey("nameDefaultSupportCharacters");
}

QString ZkCacheKey::mivoUpdate()
{
    return _userKey("common/mivoUpdate");
}
