#pragma once

#include "CallbackWorker.h"
#include "SdkLogFile.h"
#include "StandInAccountChecks.h"
#include "StandInBoard.h"
#include "StandInDevices.h"
#include "StandInFaces.h"
#include "StandInFramePusher.h"
#include "StandInFrameStore.h"
#include "StandInMediaShare.h"
#include "StandInMeeting.h"
#include "StandInMixer.h"
#include "StandInRecording.h"
#include "StandInScenario.h"
#include "StandInSettings.h"
#include "StandInSharing.h"
#include "StandInUpgrade.h"
#include "StandInVideoEffects.h"
#include "StandInWebPages.h"
#include "StandInWebServer.h"
#include "sdk/NeutralKorvSDK.h"

#include <atomic>
#include <string>

// The stand-in for the closed conferencing SDK: a simulated meeting service on
// this machine. It keeps what the client hands it at start-up, writes the SDK
// log and answers from its own callback thread, as a service would, from its
// scenario file: sign-ins, calls into the scenario's meetings with their
// participants, speakers and content, stream lists for layout requests, moving
// synthetic pictures pulled and pushed, and the machine's devices with their
// hot-plug moments. Requests it does not serve are accepted and answered with
// neutral values.
class StandInSdk : public KorvSDK::NeutralKorvSDK
{
public:
    static constexpr const char* kLogFileName = "rtcsdk.log";

    StandInSdk();

    int init(KorvSDK::IKorvSDKCallbacks* callbacks, KorvSDK::ZkSdkStartupSettings* settings) override;
    void shutdown() override;
    void updateRestServer(const char* address) override;
    void setUserAgent(const char* userAgent) override;
    void log(const char* line) override;
    void getMeetingRoomConfig() override;
    void getClientConfig(const char* key) override;
    void getMeetingRoomInfoForInstant(const char* gbkConfNumber, const char* gbkMeetingId,
                                      const char* gbkScheduleId) override;
    void getUserServerConfig() override;
    // The watermark text of the scenario meeting with that number; empty
    // when the meeting has none.
    void getWatermarkInformation(const char* number) override;
    void login(const char* account, const char* password, const char* enhancedPassword, bool flag) override;
    void autoLogin(const char* account, const char* password, bool enhancedPassword) override;
    // Signs in as the scenario account that lists the token; the account name is not checked.
    void loginWithToken(const char* account, KorvSDK::ZkTokenLoginParam* param, bool flag) override;
    void logout() override;
    void reportCapability(int64_t capability) override;
    // Answered from the scenario's "logUpload" object (StandInLogUpload).
    void logUpload(int kind, const char* text) override;

    void makeCall(const char* number, const char* password, KorvSDK::ZkCallMode mode, const char* displayName,
                  const char* text5, const char* text6, bool videoMuted, bool micMuted) override;
    void dropCall() override;
    // An offered call (the scenario's "incomingCall") is joined or turned down.
    void acceptCall() override;
    void rejectCall() override;
    // The next scheduled meeting of the scenario's reminders; an empty answer when none is ahead.
    void requestingTheLatestMeetingInterFace() override;
    void queryMeetingConlictInfo() override;
    void endConlictMeeting(const char* id) override;
    void endMeeting(const char* text1, const char* text2) override;
    KorvSDK::ZkStatistics* getStatistics() override;
    // Eleven fixed texts naming each statistics kind.
    KorvSDK::ZkDetailStatistics* getDetailStatistics() override;
    // The type's own bit; a mask handed over and a dump request are logged.
    unsigned int getDumpFlagValue(KorvSDK::ZkDumpType type) override;
    void setMediaDumpMask(unsigned int mask) override;
    void saveDump() override;
    void startCloudRecord(bool flag) override;
    void stopCloudRecord() override;
    void changeLayout(KorvSDK::ZkArray<KorvSDK::ZkUnityLayoutRequest>* requests) override;
    void setRenderResources(KorvSDK::ZkArray<uint64_t>* renderIds) override;
    void setVideoRenderConfig(bool flag, KorvSDK::ZkArray<uint64_t>* renderIds, uint64_t contentId) override;
    void setVideoMute(bool muted) override;
    void setMicMute(bool muted) override;
    void sendSpeakingRequest(bool ask) override;
    void sendSpeakingEnd() override;
    // The user's answer to the host's unmute request, logged.
    void meetingControlMuteRequest(const char* meetingId, const char* confUri, const char* uri,
                                   const char* encryption) override;
    void startCamera() override;
    void stopCamera() override;
    // Video effects of the local picture (StandInVideoEffects).
    void setVirtualBgMode(KorvSDK::ZkVirtualBgMode mode) override;
    void setVirtualBgImg(const char* imagePath) override;
    void setVideoFilterEffect(KorvSDK::ZkFilterStyle style, int level) override;
    void setVideoBeautyEffect(KorvSDK::ZkBeautyStyle style, int level) override;
    void setLocalPreviewFlip(bool flip) override;
    void setVideoLowLightEnhanceOptions(bool enabled, KorvSDK::ZkVideoLowLightEnhanceOptions options) override;
    int getVideoFrame(const char* sourceId, bool content, KorvSDK::ZkVideoFrame& frame,
                      KorvSDK::ZkVideoFormat format) override;
    void startContentSharing(KorvSDK::ZkDualStreamMode mode, bool flag1, bool flag2) override;
    void stopContentSharing() override;
    void startContentCapture(KorvSDK::ZkContentCaptureType type, KorvSDK::ZkContentInfo* info,
                             bool preview) override;
    void stopContentCapture() override;
    // Sharing (StandInSdkSharing.cpp): X windows and capture, pushed frames, sensitive words.
    KorvSDK::ZkArray<KorvSDK::ZkAppWindowInfo>* getTopLevelAppList() override;
    void pauseContentCapture() override;
    void resumeContentCapture() override;
    // The client passes the region as top, bottom, left and right.
    void updateContentCaptureRegion(const char* sourceId, int top, int bottom, int left, int right) override;
    // Media files (StandInMediaShare): kinds by extension, seek and volume logged.
    KorvSDK::ZkMediaFileType getMediaFileType(const wchar_t* path) override;
    void seekContentCapture(int64_t position) override;
    void adjustContentVolume(float volume) override;
    void putContentData(void* pixels, uint64_t size, int width, int height, int format) override;
    void getSensitiveWords() override;

    // The whiteboard and annotation strokes of the meeting (StandInBoard).
    void startWhiteboard() override;
    void stopWhiteboard() override;
    void cleanWhiteboard() override;
    void sendWhiteboardLine(KorvSDK::ZkLine* line) override;
    void startAnnotation() override;
    void stopAnnotation() override;
    void cleanAnnotation() override;
    void sendAnnotationLine(KorvSDK::ZkLine* line) override;

    // Local recording (StandInRecording) and face recognition (StandInFaces).
    void startLocalRecord(const char* filePath, KorvSDK::ZkLocalRecordType type, KorvSDK::ZkLocalRecordMode mode,
                          KorvSDK::ZkVideoResolution resolution, bool flag,
                          KorvSDK::ZkLocalRecordBusinessInfo* businessInfo) override;
    void stopLocalRecord(const char* businessId) override;
    void updateLocalRecordLayout(KorvSDK::ZkLocalRecordLayout* layout) override;
    void setRecordingsFilePath(KorvSDK::ZkLocalRecordStorePath* path) override;
    void enableEB(bool enabled) override;
    void startAIFace(bool start, KorvSDK::ZkFaceType type) override;

    KorvSDK::ZkArray<KorvSDK::ZkMediaDevInfo>* getDevList(KorvSDK::ZkMediaDevType type) override;
    void chooseDev(KorvSDK::ZkMediaDevType type, const char* deviceId, const char* text, bool flag) override;
    // Outside a call the ring test and the listener test give moving levels.
    void startPlayWavFile(const char* gbkPath, int value) override;
    void stopPlayWavfile() override;
    void enableListnerTest(bool enabled) override;
    int getSpeakerPeakMeter() override;
    int getSpeakerVolume() override;
    void setSpeakerVolume(int volume) override;
    int getMicPeakMeter() override;
    int getMicVolume() override;
    void setMicVolume(int volume) override;

    // Password change and SOCKS proxy test, judged by StandInAccountChecks.
    void changePassword(const char* account, const char* oldPassword, const char* newPassword,
                        const char* verifyCode) override;
    void validateSocksProxy(KorvSDK::ZkNetProxy* proxy) override;

    // Text-message and mail codes, code sign-in, registration and password
    // reset (StandInSdkCodes.cpp), judged from the scenario's "verifyCodes".
    void sendVerifyCode(const char* account, const char* name, KorvSDK::ZkVerificationCodeType* type,
                        KorvSDK::ZkVerificationCodeDevice* device) override;
    void loginKestroByVerifyCode(const char* phone, const char* code, const char* name, bool flag) override;
    void checkVerifyCode(const char* phone, const char* code) override;
    void newUserRegistration(const char* email, const char* phone, const char* name, const char* password,
                             const char* code, const char* enhancedPassword) override;
    void forgetCodeChangeCode(const char* account, const char* newPassword, const char* code,
                              KorvSDK::ZkVerificationCodeDevice* device) override;

    // Guests, external identities, sign-on codes, the Velki edition and
    // visitor accounts (StandInGuestSignIns.cpp), judged from the scenario's
    // accounts and its "guests" object.
    void anomousLogin(const char* displayName) override;
    void loginExternalAccountOld(const char* externalId, const char* externalUserId, const char* name) override;
    void SSOLogin(const char* code, const char* type) override;
    void thirdPartyLogin(const char* code, const char* type, const char* personId) override;
    void loginVelkiAccount(const char* account, const char* password, const char* code, const char* flag) override;
    void loginVelkiVistor(const char* account, const char* secret, const char* flag) override;
    void visitorAccountApply(const char* name, const char* company, const char* phone, const char* code,
                             const char* reason) override;
    void getVisitorAccountValidTime() override;
    // External platforms and enterprise sign-on pages, from the scenario's "signOn".
    void getThirdLoginCompanyInfo() override;
    void getSSOInfoWithEmail(const char* domainOrEmail) override;

    // Call history (StandInCallHistory), participant details
    // (StandInParticipantInfo) and picture downloads (StandInDownloads), all
    // read from the scenario file at each request.
    void callHistory() override;
    void queryParticipantInfo(const char* callUri) override;
    void updateProfile(KorvSDK::ZkUserProfileType type, const char* value) override;
    void downloadFile(const char* url, const char* gbkDirectory) override;
    void getHostMeetingUrl(const char* meetingNumber) override;
    void cancelDownload(const char* id) override;

    // Notices (StandInNotices): the unread count with the newest unread
    // notice, and the recordings reminder answering the first request.
    // The settings pages' requests (StandInSdkSettings.cpp), answered from the
    // scenario's "settings" object (StandInSettings) on the callback thread.
    void updateConfConfig(const char* json, const char* id) override;
    // The login page's sign-in kinds, when the scenario names them.
    void getAuthSync(const char* host) override;
    void getConfigForChargeMeeting(const char* text) override;
    void updateConfigForChargeMeeting(const char* text1, const char* text2) override;
    void getMeetingCapacity(const char* meetingNumber) override;
    void netTest() override;
    void getRouteList() override;
    void saveRouteCode(const char* routeCode) override;
    void deleteRouteCode() override;
    void getDefaultServerConfig() override;
    void getEnterpriseConfig(const char* text) override;
    // Professional media options (StandInManualMedia.cpp): logged, one line per option.
    void setManualMedia(KorvSDK::ZkArray<KorvSDK::ZkMediaManualItem>* items) override;

    void getUnreadNotificationMsgsCount() override;
    void nearExpireVodNoticeRequest(bool flag1, bool flag2, bool flag3) override;

    // Client upgrades (StandInUpgrade, read with the scenario at init): the
    // check answer and one package download at a time, in chunks, stoppable
    // between chunks.
    void upgradeCheck(const char* platform, const char* channel, const char* clientType) override;
    void upgradeDownload() override;
    void upgradeStopDownload() override;
    // Logged only: the waiting room's call mode and the dual-screen switches (StandInWaitingRoom.cpp).
    void changeCallMode(int callIndex, KorvSDK::ZkCallMode mode, bool flag1, bool flag2) override;
    void endGroup(const char* text1, const char* text2) override;
    void setUserNameInMeeting(const char* text1, const char* text2, const char* text3, const char* text4,
                              const char* text5) override;
    void farEndHardwareControlForUri(const char* participantUri, KorvSDK::ZkFECCCommand command, int value) override;
    // Answered with the user's right to control the meeting in progress (StandInRemoteControl.cpp).
    void getMeetingControlConfig(const char* number, const char* scheduleId) override;
    void applySpeaking(KorvSDK::ZkApplySpeaking* info) override;
    void dialDtmf(int value, const std::string& text1, const std::string& text2) override;
    // Logged only: the user's answer to the host's camera request (StandInHostRequests.cpp).
    void replyMeetingControlMuteAction(bool agree, const char* reason) override;
    void setEnableDualScreenMode(bool enabled) override;
    void setEnableMutilContent(bool enabled) override;
    void openOtherLocalPreview(uint64_t renderId) override;
    // The interactive tools (StandInTools.cpp): a sign-in is answered with the
    // last tool's code; usage reports are logged.
    void submitSignatureInfos(const char* url, const char* questionnaireId) override;
    void eventReport(const char* category, const char* name, const char* extra) override;
    // Interpretation (StandInInterpretation.cpp): every choice is logged; the
    // listener's last opened channel is remembered.
    void sendTranslationLanguageConfig(const char* confNo, const char* text, const char* meetingId,
                                       const char* json) override;
    void setAudioCompressLimit(int value, float limit) override;
    void openLanguageChannel(int languageId, const char* language, bool micMuted, bool closeOriginal) override;
    void openLanguageTranslatorChanel(int languageId, const char* language, bool micMuted) override;
    void resetLanguageChannel(bool flag) override;
    int getLastLanguageId() override;
    void refeshTranslateConfig(bool mute, bool closeOriginal) override;
    void refreshTranslatorConfig(bool mute) override;

    // Noted in the log only (StandInSdkSwitches.cpp); the three device
    // settings are confirmed as a service would.
    void setProxy(KorvSDK::ZkProxyType type, KorvSDK::ZkNetProxy* proxy) override;
    void setEnableCallRecovery(bool enabled) override;
    void setNoDisturbInCall(bool enabled) override;
    void setNoDisturbInHosting(bool enabled) override;
    void clearLocalPreview() override;
    void closeOtherLocalPreview(uint64_t renderId) override;
    void clearOtherLocalPreview(uint64_t renderId) override;
    void startAudioCapture() override;
    void stopAudioCapture() override;
    void setAudioPeakMeterEnabled(bool enabled) override;
    void enablePulseHelper(bool enabled) override;
    void setNotIgnoreCaptureWnd(void* window) override;
    void needSpeakerChanged(bool needed) override;
    void enableAudioDump() override;
    void setVideoDenoiserOptions(bool enabled, KorvSDK::ZkVideoDenoiserOptions options) override;
    void updateEnableUnmuteQuerySettings(bool enabled) override;
    void reportAppInfo(int64_t value) override;
    void updateNetworkAddress(const char* address, const char* hardwareAddress) override;
    void updateLocale(const char* locale) override;

private:
    void _pushDeviceConfig();
    // On the callback thread: the settings answers, read from the scenario once.
    StandInSettings& _settings();
    // What the scenario makes happen after a sign-in: a kick-out, an incoming call.
    void _scheduleTimeline();
    void _reportSpeakerMute();
    void _upgradeChunk(int download, int index);

    // The parts of the start-up settings the stand-in uses, copied at init.
    // The credentials are not among them: nothing here checks them.
    struct Settings
    {
        std::string serverAddress;
        std::string serviceHost;
        std::string logDirectory;
        std::string appDataDirectory;
        std::string operatingSystem;
        std::string osName;
        std::string kernelVersion;
        std::string clientType;
        std::string appVersion;
        std::string loginType;
        std::string customerId;
        std::string proxyHost;
        int proxyPort = 0;
        long long capability = 0;
        int captureMethod = 0;
        int renderMethod = 0;
    };

    void _copySettings(const KorvSDK::ZkSdkStartupSettings& settings);
    void _logSettings();
    void _logLine(const std::string& line);
    void _loadScenario(const QString& path);
    void _startRecordingAndFaces();
    void _loadSharing(const QString& path);
    void _loadMediaShare(const QString& path, KorvSDK::IKorvSDKCallbacks* callbacks);
    // A refused share is answered here (true); a poor network is announced later.
    bool _answerShareStart();
    void _scheduleHotPlugs();
    void _hotPlug(const StandInDevicePlan::HotPlug& plug);
    // Other video sources (StandInOtherSource.cpp): a plug when its file
    // appears, the second camera chosen apart from the user's own, and the
    // name the shared source's preview shows.
    void _watchHotPlugFile(const StandInDevicePlan::HotPlug& plug);
    bool _chooseSecondDevice(KorvSDK::ZkMediaDevType type, const std::string& id, const std::string& text);
    void _nameOtherSource(int captureType, const KorvSDK::ZkContentInfo* info);
    void _signIn(const char* account, const char* password);
    // Run on the callback thread.
    void _answerSignIn(const std::string& account, const std::string& password);
    void _answerTokenSignIn(const std::string& token);
    void _refuseSignIn(int error, const std::string& message = std::string());
    // A two-step account's first step is refused with its phone; the other
    // factor then signs it in.
    void _acceptSignIn(const StandInScenario::Account& account);
    // On the callback thread: whether `code` is the one sent to `target` for `kind`.
    bool _codeMatches(const std::string& target, int kind, const std::string& code) const;
    void _signInWithSignOnCode(const std::string& code, const char* kind);
    // A sign-on page's address: the configured one with "{webPages}" filled
    // in, else the stand-in's own page handing back `code` and `type`, to the
    // browser when `forBrowser`.
    std::string _signOnAddress(const std::string& configured, const std::string& code, const std::string& type,
                               bool forBrowser) const;
    void _answerServerConfig();
    void _loadUpgrade(const QString& path);
    // The web pages' server, on the scenario's port or a free one; none
    // without a "webPages" object.
    void _startWebPages(const QString& path);
    // The own pages' downloads: the page server's bytes and file name.
    bool _downloadOwnPage(const std::string& address, const QString& directory);
    void _answerLogout();
    // On the requesting thread: the checks, loaded on first use.
    const StandInAccountChecks& _accountChecks();
    // Run on the callback thread.
    void _answerPasswordChange(const std::string& account, const std::string& oldPassword,
                               const std::string& newPassword, const std::string& code);
    void _answerSocksProxyTest(const std::string& host, int port, const std::string& user,
                               const std::string& password);

    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    Settings m_settings;
    std::string m_userAgent;
    SdkLogFile m_log;
    StandInScenario m_scenario;
    // Loaded by the first request it judges, on the requesting thread, before
    // that request's answer is scheduled; only read afterwards.
    StandInAccountChecks m_accountChecks;
    // Only touched on the callback worker, where sign-ins are answered.
    StandInScenario::Account m_signedInAccount;
    // When the last sign-in was answered (ms since 1970); 0 before any.
    long long m_signedInAtMs = 0;
    StandInSettings m_roomSettings;
    bool m_callOffered = false;
    // Only touched on the callback worker: the kinds of code sent to each
    // number or address, and the account whose second step is awaited.
    std::vector<std::pair<std::string, int>> m_codesSent;
    std::string m_secondStepAccount;
    long long m_guestCount = 0;
    StandInDevices m_devices;
    StandInMeeting m_meeting;
    StandInFrameStore m_frames;
    StandInFramePusher m_pusher;
    StandInRecording m_recording;
    StandInFaces m_faces;
    StandInBoard m_board;
    StandInVideoEffects m_effects;
    StandInSharing m_sharing{[this](const std::string& line) { _logLine(line); }};
    StandInMediaShare m_media{m_callbackWorker, [this](const std::string& line) { _logLine(line); }};
    // Read-only after init.
    StandInUpgrade m_upgrade;
    std::string m_upgradeError;
    // Read-only once the server runs.
    StandInWebPages m_webPages;
    StandInChat::Downloads m_chatDownloads;
    StandInWebServer m_webServer;
    StandInMixer m_mixer;
    // Each download has its own number; a stop or a newer download retires it.
    std::atomic<int> m_upgradeDownload{0};
    std::atomic<bool> m_upgradeRunning{false};
    std::atomic<bool> m_wavPlaying{false};
    std::atomic<bool> m_listenerTest{false};
    // What getStatistics hands out, valid until its next call.
    StandInStatistics m_statistics;
    KorvSDK::ZkDetailStatistics m_detailStatistics;
    // Last, so that it is destroyed first: its thread may still run tasks that
    // use the members above.
    CallbackWorker m_callbackWorker;
};
