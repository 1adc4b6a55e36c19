#pragma once

#include "sdk/KorvSdkSignedInAccount.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkTypes.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZkTranslationSource.h"
#include "sdk/ZkGroupEntry.h"
#include "app/ZkCallRecord.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvSDK {
class IKorvSDK;
}
namespace ZkUI {
struct UILine;
}
struct ZaZozevuvAzuConfigs;
class KorvSdkKeptState;
class QUrl;
class ZkWaylandCapture;

// The one door to the conferencing SDK: loads the library, initialises it with
// this object as its callback receiver, forwards every request to its fixed slot
// and turns every callback into one signal.
//
// Threads: requests and getters run on the main thread. The SDK calls back on
// threads of its own; each callback converts its arguments into values that own
// their memory and emits from that thread, so receivers (automatic connections
// to an object of the main thread) run queued with their own copies. State that
// callbacks keep is guarded by KorvSdkKeptState and replaced whole.
//
// Without an SDK instance (before a successful init) every request does nothing
// and returns its neutral value; after shutdown requests are still forwarded and
// only the log stops.
class KorvSdkAdaptor : public QObject, public KorvSDK::IKorvSDKCallbacks
{
    Q_OBJECT

public:
    enum LoginType
    {
        LoginTypeNone = 0,
        LoginTypeAccount = 1,
        LoginTypeVerifyCode = 2,
    };

    static KorvSdkAdaptor* getInstance();

    // ---- Life cycle (slots 0 to 4) ----

    // Loads and initialises the SDK. Returns 2 when the library or its instance
    // is missing, otherwise the SDK's own result.
    int init(const ZaZozevuvAzuConfigs& configs);
    // Closes the SDK; every call reaches the SDK again.
    void shutdown();
    // True once shut down; false while no SDK instance exists.
    bool isSdkClosed() const;
    void reboot();

    // Lines reach the SDK log only between init and shutdown; they may come
    // from any thread.
    void log(const QString& line);
    void log(const char* line);

    // host:port of the REST server; without an SDK instance nothing happens.
    void updateRestServer(const QString& address);
    QString getCloudServer() const;
    // Hands the SDK the user agent built from the desktop size.
    void setUserAgent();
    // Copies a stored HTTP proxy into the start-up settings, before the SDK starts.
    void initHttpProxy();
    static void reportSystemInfo();

    // ---- Proxies and network (slots 5 to 10, 175) ----

    void setProxy(KorvSDK::ZkProxyType type, const KorvSDK::ZkNetProxy& proxy);
    void setMediaProxy(const QString& host, const QString& port);
    void setSocksProxyParam(const QString& host, const QString& port, const QString& user,
                            const QString& password);
    void validateSocksProxy(const char* host, int port, const char* user, const char* password);
    void netTest();
    void getRouteList();
    void saveRouteCode(const char* routeCode);
    void deleteRouteCode();
    void updateNetworkAddress(const QString& address, const QString& hardwareAddress);

    // ---- Sign-in and account (slots 11 to 37, 179, 182, 193, 194, 198, 202, 203) ----

    void login(const std::string& account, const std::string& password, bool flag);
    void login(const std::string& account, const KorvSDK::ZkTokenLoginParam& param, bool flag);
    void autoLogin(const std::string& account, const std::string& password);
    void loginKestroByVerifyCode(const char* phone, const char* code, const char* name, bool flag);
    void anomousLogin(const std::string& displayName);
    void loginExternalAccountOld(const std::string& externalId, const std::string& externalUserId,
                                 const std::string& displayName);
    void loginWithExtId(const std::string& text1, const std::string& text2, const std::string& text3,
                        bool flag);
    void loginZkAccount(const QString& text1, const QString& text2, const QString& text3,
                        const QString& text4);
    void loginExtToken(const QString& text1, const QString& text2);
    void loginExtToken(const QString& token);
    void loginExtUserId(const QString& text1, const QString& text2, const QString& text3,
                        const QString& text4);
    void oauthCodeLogin(const QString& text1, const QString& text2, const QString& text3,
                        const QString& text4);
    void SSOLogin(const char* code, const char* type);
    void thirdPartyLogin(const char* code, const char* type, const char* personId);
    void loginVelkiAccount(const QString& account, const QString& password, const QString& code,
                           const QString& flag);
    void loginVelkiVistor(const QString& account, const QString& password, const QString& flag);
    void logout();

    void sendVerifyCode(const char* account, const KorvSDK::ZkVerificationCodeType& type, const char* name,
                        KorvSDK::ZkVerificationCodeDevice device);
    void checkVerifyCode(const char* text1, const char* text2);
    void forgetCodeChangeCode(const char* account, const char* newPassword, const char* code,
                              KorvSDK::ZkVerificationCodeDevice device);
    void changePassword(const char* text1, const char* text2, const char* text3, const char* text4);
    void newUserRegistration(const char* email, const char* phone, const char* name, const char* password,
                             const char* code);
    void visitorAccountApply(const char* text1, const char* text2, const char* text3, const char* text4,
                             const char* text5);
    void getVisitorAccountValidTime();
    void updateProfile(KorvSDK::ZkUserProfileType type, const char* value);
    void getSSOInfoWithEmail(const char* email);
    void getThirdLoginCompanyInfo();
    void getEnterpriseConfig(const char* text);
    void getAuthSync(const QString& text);
    void synchronousLoginCacheInfo(const KorvSDK::ZkSynchronousAccountInfo& info);
    int AESCTR_decrypt(unsigned char* input, int length, const unsigned char* key, int keyLength,
                       unsigned char* output, int& outputLength);
    void cryptoInit(const QString& text1, const QString& text2);
    void setEncryptor(long long encryptor);

    bool isAnomousLogin() const { return m_anonymousLogin; }
    void setLoginType(LoginType type) { m_loginType = type; }
    LoginType getLoginType() const { return m_loginType; }
    void setSDKSchemeLoginStatus(bool inProgress) { m_schemeLoginInProgress = inProgress; }
    bool getSDKSchemeLoginStatus() const { return m_schemeLoginInProgress; }
    void setSDKSchemeLoginParamsError(bool wrong) { m_schemeLoginParamsWrong = wrong; }
    bool getSDKSchemeLoginParamsError() const { return m_schemeLoginParamsWrong; }
    // The state last reported by the SDK (3, logged out, before any report).
    KorvSDK::ZkLoginState loginState() const;
    // The reason the service signed the current login out with (sigKickOut),
    // else -1: a window made after the signal asks here.
    int kickOutSinceLogin() const;
    // Emits sigLoginResult again with the kept state, error and account.
    void getLoginState();

    // ---- Configuration and REST (slots 35, 38 to 46, 90 to 92, 137, 170, 174, 176 to 178, 180) ----

    void getUnreadNotificationMsgsCount();
    void getClientConfig(const char* key);
    void getServerConfig();
    void getUserServerConfig();
    void getDefaultServerConfig();
    void getMeetingRoomConfig();
    // Merges the JSON members into the kept meeting-room settings and sends them.
    void updateConfConfig(const QString& json, const QString& id);
    void getConfigForChargeMeeting(const QString& text);
    void updateConfigForChargeMeeting(const QString& text1, const QString& text2);
    // Sends nothing for an empty number.
    void getMeetingCapacity(const QString& meetingNumber);
    void upgradeCheck(const char* platform, const char* channel, const char* clientType);
    void upgradeDownload();
    void upgradeStopDownload();
    void eventReport(const QString& text1, const QString& text2, const QString& text3);
    void getHostMeetingUrl(const QString& meetingNumber);
    void reportAppInfo(long long timestamp);
    void updateLocale(const QString& locale);
    // Refuses a missing directory, an invalid URL or one that is not http(s),
    // with a log line.
    void downloadFile(const QString& url, const QString& directory);
    void cancelDownload(const char* id);
    void reportCapability(long long capability);

    // ---- Web-page parameters (no SDK call; they work without an SDK instance) ----

    // Base64 JSON of the user's credentials and device facts for a service web
    // page. Hand it only to a page for which isServicePage() holds.
    QString getApiGatewayParams();
    // The query of the quiz, vote and interactive-tool pages.
    QString getQuizH5UrlParam() const;
    // The chat page's full address.
    QString getIMH5Url() const;
    // `url` with the edition's customer key appended after "&" (hasQuery) or "?".
    QString convertUrlToCustomWithCK(const QString& url, bool hasQuery) const;
    // True for an https page, or an http page on a configured port, of the
    // chosen server or of the service hosts the server configuration names.
    bool isServicePage(const QUrl& page) const;
    // The call URI the login window stored with the signed-in account.
    QString getLocalCalluri() const;

    // ---- Calls and meeting control (slots 47 to 59, 110 to 134, 156, 157, 162, 163, 169, 171 to 173,
    // 181, 187 to 192) ----

    void setEnableCallRecovery(bool enabled);
    void setNoDisturbInCall(bool enabled);
    void setNoDisturbInHosting(bool enabled);
    void callHistory();
    void makeCall(const std::string& number, const std::string& text2, KorvSDK::ZkCallMode mode,
                  const std::string& text4, const std::string& text5, const std::string& text6, bool flag1,
                  bool flag2);
    void dropCall();
    void endMeeting(const std::string& text1, const std::string& text2);
    void acceptCall();
    void rejectCall();
    void queryParticipantInfo(const char* number);
    void requestingTheLatestMeetingInterFace();
    void queryMeetingConlictInfo();
    void endConlictMeeting(const char* id);

    void startWhiteboard();
    void stopWhiteboard();
    void cleanWhiteboard();
    void sendWhiteboardLine(const KorvSDK::ZkLine& line);
    void startAnnotation();
    void stopAnnotation();
    void cleanAnnotation();
    void sendAnnotationLine(const KorvSDK::ZkLine& line);
    void sendSpeakingRequest();
    void cancelSpeakingRequest();
    void sendSpeakingEnd();
    void applySpeaking(const KorvSDK::ZkApplySpeaking& info);
    void submitSignatureInfos(const char* text1, const char* text2);
    // The three texts travel GBK-encoded.
    void getMeetingRoomInfoForInstant(const QString& confNumber, const QString& meetingId,
                                      const QString& scheduleId);
    void getSensitiveWords();
    void getWatermarkInformation(const std::string& text);
    void setUserNameInMeeting(const QString& text1, const QString& text2, const QString& text3,
                              const QString& text4, const QString& text5);
    void dialDtmf(int value, const std::string& text1, const std::string& text2);
    void farEndHardwareControlForUri(const char* uri, KorvSDK::ZkFECCCommand command, int value);
    void changeCallMode(int callIndex, KorvSDK::ZkCallMode mode, bool flag1, bool flag2);
    void sendCallBinaryMessage(const char* message, const int& length) const;
    void setVideoMute(bool muted);
    void setMicMute(bool muted);
    // Calls the SDK only when `toSdk` is set; the flag is kept and signalled either way.
    void setMicMute(bool muted, bool toSdk);
    void changeLayout(const QList<KorvSDK::ZkUnityLayoutRequest>& requests);
    void endGroup(const QString& text1, const QString& text2);
    void startCloudRecord(bool flag);
    void stopCloudRecord();
    // Local recording (slots 158 to 161), used by RecordManager only.
    void startLocalRecord(const char* path, KorvSDK::ZkLocalRecordType type, KorvSDK::ZkLocalRecordMode mode,
                          KorvSDK::ZkVideoResolution resolution, bool flag,
                          const KorvSDK::ZkLocalRecordBusinessInfo& businessInfo);
    void stopLocalRecord(const char* bizId);
    void updateLocalRecordLayout(const KorvSDK::ZkLocalRecordLayout& layout);
    void setRecordingsFilePath(const KorvSDK::ZkLocalRecordStorePath& path);
    void nearExpireVodNoticeRequest(bool flag1, bool flag2, bool flag3);
    void sendTranslationLanguageConfig(const char* text1, const char* text2, const char* text3,
                                       const char* text4);
    void setAudioCompressLimit(int value, float limit);
    void meetingControlMuteRequest(const QString& text1, const QString& text2, const QString& text3,
                                   const QString& text4);
    void getMeetingControlConfig(const QString& text1, const QString& text2);
    void updateEnableUnmuteQuerySettings(bool enabled);
    void replyMeetingControlMuteAction(bool accepted, const char* text);
    void openLanguageChannel(int value, const char* language, bool flag1, bool flag2);
    void openLanguageTranslatorChanel(int value, const char* language, bool flag);
    void resetLanguageChannel(bool flag);
    int getLastLanguageId();
    void refeshTranslateConfig(bool flag1, bool flag2);
    void refreshTranslatorConfig(bool flag);

    bool isMicMuted() const { return m_micMuted; }
    bool isVideoMuted() const { return m_videoMuted; }
    void setJoinMeetingAudioStatus(bool status) { m_joinMeetingAudio = status; }
    bool getJoinMeetingAudioStatus() const { return m_joinMeetingAudio; }

    // ---- Media, devices, content and effects (slots 60 to 109, 135, 136, 139 to 155, 164 to 168,
    // 183, 195, 196) ----

    void setVideoProfile(const KorvSDK::ZkVideoProfile& profile);
    void setRenderResources(const QVector<unsigned long long>& renderIds);
    void setVideoRenderConfig(bool flag, const QVector<unsigned long long>& renderIds,
                              unsigned long long value);
    void setLocalPreviewFlip(bool flip);
    void openOtherLocalPreview(unsigned long long renderId);
    void closeOtherLocalPreview(unsigned long long renderId);
    void clearOtherLocalPreview(unsigned long long& renderId);
    void startCamera(bool flag = false, int value = 0);
    void stopCamera(int value = 0);
    void startPreview();
    void stopPreview();
    bool isCameraClosed() const { return m_cameraClosed; }
    bool isInPreview() const { return m_inPreview; }
    void clearLocalPreview();
    // The newest frame of a source, as the SDK answers: on a non-zero result the
    // caller owns the buffer and releases it with free().
    int getVideoFrame(const QString& sourceId, bool flag, KorvSDK::ZkVideoFrame& frame,
                      KorvSDK::ZkVideoFormat format);
    int getSpeakerPeakMeter();
    int getSpeakerVolume();
    void setSpeakerVolume(int volume);
    int getMicPeakMeter();
    int getMicVolume();
    void setMicVolume(int volume);
    void startAudioCapture();
    void stopAudioCapture();
    void setAudioPeakMeterEnabled(bool enabled);
    KorvSDK::ZkArray<KorvSDK::ZkAudioMeterInfo>* getAudioPeakMeters();
    void enablePulseHelper(bool enabled);
    void* getMonitorList();
    // The SDK's own list: copy it at once.
    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* getDevList(KorvSDK::ZkMediaDevType type);
    void chooseDev(KorvSDK::ZkMediaDevType type, const char* deviceId, const char* text, bool flag);
    // Tells the meeting window which device of a kind the SDK now uses.
    void deviceChanged(const KorvSDK::ZkMediaDevType& devType, const KorvSDK::ZkMediaDevInfo& devInfo,
                       KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devs);
    // The path travels GBK-encoded.
    void startPlayWavFile(const QString& path, int value);
    void stopPlayWavfile();
    void enableListnerTest(bool enabled);
    void startContentSharing(KorvSDK::ZkDualStreamMode mode, bool flag, bool unused);
    void stopContentSharing();
    void startContentCapture(KorvSDK::ZkContentCaptureType type, const KorvSDK::ZkContentInfo& info,
                             bool flag);
    void pauseContentCapture();
    void resumeContentCapture();
    void stopContentCapture();
    void setNotIgnoreCaptureWnd(void* window);
    // The windows content capture can share: a new array the caller owns,
    // whose titles still point into the SDK's list.
    KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo> getTopLevelAppList();
    void getAppWindowVisibleArea(void* window, int& x, int& y, int& width, int& height);
    bool getMonitorThumbnail(const std::string& monitorId, unsigned char*& pixels, int& width, int& height);
    void updateContentCaptureRegion(const std::string& sourceId, int x, int y, int width, int height);
    KorvSDK::ZkMediaFileType getMediaFileType(const wchar_t* path);
    void seekContentCapture(long position);
    void adjustContentVolume(float volume);
    void setEnableMutilContent(bool enabled);
    void needSpeakerChanged(bool needed);
    void setEnableDualScreenMode(bool enabled);
    // The SDK's own record, valid until the next call: read or copy it at once.
    KorvSDK::ZkStatistics* getStatistics();
    // The SDK's own record: read it at once.
    KorvSDK::ZkDetailStatistics* getDetailStatistics();
    void logUpload(const char* text);
    void crashUpload();
    void AElogUpload();
    unsigned int getDumpFlagValue(KorvSDK::ZkDumpType type);
    void setMediaDumpMask(unsigned int mask);
    void saveDump();
    void enableAudioDump();
    void disableAEDumper();
    void markAEDumper();
    void enableAEDumper(const char* text, unsigned int value);
    void setDumpStateMap(const QMap<KorvSDK::ZkDumpType, bool>& states) { m_dumpStates = states; }
    QMap<KorvSDK::ZkDumpType, bool> getDumpStateMap() const { return m_dumpStates; }
    void enableEB(bool enabled);
    void startAIFace(bool start, KorvSDK::ZkFaceType type);
    void setVirtualBgMode(KorvSDK::ZkVirtualBgMode mode);
    void setVirtualBgImg(const QString& path);
    void setVideoFilterEffect(KorvSDK::ZkFilterStyle style, int level);
    void setVideoBeautyEffect(KorvSDK::ZkBeautyStyle style, int level);
    void setVideoDenoiserOptions(bool enabled, KorvSDK::ZkVideoDenoiserOptions options);
    void setVideoLowLightEnhanceOptions(bool enabled, KorvSDK::ZkVideoLowLightEnhanceOptions options);
    void setRemoteContentSharpenEnabled(bool enabled);
    void audioCaptureLimitSourceKey(int value, bool flag1, bool flag2);
    void clearAudioCaptureLimitSourceKey(bool flag);
    void closeExtraMediaSession(int value);
    void openExtraMediaSession(KorvSDK::ZkSessionInfo info);
    void updataExtraMediaSession(KorvSDK::ZkSessionInfo info);
    void orientationChanged(int orientation);
    // Empty: screens are captured through the content capture.
    void startScreenCapture(bool) {}
    void stopScreenCapture() {}
    void setManualMedia(const QVector<KorvSDK::ZkMediaManualItem>& items);
    // Called from the screen-capture worker thread for every frame.
    void putContentData(void* pixels, unsigned long size, int width, int height, int format);
    // False on machines whose CPU model or system version the client configuration
    // lists, or whose desktop cannot draw translucent video.
    bool enableTranslucenceVideoWindow();

    // ---- State kept from callbacks ----

    QString getCallUri() const;
    QString getSecurityKey() const;
    QString getUserName() const;
    // The display name the service confirmed for the signed-in user.
    void setUserName(const QString& name);
    long long getUserId() const;
    KorvSDK::ZkServerConfig serverConfig() const;
    KorvSDK::ZkDeviceConfigResult getDeviceConfig() const;
    KorvSDK::ZkEnterpriseInfoResult getEnterpriseInfo() const;
    KorvSDK::ZkCloudMeetingRoomResult meetingRoomConfig() const;
    // The meeting-room settings page's confirmed copy of the room, written
    // in one step under the same lock the room answer takes.
    void setMeetingRoomConfig(const KorvSDK::ZkCloudMeetingRoomResult& room);
    bool hasClientConfig() const;
    bool isMyMeetingRoom(const QString& number) const;
    bool isChairHost() const;
    bool isMeetingHost() const;
    bool isContentSharing() const;
    bool isAudioDeviceMuted() const;
    bool aiVideoCanUse() const;
    // The local-recording switch of the last client configuration.
    bool isLocalRecordAllowed() const;
    // The cloud-recording switch of the last client configuration: the
    // record button is offered only while it is set.
    bool isShowCloudRecord() const;
    // The multiple-content-sharing switch of the last client configuration.
    bool isMultiShareContentAllowed() const;
    // The 1080P cloud-recording switch of the last client configuration.
    bool isHdCloudRecordAllowed() const;
    bool isConnected() const;
    QString currentLocalIP() const;
    QString meetingResult() const { return m_meetingResult; }
    // The user's own cloud meeting room, from the last meeting-room answer.
    QString meetingRoomNumber() const;
    QString meetingRoomPassword() const;
    QString meetingRoomName() const;
    QString meetingRoomControlPassword() const;
    // Forgets the display name and everything about the own meeting room
    // (logout, new login), so the next account never inherits the room.
    void reUserInfo();

    // ---- Call history (callback slot 41); the list is rebuilt on an SDK thread ----

    QList<ZkCallRecord> currentCallHestoryList() const;
    void clearCallHestoryList();
    // Puts a copy of the row in front.
    void insertCallHestoryList(ZkCallRecord record);

    // ---- The signed-in account, written by the login window (main thread only) ----

    KorvSdkSignedInAccount& signedInAccount() { return m_signedIn; }
    const KorvSdkSignedInAccount& signedInAccount() const { return m_signedIn; }
    // Clears the meeting-host and co-chair flags before a new session.
    void clearMeetingRights();
    // Clears the three flags isMeetingHost() reads: host, co-chair and the
    // meeting-control right; a meeting switch or a closed window keeps none.
    void clearMeetingHostFlags();
    // The raise-hand switch of the last client configuration.
    bool isRaiseHandEnabled() const;
    // Image views draw initials in place of a missing avatar only while this is 0.
    int textAvatarSwitch() const { return m_textAvatarSwitch; }

    // Tests hand in an SDK instance, which init then uses instead of the
    // library, or name the library file to load in place of "librtcsdk.so".
    static void setSdkInstanceForTesting(KorvSDK::IKorvSDK* sdk);
    static void setSdkLibraryForTesting(const QString& fileName);
    // Screen capture on Wayland belongs to the sharing layer above this one;
    // the shell hands in how to make it before init, which makes it on a
    // Wayland session.
    using WaylandCaptureFactory = std::function<ZkWaylandCapture*(QObject* parent)>;
    static void setWaylandCaptureFactory(WaylandCaptureFactory factory);

signals:
    void initResult(int result);
    void sigSocksProxyValidateCompleted(const QString& result);
    void sigConnectionChanged(bool connected, const QString& localIP);
    void sigNetTestJson(const KorvSDK::ZkNetTestResult& result);
    void sigGetRouteListResult(const KorvSDK::ZkRouteListResult& result);
    void sigSaveRouteCodeResult(int code);
    void sigDeleteRouteCodeResult(int code);
    void sigLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& account);
    void sigKickOut(int reason);
    void sigRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result);
    void sigVerifyCodeResult(int code, const QString& message);
    void sigCheckVerifyCodeResult(int code);
    void sigOnVisitorAccountApply(int code, const QString& message);
    void sigPasswordChange(bool success, const QString& code);
    void sigServerConfig(const KorvSDK::ZkServerConfig& config);
    void sigAuthCompositeCode(int code);
    void sigUpdateProfileResult(const KorvSDK::ZkUpdateProfileResult& result);
    void sigClientConfigResult(const KorvSDK::ZkClientConfigResult& result);
    void sigGetEnterpriseConfigResponse(bool enabled);
    void sigGetUnreadNotificationMsgsCountResponse(int count, QString text);
    void sigGetVisitorAccountValidTimeResponse(int validTime);
    void sigUserServerConfigResult(QString characters);
    void sigUDefaultServerConfigResult(QString characters);
    void sigDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result);
    void sigGetThirdCompanyInfo(const std::vector<KorvSDK::ZkThirdPlatformInfo>& platforms);
    void sigGetSSOInfo(const KorvSDK::ZkSSOInfo& info, const QString& error);
    void sigMeetingRoomConfig(const KorvSDK::ZkCloudMeetingRoomResult& result);
    void sigUpdateConfConfigJson(int code);
    void sigGetChargeMeetingConfConfigJson(const KorvSDK::ZkOnlySchemeMeetingInfo& info);
    void sigUpdateChargeMeetingConfConfigJson(const KorvSDK::ZkBaseResult& result);
    void sigGetMeetingCapacityJson(const KorvSDK::ZkMeetingCapacityInfo& info);
    void sigUserNameChanged();
    void sigEnabeChangeName(bool enabled);
    void sigValidateMailSuccess();
    void sigUserInfoByNumberResult(const KorvSDK::ZkCallUserInfo& info);
    void sigConfStateChanged(const KorvSDK::ZkCallStateInfo& info);
    void sigCallInvited(const KorvSDK::ZkCallInfo& info);
    void sigInvitedCanceled();
    void sigInvitedToMeeting(const QString& callNumber, const QString& displayName);
    void sigCallError(int error);
    void sigRecvLiveNotification(int callIndex, bool isStart, const QString& uri, const QString& callUri);
    void sigGetParticipantInfo(const KorvSDK::ZkCallableInfo& info);
    void sigLatestMeeting(const KorvSDK::ZkTheLatestMeetingResult& result);
    void sigQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info);
    void sigEndConlictMeeting(int code);
    void sigScheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info);
    void sigScheduledEvent(KorvSDK::ZkScheduleEvent event, bool flag);
    void sigVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame);
    void sigMicEnergyReported(int energy);
    void sigAudioVolumeChanged(KorvSDK::ZkAudioDataType type, bool changedBySelf);
    void sigHowlingDetected(bool detected);
    void sigVideoStateChanged(KorvSDK::ZkVideoStatus status);
    void sigDeviceChanged(const KorvSDK::ZkMediaDevType& type);
    void sigUpgradeCheckResult(const KorvSDK::ZkUpgradeCheckResult& result);
    void sigUpgradeDownloadResult(int code, const QString& body);
    void sigUpgradeDownloadPercent(double percent);
    void sigContentStateChanged(KorvSDK::ZkContentState state);
    void sigOnAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused);
    void sigOnAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused);
    void sigMediaFileEvent(const KorvSDK::ZkMediaFileEventType& type,
                           const KorvSDK::ZkMediaFileEventArg& arg);
    void sigMediaFileStart(bool hasAudio, bool hasVideo);
    void sigMediaFileStop(bool hasAudio, bool hasVideo);
    void sigAppArea(int x, int y, int width, int height);
    void sigWhiteboardStart(const QString& text);
    void sigWhiteboardStop();
    void sigWhiteboardReceiveLine(const ZkUI::UILine& line);
    void sigWhiteboardClean();
    void sigAnnotationStart();
    void sigAnnotationStoped();
    void sigAnnotationReceiveLine(const ZkUI::UILine& line);
    void sigAnnotationClean();
    void sigAnnotationLineRecvFeedback(std::string uuid);
    void sigMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info);
    void sigConfHandupCancelled();
    void sigInOutReminder(const std::vector<KorvSDK::ZkInOutInfo>& notices);
    void sigConfCaptionChanged(const KorvSDK::ZkConfCaption& caption);
    void sigSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);
    void sigOnInformation(int value, const KorvSDK::ZkApplySpeakInfo& info);
    void sigModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result);
    void sigNeedChangeCallMode(int callIndex, KorvSDK::ZkCallMode mode, const std::string& reason);
    void sigInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info);
    void sigSensitiveWords(const QStringList& words);
    void sigWatermarkInformationg(const KorvSDK::ZkWatermarkInfo& info);
    void sigNetworkIndicatorLevel(int level);
    void sigConfPropertyChanged(const KorvSDK::ZkConfProperty& property);
    void sigEnableContentLive(bool enabled);
    void sigHostByPWResult(bool isHost);
    void sigCochairResult(bool isCochair);
    void sigIMPermissionDidChanged(const KorvSDK::ZkIMPermission& permission);
    void sigReceiveNotificationMsg(QString jsonMsg);
    void sigMeetingControlNameModify(QString meetindId, bool isChangable);
    void sigOnMeetingTranslateChanged(bool flag1, bool flag2);
    void sigMeetingControlEnableSort(QString text);
    void sigMeetingControlMuteChange(QString text);
    void sigMeetingControlVideoMuteActionChange(const KorvSDK::ZkMeetingControlMuteChangeParam& param);
    void sigSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers);
    void sigRosterChanged(const KorvSDK::ZkRosterInfo& roster);
    void sigStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void sigConfMemberChanged(const KorvSDK::ZkConfInfo& info);
    void sigEndGroupResponse(const KorvSDK::ZkBaseResult& result);
    void sigUplogResult(bool success);
    void sigCanUseVideoVirtualBackground(bool canUse);
    void sigCanUseFaceRecognition(bool canUse, QString text);
    void sigAIFaceInfoResult(const KorvSDK::ZkFace& face);
    void sigRecvCloudRecordResponse(const KorvSDK::ZkCloudRecordState& state, int err, const QString& reason);
    void sigRecordErrorResponse(const KorvSDK::ZkBaseResult& result);
    void sigLocalRecordStatusChanged(bool isInRecord, const QString& bizId);
    void sigNearExpiredVodNotice(const QString& name, int count, int cleanDays, bool popupNotice);
    void sigLocalRecordResult(bool isSuccess, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                              const QString& bizId);
    void sigLocalRecordDbChanged(const std::vector<KorvSDK::ZkLocalRecording>& recordings);
    // The record's texts copied while the callback runs: its pointers die with it.
    void sigTranslatioWSMessageRecieved(const Translate::TranlationSource& source);
    void sigHostMeetingUrl(const QString& url);
    void sigConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info);
    void sigMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result);
    void sigMeetingControlConfig(int code);
    void sigDownloadResult(const KorvSDK::ZkDownloadStatusInfo& info);
    void sigDownloadProgress(const KorvSDK::ZkDownloadProgress& progress);
    void sigReportCapabilityResult(const KorvSDK::ZkCapabilityResult& result);
    void sigAuthSyncResult(const KorvSDK::ZkAuthSyncResult& result);
    void sigCloudRecordPermissionChanged(bool granted);
    void sigCallHistory(const QList<ZkCallRecord>& records);
    // Emitted by the microphone mute requests.
    void sigMicStatusChangd(bool muted);
    // Emitted by deviceChanged: `devInfo` is the device the SDK now uses, `devs` the list of its kind.
    void sigDeviceChangedForMeeting(const KorvSDK::ZkMediaDevType& devType, const KorvSDK::ZkMediaDevInfo& devInfo,
                                    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>& devs);
    // Declared for receivers that connect to them; nothing emits them.
    void loginResult(bool success);
    void confEpNumChange(int count);
    void sigOnVideoStreams(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void sigSendVerifyCodeJson(const QString& json);
    void sigGetPublicKey(const QString& key);
    void sigGetZoneResponse(const KorvSDK::ZkBaseResult& result);
    void sigReportCallUrlInfo(int value, const std::string& text);
    void sigFarEndHardwareControl(const std::vector<std::string>& commands);
    // The first breakout-group entry of a management record, emitted just
    // before that record's sigConfMgmtChanged (whose group names are null).
    void sigConfGroupChanged(const ZkGroupEntry& entry);

private:
    struct StartupRecord;

    KorvSdkAdaptor();
    ~KorvSdkAdaptor() override;

    // The SDK's callbacks, reached through the IKorvSDKCallbacks base. Slots 28,
    // 55, 112 and 130 keep the interface's empty default.
    void onError(KorvSDK::ZkError error) override;
    void onSocksProxyValidateResult(const char* result) override;
    void onNetworkStateChanged(bool connected, const char* localAddress) override;
    void onWsConnectStateChanged(bool connected, const char* text) override;
    void onNetTestResult(const KorvSDK::ZkNetTestResult& result) override;
    void onGetRouteListResult(const KorvSDK::ZkRouteListResult& result) override;
    void onSaveRouteCodeResult(const KorvSDK::ZkBaseResult& result) override;
    void onDeleteRouteCodeResult(const KorvSDK::ZkBaseResult& result) override;
    void onLoginStateChanged(KorvSDK::ZkLoginState state, KorvSDK::ZkError error,
                             const KorvSDK::ZkAccountInfo& account) override;
    void onKickOut(KorvSDK::ZkKickOutReason reason) override;
    void onRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result) override;
    void onSendVerifyCodeShortMessageResult(const KorvSDK::ZkBaseResult& result) override;
    void onCheckVerifyCodeResult(const KorvSDK::ZkBaseResult& result) override;
    void onVisitorAccountApply(const KorvSDK::ZkBaseResult& result) override;
    void onChangePasswordResult(const KorvSDK::ZkBaseResult& result) override;
    void onServerConfigChanged(const KorvSDK::ZkServerConfig& config) override;
    void onAuthCompositeResult(const KorvSDK::ZkBaseResult& result) override;
    void onUpdateProfileResult(const KorvSDK::ZkUpdateProfileResult& result) override;
    void onClientConfigResult(const KorvSDK::ZkClientConfigResult& result) override;
    void onGetEnterpriseConfigResult(bool enabled) override;
    void onGetUnreadNotificationMsgsCountResult(int count, const char* text) override;
    void onGetVisitorAccountValidTimeResult(int validTime) override;
    void onGetExclusiveNameCharactersResult(const KorvSDK::ZkExclusiveNameCharactersResult& result) override;
    void onGetDefaultNameCharactersResult(const KorvSDK::ZkDefaultNameCharactersResult& result) override;
    void onDeviceConfigResult(const KorvSDK::ZkDeviceConfigResult& result) override;
    void onGetThirdPlatformsResult(const KorvSDK::ZkThirdPlatformsResult& result) override;
    void onGetEnterpriseDomainNameResult(const KorvSDK::ZkEnterpriseDomainNameResult& result) override;
    void onGetEnterpriseInfoResult(const KorvSDK::ZkEnterpriseInfoResult& result) override;
    void onMeetingRoomConfigResult(const KorvSDK::ZkCloudMeetingRoomResult& result) override;
    void onUpdateConfConfigResult(const KorvSDK::ZkBaseResult& result) override;
    void onGetConfConfigAboutScheduledCallResult(const KorvSDK::ZkOnlySchemeMeetingInfo& result) override;
    void onUpdateConfConfigAboutScheduledCallResult(const KorvSDK::ZkBaseResult& result) override;
    void onGetConfCapacityResult(const KorvSDK::ZkMeetingCapacityInfo& result) override;
    void onSetRecoveryConfAfterReconnectionResult(const KorvSDK::ZkBaseResult& result) override;
    void onSetNoDisturbInHostingResult(const KorvSDK::ZkBaseResult& result) override;
    void onSetNoDisturbInCallResult(const KorvSDK::ZkBaseResult& result) override;
    void onUserNameChanged(int userId, const char* name) override;
    void onEnableChangeName(bool enabled) override;
    void onUserHasValidateEmail() override;
    void onApiGatewayInfoChanged(const KorvSDK::ZkApiGatewayInfo& info) override;
    void onUserInfoByNumberResult(const KorvSDK::ZkCallUserInfo& info) override;
    void onCallStateChanged(const KorvSDK::ZkCallStateInfo& info) override;
    void onCallInvited(bool ringing, const KorvSDK::ZkCallInfo& info) override;
    void onMeetingInvited(const char* callNumber, const char* displayName) override;
    void onMeetingLocked(const char* meetingId, bool locked) override;
    void onCallError(int error) override;
    void onLiveStatusNotification(int callIndex, bool isStart, const char* uri, const char* callUri) override;
    void onGetParticipantInfoResult(const KorvSDK::ZkCallableInfo& info) override;
    void onGetCallHistoryResult(const KorvSDK::ZkCallHistoryResult& result) override;
    void onGetScheduledMeetingInfoResult(const KorvSDK::ZkTheLatestMeetingResult& result) override;
    void onGetMeetingConlictInfoResult(const KorvSDK::ZkMeetingConlictInfo& info) override;
    void onEndMeetingConflictResult(const KorvSDK::ZkBaseResult& result) override;
    void onScheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info) override;
    void onScheduleMeetingChanged(KorvSDK::ZkScheduleEvent event, bool flag) override;
    void onVideoFrameReady(const char* sourceId, const KorvSDK::ZkVideoFrame& frame) override;
    void onMicEnergyChanged(int energy) override;
    void onAudioVolumeChanged(KorvSDK::ZkAudioDataType type, bool changedBySelf) override;
    void onAudioSpeakerMuteChanged(bool muted) override;
    void onHowlingDetected(bool detected) override;
    void onVideoStatusChanged(KorvSDK::ZkVideoStatus status) override;
    void onDeviceChanged(const KorvSDK::ZkMediaDevType& type) override;
    void onUpgradeCheckResult(const KorvSDK::ZkUpgradeCheckResult& result) override;
    void onUpgradeDownloadResult(const KorvSDK::ZkBaseResult& result) override;
    void onUpgradeDownloadProgressChanged(double percent) override;
    void onContentStateChanged(KorvSDK::ZkContentState state) override;
    void onAppWindowCaptureStateChanged(bool isClosed, bool isOccluded, bool isPaused) override;
    void onAppWindowCapture_noExternalScreenStateChanged(bool isClosed, bool isOccluded,
                                                         bool isPaused) override;
    void onShareMediaFileStatusChanged(const KorvSDK::ZkMediaFileEventType& type,
                                       const KorvSDK::ZkMediaFileEventArg& arg) override;
    void onMediaFileStart(bool hasAudio, bool hasVideo) override;
    void onMediaFileStop(bool hasAudio, bool hasVideo) override;
    void onAppWindowVisibleArea(int x, int y, int width, int height) override;
    void onWhiteboardStart(const char* text) override;
    void onWhiteboardStop() override;
    void onWhiteboardReceiveLine(const KorvSDK::IZkPaintLineParam& line) override;
    void onWhiteboardClean() override;
    void onAnnotationStart() override;
    void onAnnotationStop() override;
    void onAnnotationReceiveLine(const KorvSDK::IZkPaintLineParam& line) override;
    void onAnnotationClean() override;
    void onAnnotationLineRecvFeedback(const char* uuid) override;
    void onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info) override;
    void onConfHandupCancelledResult() override;
    void onConfInOutNotification(const KorvSDK::ZkArray<KorvSDK::ZkInOutInfo>& notices) override;
    void onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption) override;
    void onSignInResult(const KorvSDK::ZkSubmitSignResult& result) override;
    void onApplySpeakingResult(int value, const KorvSDK::ZkApplySpeakInfo& info) override;
    void onSetUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result) override;
    void onConfCallModeChanged(int callIndex, KorvSDK::ZkCallMode mode, const char* reason) override;
    void onInteractiveToolInfoResult(const KorvSDK::ZkInteractiveToolInfo& info) override;
    void onGetSensitiveWordsResult(const KorvSDK::ZkSensitiveWordsInfo& info) override;
    void onGetWatermarkResult(const KorvSDK::ZkWatermarkInfo& info) override;
    void onMicStatusChanged(bool muted) override;
    void onNetworkIndicatorLevelChanged(int level) override;
    void onConfPropertyChanged(const KorvSDK::ZkConfProperty& property) override;
    void onHostAuthorityChanged(bool isHost) override;
    void onCoChairAuthorityChanged(bool isCochair) override;
    void onIMPermissionChanged(const KorvSDK::ZkIMPermission& permission) override;
    void onReceiveNotificationMsg(const char* jsonMsg) override;
    void onModifyNameAuthority(const char* meetingId, bool changeable) override;
    void onMeetingTranslateChanged(bool flag1, bool flag2) override;
    void onMeetingControlEnableSort(const char* text) override;
    void onMeetingControlMuteActionChange(const char* text) override;
    void
    onMeetingControlVideoMuteActionChange(const KorvSDK::ZkMeetingControlMuteChangeParam& param) override;
    void onSpeakersChanged(KorvSDK::ZkArray<KorvSDK::ZkSpeakersInfoPut>& speakers) override;
    void onRosterChanged(const KorvSDK::ZkRosterInfo& roster) override;
    void onVideoStreamChanged(const KorvSDK::ZkArray<KorvSDK::ZkVideoStreamInfo>& streams) override;
    void onConfInfoChanged(const KorvSDK::ZkConfInfo& info) override;
    void onEndDynamicGroupResult(const KorvSDK::ZkBaseResult& result) override;
    void onLogUploadResult(const KorvSDK::ZkLogUploadResult& result) override;
    void onCanUseVideoVirtualBackground(bool canUse) override;
    void onCanUseFaceRecognition(bool canUse, const char* text) override;
    void onAIFaceInfoResult(const KorvSDK::ZkFace& face) override;
    void onRecordResult(const KorvSDK::ZkCloudRecordState& state, int error, const char* reason) override;
    void onRecordErrorResult(const KorvSDK::ZkBaseResult& result) override;
    void onLocalRecordStatusChanged(bool isInRecord, const char* bizId) override;
    void onNearExpiredVodNoticeInfo(KorvSDK::ZkNearExpiredVodNoticeInfo& info) override;
    void onLocalRecordResult(bool isSuccess, KorvSDK::ZkLocalRecordErrorType code, const char* filePath,
                             const char* bizId) override;
    void onLocalRecordDbChanged(const std::vector<KorvSDK::ZkLocalRecording>& recordings) override;
    void onTranslationLanguageConfigResult(const KorvSDK::ZkTranslationLanguageConfigResult& result) override;
    void onTranslatioWSMessageRecieved(const KorvSDK::ZkTranlationSource& source) override;
    void onHostMeetingUrlResult(const char* url) override;
    void onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info) override;
    void onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result) override;
    void onGetMeetingControlConfigResult(const KorvSDK::ZkMeetingControlConfigInfo& info) override;
    void onDownloadStatusChanged(const KorvSDK::ZkDownloadStatusInfo& info) override;
    void onDownloadProgressChanged(const KorvSDK::ZkDownloadProgress& progress) override;
    void onReportCapabilityResult(const KorvSDK::ZkCapabilityResult& result) override;
    void onAuthSyncResult(const KorvSDK::ZkAuthSyncResult& result) override;
    void onCloudRecordPermissionChanged(bool granted) override;

    KorvSDK::IKorvSDK* _sdk() const { return m_sdk.load(); }
    // The client id of the start-up settings (credential B), for web pages only.
    QString _clientId() const;
    bool _acquireSdk();
    // Points `field` at a kept copy of `value`.
    void _keepText(QByteArray& storage, const QByteArray& value, const char*& field);
    QString _chooseLogDirectory(const QString& configured);
    void _storeClientConfigSettings(const KorvSDK::ZkClientConfigResult& result);
    void _initEnableTranslucenceVideoWindow();
    // Crash-dump uploads (KorvSdkAdaptorCrashDumps.cpp).
    void _connectCrashDumps();
    void _checkCrashDumps();
    void _crashDumpUploadAnswered(bool succeeded);

    static void _reportLoadFailure(const QString& title, const QString& text);
    static QString _uiLanguage();

    static KorvSDK::IKorvSDK* s_sdkForTesting;
    static QString s_sdkLibraryForTesting;
    static WaylandCaptureFactory s_waylandCaptureFactory;

    std::atomic<KorvSDK::IKorvSDK*> m_sdk{nullptr};
    // Read by log() from any thread.
    std::atomic<bool> m_sdkClosed{true};
    bool m_libraryLoaded = false;
    std::unique_ptr<StartupRecord> m_startup;
    // Written by callbacks on the SDK's threads, read by the getters.
    std::unique_ptr<KorvSdkKeptState> m_kept;
    QByteArray m_userAgent;
    bool m_isWayland = false;
    ZkWaylandCapture* m_wayland = nullptr;

    // Request-side state, main thread only.
    bool m_micMuted = false;
    bool m_videoMuted = false;
    bool m_cameraClosed = true;
    bool m_inPreview = false;
    bool m_anonymousLogin = false;
    LoginType m_loginType = LoginTypeNone;
    bool m_schemeLoginInProgress = false;
    bool m_schemeLoginParamsWrong = false;
    bool m_joinMeetingAudio = false;
    QString m_meetingResult;
    QString m_locale;
    QMap<KorvSDK::ZkDumpType, bool> m_dumpStates;
    KorvSdkSignedInAccount m_signedIn;
    int m_textAvatarSwitch = 1;
};
