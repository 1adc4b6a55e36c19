/*
 * Drives the KorvSdkAdaptor singleton against a fake SDK that records what reaches it as numbered
 * slots with argument lists. A table built once in initTestCase pairs adaptor calls with the slot
 * and arguments they must produce; it is run first with no SDK connected and then, after init(),
 * row by row. Further tests pin which calls are held back, how log lines interleave with requests,
 * what state the adaptor keeps, how the password flag is derived and how a large avatar is
 * handled. Adaptor and fake are shared by all tests, so tests clear the record before they act,
 * and the order of tests matters.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <functional>

// requestLogLines stores its calls in a QtTest data column, and both addColumn and QFETCH need the
// column type registered as a metatype.
Q_DECLARE_METATYPE(std::function<void()>)

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Fetches the singleton at the moment of use. Login type, mute flag and camera state therefore
// carry over from one test to the next.
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Expected bytes for the few arguments that travel as GBK, such as file paths. A Chinese character
// takes two bytes here and three in UTF-8, so a mixed-up encoding changes the compared bytes.
QByteArray gbk(const QString& text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// One adaptor request, the slot it must reach and the arguments the SDK must see.
struct RequestRow
{
    // Doubles as the QtTest row tag, so overloads carry a suffix to stay distinct: "loginExtToken
    // two" goes to slot 12, "loginExtToken one" to slot 26.
    const char* name;
    // Runs long after requestTable has returned, and more than once, so it may capture by value or
    // name statics but must not refer to that function's locals.
    std::function<void()> call;
    // Not unique: setProxy, setMediaProxy and setSocksProxyParam share slot 5, and the three
    // upload calls share slot 139, told apart by their first argument.
    int slot;
    // In the order the SDK receives them, which can differ from the adaptor's. Text is held as
    // bytes so that the encoding is compared too, and a structure becomes a nested list of its
    // fields.
    QVariantList arguments;
};

// Texts with characters outside ASCII show the encoding: UTF-8 unless GBK.
const QString kText = QStringLiteral("会议-ä");
// Nine bytes for five characters: three for each Chinese one, one for the hyphen, two for the last
// letter. It is defined below kText because globals in one source file are initialised from top to
// bottom.
const QByteArray kUtf8 = kText.toUtf8();

// Builds the rows in rising slot order. The folder is copied into the startPlayWavFile and
// downloadFile rows and must already exist when the latter runs, because a download into a missing
// folder is never sent. That row also mixes encodings: the address is expected in UTF-8 and the
// folder in GBK.
QVector<RequestRow> requestTable(const QString& folder)
{
    // Static, so the captureless setProxy lambda can still name it after this function returns.
    // The fields not set here come out as the two empty byte arrays at the end of the expected
    // proxy list.
    static ZkNetProxy proxy;
    proxy.host = ZkString("proxy.example.com");
    proxy.port = 3128;
    // The "login token" row expects these four fields back as a nested list in this same order,
    // between the account and the final flag.
    static const ZkTokenLoginParam token{"path", "token", true, "login"};
    // Static for the same reason as the proxy; the clearOtherLocalPreview row expects its value,
    // 77, as an unsigned 64-bit number.
    static unsigned long long renderId = 77;
    // Captured by value in the changeLayout row. That row expects the first six values in this
    // order; the seventh does not appear among the recorded arguments.
    const ZkUnityLayoutRequest layout{"42", 7, 0, 8, -1, false, false};
    // Copied into the lambdas whose adaptor call is given a std::string, so the bytes handed in
    // are already UTF-8 and must come out unchanged.
    const QByteArray text = kUtf8;
    // Capturing the bare pointer is enough, because a string literal lives as long as the program.
    const char* raw = "raw-text";

    // Several rows show a value being worked out on the way. The port text "1080" becomes the
    // number 1080, while "x9" is no number and becomes 0. sendVerifyCode takes a, 4, c, 5 and
    // sends a, c, 4, 5. login("secret") gains a "false" flag because the password is not a strong
    // one. In updateConfConfig, "autoMute":"1" becomes the number 1 at the top level, the
    // unfamiliar key x moves under "configs", and absent fields are filled in as empty text.
    return {
        {"updateRestServer",
         [] { adaptor()->updateRestServer(QStringLiteral("h:1")); },
         3,
         {QByteArray("h:1")}},
        {"setProxy",
         [] { adaptor()->setProxy(ZkProxyTypeHttp, proxy); },
         5,
         {1, QVariantList{QByteArray("proxy.example.com"), 3128, QByteArray(), QByteArray()}}},
        {"setMediaProxy",
         [] { adaptor()->setMediaProxy(QStringLiteral("m.example.com"), QStringLiteral("x9")); },
         5,
         {2, QVariantList{QByteArray("m.example.com"), 0, QByteArray(), QByteArray()}}},
        {"setSocksProxyParam",
         [] { adaptor()->setSocksProxyParam(QStringLiteral("s"), QStringLiteral("1080"), QString(), kText); },
         5,
         {3, QVariantList{QByteArray("s"), 1080, QByteArray(), kUtf8}}},
        {"validateSocksProxy",
         [] { adaptor()->validateSocksProxy("s", 1080, "u", "p"); },
         6,
         {QVariantList{QByteArray("s"), 1080, QByteArray("u"), QByteArray("p")}}},
        {"netTest", [] { adaptor()->netTest(); }, 7, {}},
        {"getRouteList", [] { adaptor()->getRouteList(); }, 8, {}},
        {"saveRouteCode", [raw] { adaptor()->saveRouteCode(raw); }, 9, {QByteArray(raw)}},
        {"deleteRouteCode", [] { adaptor()->deleteRouteCode(); }, 10, {}},
        {"loginZkAccount",
         [] { adaptor()->loginZkAccount(kText, "b", "c", "d"); },
         11,
         {kUtf8, QByteArray("b"), QByteArray("c"), QByteArray("d")}},
        {"loginExtToken two", [] { adaptor()->loginExtToken(kText, "b"); }, 12, {kUtf8, QByteArray("b")}},
        {"loginExtUserId",
         [] { adaptor()->loginExtUserId("a", "b", "c", kText); },
         13,
         {QByteArray("a"), QByteArray("b"), QByteArray("c"), kUtf8}},
        {"login",
         [text] { adaptor()->login(text.toStdString(), "secret", true); },
         14,
         {kUtf8, QByteArray("secret"), QByteArray("false"), true}},
        {"loginKestroByVerifyCode",
         [] { adaptor()->loginKestroByVerifyCode("+86-1", "123", "n", false); },
         15,
         {QByteArray("+86-1"), QByteArray("123"), QByteArray("n"), false}},
        {"loginWithExtId",
         [] { adaptor()->loginWithExtId("a", "b", "c", true); },
         16,
         {QByteArray("a"), QByteArray("b"), QByteArray("c"), true}},
        {"loginExternalAccountOld",
         [] { adaptor()->loginExternalAccountOld("a", "b", "c"); },
         17,
         {QByteArray("a"), QByteArray("b"), QByteArray("c")}},
        {"anomousLogin", [text] { adaptor()->anomousLogin(text.toStdString()); }, 18, {kUtf8}},
        {"login token",
         [] { adaptor()->login("acc", token, true); },
         19,
         {QByteArray("acc"), QVariantList{QByteArray("path"), QByteArray("token"), true, QByteArray("login")},
          true}},
        {"oauthCodeLogin",
         [] { adaptor()->oauthCodeLogin("a", "b", "c", kText); },
         20,
         {QByteArray("a"), QByteArray("b"), QByteArray("c"), kUtf8}},
        {"newUserRegistration",
         [] { adaptor()->newUserRegistration("e", "p", "n", "pw", "c"); },
         21,
         {QByteArray("e"), QByteArray("p"), QByteArray("n"), QByteArray("pw"), QByteArray("c"),
          QByteArray("false")}},
        {"SSOLogin",
         [] { adaptor()->SSOLogin("code", "type"); },
         22,
         {QByteArray("code"), QByteArray("type")}},
        {"thirdPartyLogin",
         [] { adaptor()->thirdPartyLogin("a", "b", "c"); },
         23,
         {QByteArray("a"), QByteArray("b"), QByteArray("c")}},
        {"autoLogin",
         [] { adaptor()->autoLogin("acc", "pw"); },
         24,
         {QByteArray("acc"), QByteArray("pw"), false}},
        {"logout", [] { adaptor()->logout(); }, 25, {}},
        {"loginExtToken one", [] { adaptor()->loginExtToken(kText); }, 26, {kUtf8}},
        {"visitorAccountApply",
         [] { adaptor()->visitorAccountApply("1", "2", "3", "4", "5"); },
         27,
         {QByteArray("1"), QByteArray("2"), QByteArray("3"), QByteArray("4"), QByteArray("5")}},
        {"sendVerifyCode",
         [] { adaptor()->sendVerifyCode("a", ZkVerificationCodeType(4), "c", ZkVerificationCodeDevice(5)); },
         28,
         {QByteArray("a"), QByteArray("c"), 4, 5}},
        {"checkVerifyCode",
         [] { adaptor()->checkVerifyCode("a", "b"); },
         29,
         {QByteArray("a"), QByteArray("b")}},
        {"forgetCodeChangeCode",
         [] { adaptor()->forgetCodeChangeCode("a", "b", "c", ZkVerificationCodeDevice(1)); },
         30,
         {QByteArray("a"), QByteArray("b"), QByteArray("c"), 1}},
        {"changePassword",
         [] { adaptor()->changePassword("1", "2", "3", "4"); },
         31,
         {QByteArray("1"), QByteArray("2"), QByteArray("3"), QByteArray("4")}},
        {"updateProfile",
         [] { adaptor()->updateProfile(ZkUserProfileType(1), "name"); },
         32,
         {1, QByteArray("name")}},
        {"getSSOInfoWithEmail", [] { adaptor()->getSSOInfoWithEmail("a@b"); }, 33, {QByteArray("a@b")}},
        {"getEnterpriseConfig", [] { adaptor()->getEnterpriseConfig("x"); }, 34, {QByteArray("x")}},
        {"getUnreadNotificationMsgsCount", [] { adaptor()->getUnreadNotificationMsgsCount(); }, 35, {}},
        {"getThirdLoginCompanyInfo", [] { adaptor()->getThirdLoginCompanyInfo(); }, 36, {}},
        {"getVisitorAccountValidTime", [] { adaptor()->getVisitorAccountValidTime(); }, 37, {}},
        {"getClientConfig", [] { adaptor()->getClientConfig("key"); }, 38, {QByteArray("key")}},
        {"getServerConfig", [] { adaptor()->getServerConfig(); }, 39, {}},
        {"getUserServerConfig", [] { adaptor()->getUserServerConfig(); }, 40, {}},
        {"getDefaultServerConfig", [] { adaptor()->getDefaultServerConfig(); }, 41, {}},
        {"getMeetingRoomConfig", [] { adaptor()->getMeetingRoomConfig(); }, 42, {}},
        {"updateConfConfig",
         [] { adaptor()->updateConfConfig(QStringLiteral("{\"autoMute\":\"1\",\"x\":2}"), "id"); },
         43,
         {QByteArray("{\"autoMute\":1,\"configs\":{\"x\":2},\"displayName\":\"\",\"id\":\"id\","
                     "\"meetingControlPassword\":\"\",\"meetingNumber\":\"\",\"password\":\"\"}"),
          QByteArray("id")}},
        {"getConfigForChargeMeeting", [] { adaptor()->getConfigForChargeMeeting(kText); }, 44, {kUtf8}},
        {"updateConfigForChargeMeeting",
         [] { adaptor()->updateConfigForChargeMeeting("a", kText); },
         45,
         {QByteArray("a"), kUtf8}},
        {"getMeetingCapacity",
         [] { adaptor()->getMeetingCapacity(QStringLiteral("9")); },
         46,
         {QByteArray("9")}},
        {"setEnableCallRecovery", [] { adaptor()->setEnableCallRecovery(true); }, 47, {true}},
        {"setNoDisturbInCall", [] { adaptor()->setNoDisturbInCall(true); }, 48, {true}},
        {"setNoDisturbInHosting", [] { adaptor()->setNoDisturbInHosting(false); }, 49, {false}},
        {"callHistory", [] { adaptor()->callHistory(); }, 50, {}},
        {"makeCall",
         [text] { adaptor()->makeCall(text.toStdString(), "b", ZkCallMode(2), "d", "e", "f", true, false); },
         51,
         {kUtf8, QByteArray("b"), 2, QByteArray("d"), QByteArray("e"), QByteArray("f"), true, false}},
        {"dropCall", [] { adaptor()->dropCall(); }, 52, {}},
        {"endMeeting", [] { adaptor()->endMeeting("a", "b"); }, 53, {QByteArray("a"), QByteArray("b")}},
        {"acceptCall", [] { adaptor()->acceptCall(); }, 54, {}},
        {"rejectCall", [] { adaptor()->rejectCall(); }, 55, {}},
        {"queryParticipantInfo", [] { adaptor()->queryParticipantInfo("n"); }, 56, {QByteArray("n")}},
        {"requestingTheLatestMeetingInterFace",
         [] { adaptor()->requestingTheLatestMeetingInterFace(); },
         57,
         {}},
        {"queryMeetingConlictInfo", [] { adaptor()->queryMeetingConlictInfo(); }, 58, {}},
        {"endConlictMeeting", [] { adaptor()->endConlictMeeting("id"); }, 59, {QByteArray("id")}},
        {"setRenderResources",
         [] {
             // The render ids arrive as one nested list of unsigned 64-bit numbers, not as
             // separate arguments.
             adaptor()->setRenderResources({1, 2});
         },
         61,
         {QVariantList{qulonglong(1), qulonglong(2)}}},
        {"setVideoRenderConfig",
         [] { adaptor()->setVideoRenderConfig(true, {3}, 9); },
         62,
         {true, QVariantList{qulonglong(3)}, qulonglong(9)}},
        {"setLocalPreviewFlip", [] { adaptor()->setLocalPreviewFlip(true); }, 63, {true}},
        {"openOtherLocalPreview", [] { adaptor()->openOtherLocalPreview(5); }, 64, {qulonglong(5)}},
        {"closeOtherLocalPreview", [] { adaptor()->closeOtherLocalPreview(6); }, 65, {qulonglong(6)}},
        {"startCamera", [] { adaptor()->startCamera(); }, 66, {}},
        {"stopCamera", [] { adaptor()->stopCamera(); }, 67, {}},
        {"clearLocalPreview", [] { adaptor()->clearLocalPreview(); }, 68, {}},
        {"clearOtherLocalPreview", [] { adaptor()->clearOtherLocalPreview(renderId); }, 69, {qulonglong(77)}},
        {"getVideoFrame",
         [] {
             // The frame is a local of the lambda, so every run gets a fresh one to pass in.
             ZkVideoFrame frame;
             // The row expects an empty QVariant in the frame's place: its position among the
             // arguments is pinned, its content is not.
             adaptor()->getVideoFrame(kText, true, frame, ZkVideoFormat(0));
         },
         70,
         {kUtf8, true, QVariant(), 0}},
        {"getSpeakerPeakMeter", [] { adaptor()->getSpeakerPeakMeter(); }, 71, {}},
        {"getSpeakerVolume", [] { adaptor()->getSpeakerVolume(); }, 72, {}},
        {"setSpeakerVolume", [] { adaptor()->setSpeakerVolume(30); }, 73, {30}},
        {"getMicPeakMeter", [] { adaptor()->getMicPeakMeter(); }, 74, {}},
        {"getMicVolume", [] { adaptor()->getMicVolume(); }, 75, {}},
        {"setMicVolume", [] { adaptor()->setMicVolume(40); }, 76, {40}},
        {"startAudioCapture", [] { adaptor()->startAudioCapture(); }, 77, {}},
        {"stopAudioCapture", [] { adaptor()->stopAudioCapture(); }, 78, {}},
        {"setAudioPeakMeterEnabled", [] { adaptor()->setAudioPeakMeterEnabled(true); }, 79, {true}},
        {"getAudioPeakMeters", [] { adaptor()->getAudioPeakMeters(); }, 80, {}},
        {"enablePulseHelper", [] { adaptor()->enablePulseHelper(true); }, 83, {true}},
        {"getMonitorList", [] { adaptor()->getMonitorList(); }, 84, {}},
        {"getDevList", [] { adaptor()->getDevList(ZkMediaDevMicrophone); }, 85, {1}},
        {"chooseDev",
         [] { adaptor()->chooseDev(ZkMediaDevSpeaker, "dev", "x", true); },
         86,
         {2, QByteArray("dev"), QByteArray("x"), true}},
        {"startPlayWavFile",
         [folder] { adaptor()->startPlayWavFile(folder + kText, 3); },
         87,
         {gbk(folder + kText), 3}},
        {"stopPlayWavfile", [] { adaptor()->stopPlayWavfile(); }, 88, {}},
        {"enableListnerTest", [] { adaptor()->enableListnerTest(true); }, 89, {true}},
        {"upgradeCheck",
         [] { adaptor()->upgradeCheck("linux", "stable", "linux_qt"); },
         90,
         {QByteArray("linux"), QByteArray("stable"), QByteArray("linux_qt")}},
        {"upgradeDownload", [] { adaptor()->upgradeDownload(); }, 91, {}},
        {"upgradeStopDownload", [] { adaptor()->upgradeStopDownload(); }, 92, {}},
        {"startContentSharing",
         [] { adaptor()->startContentSharing(ZkDualStreamMode(1), true, true); },
         93,
         {1, true, false}},
        {"stopContentSharing", [] { adaptor()->stopContentSharing(); }, 94, {}},
        {"pauseContentCapture", [] { adaptor()->pauseContentCapture(); }, 96, {}},
        {"resumeContentCapture", [] { adaptor()->resumeContentCapture(); }, 97, {}},
        {"stopContentCapture", [] { adaptor()->stopContentCapture(); }, 98, {}},
        {"setNotIgnoreCaptureWnd", [] { adaptor()->setNotIgnoreCaptureWnd(nullptr); }, 99, {qulonglong(0)}},
        {"getTopLevelAppList", [] { adaptor()->getTopLevelAppList(); }, 100, {}},
        {"updateContentCaptureRegion",
         [] { adaptor()->updateContentCaptureRegion("src", 1, 2, 3, 4); },
         103,
         {QByteArray("src"), 1, 2, 3, 4}},
        {"getMediaFileType",
         [] { adaptor()->getMediaFileType(L"/tmp/a.mp4"); },
         104,
         {QStringLiteral("/tmp/a.mp4")}},
        {"seekContentCapture", [] { adaptor()->seekContentCapture(1234); }, 105, {qlonglong(1234)}},
        {"adjustContentVolume", [] { adaptor()->adjustContentVolume(0.5f); }, 106, {0.5}},
        {"setEnableMutilContent", [] { adaptor()->setEnableMutilContent(true); }, 107, {true}},
        {"needSpeakerChanged", [] { adaptor()->needSpeakerChanged(true); }, 108, {true}},
        {"setEnableDualScreenMode", [] { adaptor()->setEnableDualScreenMode(true); }, 109, {true}},
        {"startWhiteboard", [] { adaptor()->startWhiteboard(); }, 110, {}},
        {"stopWhiteboard", [] { adaptor()->stopWhiteboard(); }, 111, {}},
        {"cleanWhiteboard", [] { adaptor()->cleanWhiteboard(); }, 112, {}},
        {"startAnnotation", [] { adaptor()->startAnnotation(); }, 114, {}},
        {"stopAnnotation", [] { adaptor()->stopAnnotation(); }, 115, {}},
        {"cleanAnnotation", [] { adaptor()->cleanAnnotation(); }, 116, {}},
        {"sendSpeakingRequest", [] { adaptor()->sendSpeakingRequest(); }, 118, {true}},
        {"cancelSpeakingRequest", [] { adaptor()->cancelSpeakingRequest(); }, 118, {false}},
        {"sendSpeakingEnd", [] { adaptor()->sendSpeakingEnd(); }, 119, {}},
        {"submitSignatureInfos",
         [] { adaptor()->submitSignatureInfos("a", "b"); },
         121,
         {QByteArray("a"), QByteArray("b")}},
        {"getMeetingRoomInfoForInstant",
         [] { adaptor()->getMeetingRoomInfoForInstant(kText, QStringLiteral("m"), QStringLiteral("会")); },
         122,
         {gbk(kText), QByteArray("m"), gbk(QStringLiteral("会"))}},
        {"getSensitiveWords", [] { adaptor()->getSensitiveWords(); }, 123, {}},
        {"getWatermarkInformation", [] { adaptor()->getWatermarkInformation("w"); }, 124, {QByteArray("w")}},
        {"setUserNameInMeeting",
         [] { adaptor()->setUserNameInMeeting(kText, "2", "3", "4", "5"); },
         125,
         {kUtf8, QByteArray("2"), QByteArray("3"), QByteArray("4"), QByteArray("5")}},
        {"dialDtmf", [] { adaptor()->dialDtmf(3, "1", "#"); }, 126, {3, QByteArray("1"), QByteArray("#")}},
        {"farEndHardwareControlForUri",
         [] { adaptor()->farEndHardwareControlForUri("u", ZkFECCCommand(2), 5); },
         127,
         {QByteArray("u"), 2, 5}},
        {"changeCallMode",
         [] { adaptor()->changeCallMode(1, ZkCallMode(3), true, false); },
         128,
         {1, 3, true, false}},
        {"setVideoMute", [] { adaptor()->setVideoMute(true); }, 129, {true}},
        {"setMicMute", [] { adaptor()->setMicMute(true); }, 130, {true}},
        {"setMicMute to sdk", [] { adaptor()->setMicMute(false, true); }, 130, {false}},
        {"changeLayout",
         [layout] { adaptor()->changeLayout({layout}); },
         133,
         {QVariantList{QVariant(QVariantList{QByteArray("42"), 7, 0, 8, -1, false})}}},
        {"endGroup", [] { adaptor()->endGroup("a", kText); }, 134, {QByteArray("a"), kUtf8}},
        {"getStatistics", [] { adaptor()->getStatistics(); }, 135, {}},
        {"getDetailStatistics", [] { adaptor()->getDetailStatistics(); }, 136, {}},
        {"eventReport",
         [] { adaptor()->eventReport("a", "b", kText); },
         137,
         {QByteArray("a"), QByteArray("b"), kUtf8}},
        {"log", [] { adaptor()->log(kText); }, 138, {kUtf8}},
        {"logUpload", [] { adaptor()->logUpload("why"); }, 139, {0, QByteArray("why")}},
        {"crashUpload", [] { adaptor()->crashUpload(); }, 139, {1, QByteArray("")}},
        {"AElogUpload", [] { adaptor()->AElogUpload(); }, 139, {2, QByteArray("")}},
        {"getDumpFlagValue", [] { adaptor()->getDumpFlagValue(ZkDumpType(4)); }, 140, {4}},
        {"setMediaDumpMask", [] { adaptor()->setMediaDumpMask(12); }, 141, {12u}},
        {"saveDump", [] { adaptor()->saveDump(); }, 142, {}},
        {"enableAudioDump", [] { adaptor()->enableAudioDump(); }, 143, {}},
        {"disableAEDumper", [] { adaptor()->disableAEDumper(); }, 144, {}},
        {"markAEDumper", [] { adaptor()->markAEDumper(); }, 145, {}},
        {"enableAEDumper", [] { adaptor()->enableAEDumper("d", 3); }, 146, {QByteArray("d"), 3u}},
        {"enableEB", [] { adaptor()->enableEB(true); }, 147, {true}},
        {"startAIFace", [] { adaptor()->startAIFace(true, ZkFaceType(0)); }, 148, {true, 0}},
        {"setVirtualBgMode", [] { adaptor()->setVirtualBgMode(ZkVirtualBgMode(2)); }, 149, {2}},
        {"setVirtualBgImg", [] { adaptor()->setVirtualBgImg(kText); }, 150, {kUtf8}},
        {"setVideoFilterEffect", [] { adaptor()->setVideoFilterEffect(ZkFilterStyle(1), 50); }, 151, {1, 50}},
        {"setVideoBeautyEffect", [] { adaptor()->setVideoBeautyEffect(ZkBeautyStyle(2), 60); }, 152, {2, 60}},
        {"setVideoDenoiserOptions",
         [] {
             // The braces build an options structure, mode first and then level, which the row
             // expects as the nested list 1, 2 behind the enable flag.
             adaptor()->setVideoDenoiserOptions(true, {1, 2});
         },
         153,
         {true, QVariantList{1, 2}}},
        {"setVideoLowLightEnhanceOptions",
         [] {
             // Runs with the flag off on purpose: mode 3 and level 4 must still be passed along
             // when the feature is being disabled.
             adaptor()->setVideoLowLightEnhanceOptions(false, {3, 4});
         },
         154,
         {false, QVariantList{3, 4}}},
        {"setRemoteContentSharpenEnabled",
         [] { adaptor()->setRemoteContentSharpenEnabled(true); },
         155,
         {true}},
        {"startCloudRecord", [] { adaptor()->startCloudRecord(true); }, 156, {true}},
        {"stopCloudRecord", [] { adaptor()->stopCloudRecord(); }, 157, {}},
        {"nearExpireVodNoticeRequest",
         [] { adaptor()->nearExpireVodNoticeRequest(true, false, true); },
         162,
         {true, false, true}},
        {"sendTranslationLanguageConfig",
         [] { adaptor()->sendTranslationLanguageConfig("1", "2", "3", "4"); },
         163,
         {QByteArray("1"), QByteArray("2"), QByteArray("3"), QByteArray("4")}},
        {"audioCaptureLimitSourceKey",
         [] { adaptor()->audioCaptureLimitSourceKey(1, true, false); },
         164,
         {1, true, false}},
        {"clearAudioCaptureLimitSourceKey",
         [] { adaptor()->clearAudioCaptureLimitSourceKey(true); },
         165,
         {true}},
        {"closeExtraMediaSession", [] { adaptor()->closeExtraMediaSession(2); }, 166, {2}},
        {"openExtraMediaSession",
         [] {
             // Of the session structure only the leading 9 is compared; the other fields are
             // placeholders needed to fill the initialiser.
             adaptor()->openExtraMediaSession(ZkSessionInfo{9, 0, {}, 0});
         },
         167,
         {9}},
        {"updataExtraMediaSession",
         [] {
             // Uses 8 where the row above uses 9, so a value left over from the open request could
             // not satisfy this one.
             adaptor()->updataExtraMediaSession(ZkSessionInfo{8, 0, {}, 0});
         },
         168,
         {8}},
        {"setAudioCompressLimit", [] { adaptor()->setAudioCompressLimit(1, 0.25f); }, 169, {1, 0.25}},
        {"getHostMeetingUrl", [] { adaptor()->getHostMeetingUrl(kText); }, 170, {kUtf8}},
        {"meetingControlMuteRequest",
         [] { adaptor()->meetingControlMuteRequest("1", "2", "3", kText); },
         171,
         {QByteArray("1"), QByteArray("2"), QByteArray("3"), kUtf8}},
        {"getMeetingControlConfig",
         [] { adaptor()->getMeetingControlConfig(kText, "2"); },
         172,
         {kUtf8, QByteArray("2")}},
        {"updateEnableUnmuteQuerySettings",
         [] { adaptor()->updateEnableUnmuteQuerySettings(true); },
         173,
         {true}},
        {"reportAppInfo", [] { adaptor()->reportAppInfo(99); }, 174, {qlonglong(99)}},
        {"updateNetworkAddress",
         [] { adaptor()->updateNetworkAddress("10.0.0.2", "aa:bb"); },
         175,
         {QByteArray("10.0.0.2"), QByteArray("aa:bb")}},
        {"updateLocale",
         [] { adaptor()->updateLocale(QStringLiteral("en-US")); },
         176,
         {QByteArray("en-US")}},
        {"downloadFile",
         [folder] { adaptor()->downloadFile(QStringLiteral("https://e.com/f?x=会"), folder); },
         177,
         {QStringLiteral("https://e.com/f?x=会").toUtf8(), gbk(folder)}},
        {"cancelDownload", [] { adaptor()->cancelDownload("d1"); }, 178, {QByteArray("d1")}},
        {"reportCapability", [] { adaptor()->reportCapability(2467014); }, 180, {qlonglong(2467014)}},
        {"replyMeetingControlMuteAction",
         [] { adaptor()->replyMeetingControlMuteAction(true, "r"); },
         181,
         {true, QByteArray("r")}},
        {"getAuthSync", [] { adaptor()->getAuthSync(kText); }, 182, {kUtf8}},
        {"orientationChanged", [] { adaptor()->orientationChanged(90); }, 183, {90}},
        {"openLanguageChannel",
         [] { adaptor()->openLanguageChannel(1, "en", true, false); },
         187,
         {1, QByteArray("en"), true, false}},
        {"openLanguageTranslatorChanel",
         [] { adaptor()->openLanguageTranslatorChanel(2, "zh", true); },
         188,
         {2, QByteArray("zh"), true}},
        {"resetLanguageChannel", [] { adaptor()->resetLanguageChannel(true); }, 189, {true}},
        {"getLastLanguageId", [] { adaptor()->getLastLanguageId(); }, 190, {}},
        {"refeshTranslateConfig", [] { adaptor()->refeshTranslateConfig(true, false); }, 191, {true, false}},
        {"refreshTranslatorConfig", [] { adaptor()->refreshTranslatorConfig(true); }, 192, {true}},
        {"cryptoInit", [] { adaptor()->cryptoInit("a", kText); }, 193, {QByteArray("a"), kUtf8}},
        {"setEncryptor", [] { adaptor()->setEncryptor(5); }, 194, {qlonglong(5)}},
        {"setManualMedia",
         [] { adaptor()->setManualMedia({ZkMediaManualItem{7, 15}}); },
         195,
         {QVariantList{QVariant(QVariantList{7, 15})}}},
        {"putContentData",
         [] { adaptor()->putContentData(nullptr, 16, 2, 2, 1); },
         196,
         {qulonglong(0), qulonglong(16), 2, 2, 1}},
        {"loginVelkiAccount",
         [] { adaptor()->loginVelkiAccount("a", "b", "c", "false"); },
         202,
         {QByteArray("a"), QByteArray("b"), QByteArray("c"), QByteArray("false")}},
        {"loginVelkiVistor",
         [] { adaptor()->loginVelkiVistor("a", kText, "false"); },
         203,
         {QByteArray("a"), kUtf8, QByteArray("false")}},
    };
}
} // namespace

// QtTest runs private slots in the order they are declared, calling each _data function just
// before its test. Moving a declaration therefore changes the state that the shared adaptor is in
// when a test starts.
class TestSdkRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to stay the first test: it needs an adaptor that is not yet initialised, and the tests
    // after it rely on the init() it performs at its end.
    void withoutSdkEveryRequestIsNeutral();
    void requestReachesItsSlot_data();
    void requestReachesItsSlot();
    void requestsThatSendNothing();
    void requestLogLines_data();
    void requestLogLines();
    void stateKeptByRequests();
    void enhancedPasswordFlag_data();
    void enhancedPasswordFlag();
    void avatarIsShrunkAndItsCopyRemoved();

private:
    // The adaptor is handed a pointer to this object, so it must outlive the requests made through
    // the adaptor.
    FakeKorvSdk m_sdk;
    // Holds the download folder and the avatar pictures; QTemporaryDir deletes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_folder;
    // Filled once in initTestCase and not changed afterwards, which lets the data rows refer to
    // entries by index.
    QVector<RequestRow> m_table;
};

// Prepares the folder, then the table, then the fake. If a check fails here, QtTest does not run
// the tests that follow.
void TestSdkRequests::initTestCase()
{
    // Stops at once when no temporary folder could be made, since the paths built below would
    // point nowhere useful.
    QVERIFY(m_folder.isValid());
    // A folder whose name only GBK or UTF-8 can carry shows the encoding.
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("下载")));
    // Comes after mkpath because the rows copy this path, and the downloadFile row needs a real
    // directory behind it.
    m_table = requestTable(m_folder.filePath(QStringLiteral("下载")));
    // Only makes the fake known to the adaptor. Requests do not reach it until init() is called,
    // which the next test depends on.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
}

// Runs the whole table before init() and checks that nothing is recorded, that no microphone
// signal is emitted and that queries return zero, null or empty values. Then it connects the fake
// for the remaining tests.
void TestSdkRequests::withoutSdkEveryRequestIsNeutral()
{
    // The table contains setMicMute rows, so a signal sent without an SDK behind it would be
    // counted here.
    QSignalSpy micSignals(adaptor(), &KorvSdkAdaptor::sigMicStatusChangd);
    // The first requirement is simply that each call returns without an SDK; qAsConst keeps the
    // loop from detaching a copy of the vector.
    for (const RequestRow& row : qAsConst(m_table))
        row.call();
    // Looks at the complete record rather than one slot, so a stray log line would fail the test
    // as well.
    QVERIFY(m_sdk.requests().isEmpty());
    QCOMPARE(micSignals.count(), 0);

    // From here on the return values are checked, which the loop above threw away.
    ZkVideoFrame frame;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("s"), false, frame, ZkVideoFormat(0)), 0);
    QCOMPARE(adaptor()->getDevList(ZkMediaDevCamera), nullptr);
    QCOMPARE(adaptor()->getSpeakerVolume(), 0);
    QCOMPARE(adaptor()->getMicPeakMeter(), 0);
    QCOMPARE(adaptor()->getLastLanguageId(), 0);
    QCOMPARE(adaptor()->getDumpFlagValue(ZkDumpType(1)), 0u);
    // Folds the three fields into one comparison; a default result has all of them at zero.
    const ZkMediaFileType type = adaptor()->getMediaFileType(L"x");
    QCOMPARE(type.kind + type.width + type.height, 0);
    QCOMPARE(adaptor()->getTopLevelAppList().size(), 0);
    QCOMPARE(adaptor()->getStatistics(), nullptr);
    // Even though the table has just asked for a camera, a muted microphone and an anonymous
    // login, the adaptor must report the camera closed, the microphone open and no such login.
    QVERIFY(adaptor()->isCameraClosed());
    QVERIFY(!adaptor()->isMicMuted());
    QVERIFY(!adaptor()->isAnomousLogin());

    // Zero means success. After this line the adaptor's requests land in m_sdk.
    QVERIFY(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()) == 0);
    // Drops whatever init() sent by itself, so those calls cannot be mistaken for the requests of
    // a later test.
    m_sdk.clearRequests();
}

// Makes one QtTest row per table entry, so a failure is reported under the name of the request.
// The table is ready by now because initTestCase runs before this function.
void TestSdkRequests::requestReachesItsSlot_data()
{
    // An index is enough and spares RequestRow a metatype registration of its own.
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_table.size(); ++i)
        QTest::newRow(m_table.at(i).name) << i;
}

// Runs one table entry against the connected fake and compares the slot and its arguments. Entries
// run in table order on the same adaptor, so one row can see state left by an earlier one;
// startCamera, for example, stands before stopCamera.
void TestSdkRequests::requestReachesItsSlot()
{
    QFETCH(int, row);
    // The reference stays valid because the vector is not modified after initTestCase.
    const RequestRow& expected = m_table.at(row);
    // Without this, a leftover call to the same slot, such as the slot 5 shared by three proxy
    // rows, would be found first and compared instead.
    m_sdk.clearRequests();
    expected.call();
    // Filtering by slot hides side effects such as log lines in slot 138 or the level meter call
    // that makeCall adds. Those are pinned in requestLogLines.
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(expected.slot);
    // Must come before first(), which may not be called on an empty list; the message names the
    // slot that stayed silent.
    QVERIFY2(!requests.isEmpty(), qPrintable(QStringLiteral("slot %1 not called").arg(expected.slot)));
    // Compares the first call to the slot; further calls to it would go unnoticed here.
    QCOMPARE(requests.first().arguments, expected.arguments);
}

// Inputs the adaptor has to stop by itself: an empty meeting number, a render id of zero, a
// download folder that does not exist and a malformed address.
void TestSdkRequests::requestsThatSendNothing()
{
    m_sdk.clearRequests();
    // An empty text must not become a request, while the table row with "9" must.
    adaptor()->getMeetingCapacity(QString());
    adaptor()->openOtherLocalPreview(0);
    // A named variable, as in the table, where the id is also passed from one and not as a
    // literal.
    unsigned long long zero = 0;
    adaptor()->clearOtherLocalPreview(zero);
    adaptor()->closeOtherLocalPreview(0);
    // Nothing creates "missing" inside the temporary folder, so the address is good and only the
    // target is at fault.
    adaptor()->downloadFile(QStringLiteral("https://e.com/f"), m_folder.filePath(QStringLiteral("missing")));
    // The reverse case: the folder exists, but the bracket opened in the host part is never
    // closed, which makes the address invalid.
    adaptor()->downloadFile(QStringLiteral("http://[bad"), m_folder.path());
    // In order: meeting capacity, opening, closing and clearing a preview, and download. Checking
    // slot by slot leaves room for the log lines looked at next.
    for (int slot : {46, 64, 65, 69, 177})
        QVERIFY2(m_sdk.requests(slot).isEmpty(), qPrintable(QString::number(slot)));
    // Only the log saw them.
    const QList<FakeKorvSdk::Request> lines = m_sdk.requests(138);
    // Six calls but three lines: closing preview 0 and the two refused downloads are logged, the
    // other three calls are dropped silently. The exact count also makes the at() calls below
    // valid.
    QCOMPARE(lines.size(), 3);
    // Even a close that is not sent leaves its line, with the id 0 printed after the comma.
    QCOMPARE(lines.at(0).arguments.first().toByteArray(), QByteArray("closeOtherLocalPreview,0"));
    // Only the start of the line is pinned; what follows it may change without breaking the test.
    QVERIFY(lines.at(1).arguments.first().toByteArray().startsWith("downloadFile is not dir"));
    QVERIFY(lines.at(2).arguments.first().toByteArray().startsWith("downloadFile url is invalid"));
}

void TestSdkRequests::requestLogLines_data()
{
    // What the SDK sees, in order: an int is a slot called, a text a line of its log (slot 138).
    QTest::addColumn<std::function<void()>>("call");
    // Numbers and texts share one list, which is how the position of a log line relative to its
    // request gets checked.
    QTest::addColumn<QVariantList>("sequence");

    // Wraps a line as a byte array, the same type requestLogLines collects, so the two lists
    // compare element by element.
    const auto line = [](const char* text) { return QVariant(QByteArray(text)); };
    // The lambda is wrapped explicitly because the data stream checks the exact type against the
    // column. Expected here: the log line with the number, then the call in slot 51, then the
    // level meters in slot 79.
    QTest::newRow("makeCall") << std::function<void()>(
        [] { adaptor()->makeCall("8001", "", ZkCallMode(0), "", "", "", false, false); })
                              << QVariantList{line("makeCall : 8001"), 51, 79};
    // The one-flag and two-flag overloads end in the same slot 130 but log under different names,
    // "setMicMute" and "setMicMute01", so the log tells which one was used.
    QTest::newRow("setMicMute") << std::function<void()>([] { adaptor()->setMicMute(true); })
                                << QVariantList{line("setMicMute : 1"), 130};
    QTest::newRow("setMicMute two flags") << std::function<void()>([] { adaptor()->setMicMute(false, true); })
                                          << QVariantList{line("setMicMute01 : 0"), 130};
    // Flags are printed as 0 or 1 in the log, not as words.
    QTest::newRow("setVideoMute") << std::function<void()>([] { adaptor()->setVideoMute(false); })
                                  << QVariantList{line("setVideoMute : 0"), 129};
    // Two calls in one row show that each line sits directly before its own request: line, 77,
    // line, 78.
    QTest::newRow("audio capture") << std::function<void()>([] {
        adaptor()->startAudioCapture();
        adaptor()->stopAudioCapture();
    }) << QVariantList{line("startAudioCapture"), 77, line("stopAudioCapture"), 78};
    QTest::newRow("enablePulseHelper") << std::function<void()>([] { adaptor()->enablePulseHelper(true); })
                                       << QVariantList{line("enablePulseHelper : 1"), 83};
    // Here the request comes first and the line second, the reverse of most rows above. Type 1 is
    // the microphone, the same number the getDevList row expects.
    QTest::newRow("chooseDev") << std::function<void()>(
        [] { adaptor()->chooseDev(ZkMediaDevMicrophone, "mic-2", "", false); })
                               << QVariantList{86, line("Device => type 1, change to mic-2")};
    // Logged after the request as well, with all three ids in the line.
    QTest::newRow("getMeetingRoomInfoForInstant")
        << std::function<void()>([] { adaptor()->getMeetingRoomInfoForInstant("c1", "m2", "s3"); })
        << QVariantList{122, line("getMeetingRoomInfoForInstant confNumber=c1, meetingId=m2, scheduleId=s3")};
    // Both calls log after their request. The file does not have to exist for the request to be
    // passed on to the fake.
    QTest::newRow("wav file") << std::function<void()>([] {
        adaptor()->startPlayWavFile(QStringLiteral("/tmp/ring.wav"), 1);
        adaptor()->stopPlayWavfile();
    }) << QVariantList{87, line("[#214599] startPlayWavFile filePath = /tmp/ring.wav"), 88,
                       line("[#214599] stopPlayWavfile")};
    QTest::newRow("setMediaProxy") << std::function<void()>(
        [] { adaptor()->setMediaProxy(QStringLiteral("10.1.1.1"), QStringLiteral("5060")); })
                                   << QVariantList{line("setMediaProxy key=KEY_FORCE_MEDIA_REMOTE_ADDR, "
                                                        "value=10.1.1.1:5060"),
                                                   5};
    QTest::newRow("clean board and annotation") << std::function<void()>([] {
        adaptor()->cleanWhiteboard();
        adaptor()->cleanAnnotation();
    }) << QVariantList{line("(whiteboard Log) KorvSdkAdaptor clean whiteboard"), 112,
                       line("(whiteboard Log) KorvSdkAdaptor clean whiteboard"), 116};
    // For a non-zero id the request in slot 65 precedes the line; with id 0 the same line appears
    // alone, as requestsThatSendNothing shows.
    QTest::newRow("closeOtherLocalPreview") << std::function<void()>(
        [] { adaptor()->closeOtherLocalPreview(12); })
                                            << QVariantList{65, line("closeOtherLocalPreview,12")};
    // The line holds just the name of the request; neither the code nor the type passed in may
    // show up in the log.
    QTest::newRow("SSOLogin") << std::function<void()>([] { adaptor()->SSOLogin("c", "t"); })
                              << QVariantList{line("SSOLogin"), 22};
    // The enable flag, mode and level are spelled out in the line, so swapping the two structure
    // fields would show up here: 2 and 3 must appear as mode 2, level 3.
    QTest::newRow("denoiser and low light") << std::function<void()>([] {
        adaptor()->setVideoDenoiserOptions(true, ZkVideoDenoiserOptions{2, 3});
        adaptor()->setVideoLowLightEnhanceOptions(false, ZkVideoLowLightEnhanceOptions{1, 0});
    }) << QVariantList{line("(ManualMedia) setVideoDenoiserOptions enabled:1 mode:2 level:3"), 153,
                       line("(ManualMedia) setVideoLowLightEnhanceOptions enabled:0 mode:1 level:0"), 154};
    // The blank at the end belongs to the expected text, since lines are compared byte for byte.
    QTest::newRow("setRemoteContentSharpenEnabled")
        << std::function<void()>([] { adaptor()->setRemoteContentSharpenEnabled(true); })
        << QVariantList{line("(ManualMedia) setRemoteContentSharpenEnabled enabled:1 "), 155};
    QTest::newRow("updateLocale") << std::function<void()>([] { adaptor()->updateLocale(QStringLiteral("zh-CN")); })
                                  << QVariantList{line("set current language:zh-CN"), 176};
    // A negative number checks that the value is printed as signed.
    QTest::newRow("setEncryptor") << std::function<void()>([] { adaptor()->setEncryptor(-7); })
                                  << QVariantList{line("setEncryptor, encryptor:-7"), 194};
    // A null buffer is allowed through: the request is logged and sent all the same.
    QTest::newRow("putContentData") << std::function<void()>([] { adaptor()->putContentData(nullptr, 4, 1, 1, 0); })
                                    << QVariantList{line("putContentData"), 196};
    // Requests the log does not hear of.
    QTest::newRow("quiet requests") << std::function<void()>([] {
        // Four requests give exactly four slots and no text. Adding a log line to one of them, for
        // instance one that printed a proxy or login password, would fail this row.
        adaptor()->setSocksProxyParam(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("u"),
                                      QStringLiteral("p"));
        adaptor()->login("a", "b", false);
        adaptor()->setSpeakerVolume(3);
        adaptor()->startContentSharing(ZkDualStreamMode(0), true, true);
    }) << QVariantList{5, 14, 73, 93};
}

// Replays one row and compares everything the fake saw, in order, with the expected sequence.
void TestSdkRequests::requestLogLines()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QVariantList, sequence);

    // The comparison covers the entire record, so leftovers of an earlier row would make it fail.
    m_sdk.clearRequests();
    call();
    QVariantList seen;
    // The unfiltered record keeps the order of arrival, which is the point of this test.
    for (const FakeKorvSdk::Request& request : m_sdk.requests()) {
        // Slot 138 is the log, so its text is kept in place of its number; other calls are reduced
        // to the slot because their arguments are covered by the table.
        if (request.slot == 138)
            seen << QVariant(request.arguments.first().toByteArray());
        else
            seen << request.slot;
    }
    // Full equality, so an extra, missing or moved entry fails the row.
    QCOMPARE(seen, sequence);
}

// Checks what the adaptor remembers between calls: mute flag, login type, call settings and who is
// using the camera. The steps build on each other and cannot be reordered freely.
void TestSdkRequests::stateKeptByRequests()
{
    m_sdk.clearRequests();
    QSignalSpy micSignals(adaptor(), &KorvSdkAdaptor::sigMicStatusChangd);
    // With false as second argument the mute stays local: nothing goes to slot 130, yet the flag
    // changes and the signal is emitted once with the new value.
    adaptor()->setMicMute(true, false);
    QVERIFY(m_sdk.requests(130).isEmpty());
    QVERIFY(adaptor()->isMicMuted());
    QCOMPARE(micSignals.count(), 1);
    QCOMPARE(micSignals.at(0).at(0).toBool(), true);

    adaptor()->anomousLogin("guest");
    // Placed between the anonymous login and its check to show that an SSO login leaves that state
    // as it was.
    adaptor()->SSOLogin("c", "t");
    QVERIFY(adaptor()->isAnomousLogin());
    // An account login, by contrast, replaces the anonymous state and sets the login type.
    adaptor()->login("a", "b", false);
    QVERIFY(!adaptor()->isAnomousLogin());
    QCOMPARE(adaptor()->getLoginType(), KorvSdkAdaptor::LoginTypeAccount);
    adaptor()->loginKestroByVerifyCode("p", "c", "n", false);
    QCOMPARE(adaptor()->getLoginType(), KorvSdkAdaptor::LoginTypeVerifyCode);
    // Automatic login keeps the type of the login before it, so the verification code type set
    // just above must survive.
    adaptor()->autoLogin("a", "b");
    QCOMPARE(adaptor()->getLoginType(), KorvSdkAdaptor::LoginTypeVerifyCode);

    // The setting is kept in the device configuration as well as sent, so it can be read back
    // without asking the SDK.
    adaptor()->setNoDisturbInCall(true);
    QVERIFY(adaptor()->getDeviceConfig().noDisturbInCall);

    // The camera runs while either the user or a preview wants it.
    adaptor()->stopCamera();
    // Together with stopCamera this withdraws both claims on the camera, whatever earlier tests
    // left behind; the record is cleared afterwards so that the counts below start at zero.
    adaptor()->stopPreview();
    m_sdk.clearRequests();
    adaptor()->startCamera();
    // A repeated start must not reach the SDK a second time, hence one call in slot 66 after two
    // starts.
    adaptor()->startCamera();
    QCOMPARE(m_sdk.requests(66).size(), 1);
    // The camera is already running for the user, so the preview just adds its claim and the count
    // stays at one.
    adaptor()->startPreview();
    QCOMPARE(m_sdk.requests(66).size(), 1);
    // The user lets go while the preview still holds on: no stop is sent, but isCameraClosed()
    // already answers true because it reports the user's side, not the device.
    adaptor()->stopCamera();
    QCOMPARE(m_sdk.requests(67).size(), 0);
    QVERIFY(adaptor()->isCameraClosed());
    // With the last claim gone, the single stop in slot 67 goes out.
    adaptor()->stopPreview();
    QCOMPARE(m_sdk.requests(67).size(), 1);

    // makeCall turns the level meters on after dialling.
    m_sdk.clearRequests();
    adaptor()->makeCall("123", "", ZkCallMode(0), "", "", "", false, false);
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests();
    // The log line and the dialling come earlier in the record, so the last entry has to be the
    // meters in slot 79, switched on with true.
    QCOMPARE(requests.last().slot, 79);
    QCOMPARE(requests.last().arguments, QVariantList{true});
}

// Covers the flag that login, autoLogin and registration derive from the password, and for
// autoLogin also from the account length.
void TestSdkRequests::enhancedPasswordFlag_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QByteArray>("password");
    // A QVariant because the type differs by operation: login and registration send the text
    // "true" or "false", autoLogin sends a real bool.
    QTest::addColumn<QVariant>("flag");

    // Ten characters mixing upper and lower case, digits and symbols. "meeting2024" below is one
    // character longer but counts as plain, so length alone does not decide.
    const QByteArray strong("Meet-2024!");
    // 128 equal letters, the shape of a remembered password as opposed to a typed one.
    const QByteArray remembered(128, 'f');
    // 118 letters plus the ten characters of the suffix give exactly 128 bytes.
    const QByteArray longName = QByteArray(118, 'n') + "@x.test.cn";
    QTest::newRow("login, strong") << "login" << QByteArray("a") << strong << QVariant(QByteArray("true"));
    QTest::newRow("login, plain") << "login" << QByteArray("a") << QByteArray("meeting2024")
                                  << QVariant(QByteArray("false"));
    // A remembered password counts as plain: no migrated account says otherwise.
    QTest::newRow("login, remembered") << "login" << QByteArray("a") << remembered
                                       << QVariant(QByteArray("false"));
    QTest::newRow("autoLogin, strong") << "autoLogin" << QByteArray("a") << strong << QVariant(true);
    // Same strong password as the row above; only the account, now 128 bytes long, turns the flag
    // to false.
    QTest::newRow("autoLogin, 128-byte account") << "autoLogin" << longName << strong << QVariant(false);
    QTest::newRow("registration, strong") << "register" << QByteArray("a") << strong
                                          << QVariant(QByteArray("true"));
    QTest::newRow("registration, plain") << "register" << QByteArray("a") << QByteArray("short")
                                         << QVariant(QByteArray("false"));
}

// Makes the call named by the row and picks the flag out of the recorded arguments.
void TestSdkRequests::enhancedPasswordFlag()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, account);
    QFETCH(QByteArray, password);
    QFETCH(QVariant, flag);

    m_sdk.clearRequests();
    int slot = 0;
    // Index of the flag in the argument list. It is 2 for login and autoLogin, right after account
    // and password, and 5 for registration, after email, phone-like fields, password and code.
    int position = 0;
    if (operation == QLatin1String("login")) {
        adaptor()->login(account.toStdString(), password.toStdString(), false);
        slot = 14;
        position = 2;
    } else if (operation == QLatin1String("autoLogin")) {
        adaptor()->autoLogin(account.toStdString(), password.toStdString());
        slot = 24;
        position = 2;
    } else {
        // The account column plays no part for registration; the other fields are fixed text and
        // only the password varies.
        adaptor()->newUserRegistration("e", "p", "n", password.constData(), "c");
        slot = 21;
        position = 5;
    }
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(slot);
    // Exactly one request, so the flag is not taken from a repeated attempt with other values.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().arguments.at(position), flag);
}

// Follows an oversized avatar from shrinking through upload to the clean-up after confirmation,
// then shows that a small picture is left alone. The non-ASCII file name also tests the path
// encoding.
void TestSdkRequests::avatarIsShrunkAndItsCopyRemoved()
{
    // An uncompressed picture above the 5 MiB the service takes.
    const QString large = m_folder.filePath(QStringLiteral("头像.bmp"));
    // 1400 x 1300 pixels at three bytes each are 5,460,000 bytes, just over the limit of 5 x 1024
    // x 1024 = 5,242,880.
    QImage picture(1400, 1300, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(large));
    // Guards the premise: if the saved file were smaller, the shrinking would never be exercised.
    QVERIFY(QFileInfo(large).size() > 5242880);
    const QString small = m_folder.filePath(QStringLiteral("small.png"));
    // 40 by 40 pixels, far below the limit, for the last part of the test.
    QVERIFY(picture.scaled(40, 40).save(small));

    m_sdk.clearRequests();
    adaptor()->updateProfile(ZkUserProfileAvatar, large.toUtf8().constData());
    // A name change sent while the avatar is still unconfirmed; its text must pass through
    // untouched instead of being treated as a picture path.
    adaptor()->updateProfile(ZkUserProfileType(1), "new name");
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(32);
    QCOMPARE(sent.size(), 2);
    // The path that was really sent, read as UTF-8. It is kept because the file behind it is
    // checked both before and after the confirmation.
    const QString copy = QString::fromUtf8(sent.at(0).arguments.at(1).toByteArray());
    QCOMPARE(sent.at(0).arguments.at(0).toInt(), 2);
    // The upload must use another file than the user's own, and that file must fit the limit.
    QVERIFY2(copy != large && QFileInfo(copy).size() <= 5242880, qPrintable(copy));
    // The copy is scaled to a width of 270 pixels, which also proves that it is a readable image.
    QCOMPARE(QImage(copy).width(), 270);
    QCOMPARE(sent.at(1).arguments, QVariantList({1, QByteArray("new name")}));

    // Confirmed: the smaller copy goes, the user's own file stays.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            // Only the profile type is filled in, so the adaptor has to know by itself which copy
            // belongs to the confirmed avatar. The callback is fired from a foreign thread.
            ZkUpdateProfileResult result;
            result.profileType = ZkUserProfileAvatar;
            callbacks.onUpdateProfileResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    // Checked directly after fire() with no wait in between, so the removal must be finished by
    // the time fire() returns.
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(large));

    // A picture small enough goes up as it is.
    m_sdk.clearRequests();
    // Exactly the given path is expected, which means no copy is made for a picture within the
    // limit.
    adaptor()->updateProfile(ZkUserProfileAvatar, small.toUtf8().constData());
    QCOMPARE(m_sdk.requests(32).first().arguments.at(1).toByteArray(), small.toUtf8());
}

// The test class is declared in this source file, so the moc output has to be included below it
// for its meta-object code to be compiled.
ZK_TEST_MAIN(TestSdkRequests)
#include "tst_sdkrequests.moc"
