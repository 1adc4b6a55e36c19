#pragma once

#include "sdk/KorvSdkTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The records that cross the SDK boundary. Field order and widths are fixed by
// the SDK library, which is built from this header; names are the client's own,
// and fields the client never reads keep neutral names. Texts start as the empty
// text, so a fresh record owns a one-byte buffer per text. Copies are deep: every
// text and array gets its own buffer.
namespace KorvSDK {

// ---- Calls and meetings ----

struct ZkCallInfo
{
    int callType = 0;
    ZkString callerNumber{""};
    ZkString callerName{""};
    ZkString text3{""};
    ZkString text4{""};
    ZkString text5{""};
};

struct ZkCallStateInfo
{
    int callState = 1; // 0 connected, 1 disconnected, 2 a further state
    int errorCode = 0;
    ZkString disconnectReason{""}; // an error-code key such as "SIG:402"
    ZkString errorDescription{""};
    ZkString remoteNumber{""};
    ZkString numberType{""}; // "CONFERENCE" for a meeting
    ZkString displayName{""};
    ZkString text8{""};
    ZkString text9{""};
    ZkString text10{""};
    ZkString onHoldText{""}; // the waiting-room tip
    ZkString text12{""};
    bool inWaitingRoom = false;
    bool flag2 = false;
    bool hasHoldState = false; // the report carries inWaitingRoom and onHoldText
    ZkString text13{""};
    int value2 = -1;
    bool showConferenceNumber = false;
    ZkString commonString{""};
    bool invalidPassword = false;
    int newCallType = 0;
};

struct ZkConfInfo
{
    ZkString chairman{""};
    // Whose content the host broadcasts.
    ZkString broadcastSenderUri{""};
    ZkString text3{""};
    int totalPeople = 0;
    int contentPresent = 0;
    int totalEndpoints = 0;
    int peopleShown = 0;
    int participantsOnHold = 0;
    // With one share waiting, this flag keeps the host's reminder away.
    bool contentHoldFlag = false;
    // Content shares waiting for the host's broadcast.
    int contentOnHold = 0;
    bool contentViewed = false;
    ZkString broadcastSenderName{""};
    ZkRecordArray<ZkString> texts;
    std::vector<ZkSessionInfo> sessions;
};

// One breakout-group entry of the management record. The name is the SDK's
// text (Base64 of UTF-8) and lives only as long as the callback.
struct ZkGroupInfo
{
    int type = 0; // 0: in no group
    bool leader = false;
    const char* name = nullptr;
};
static_assert(sizeof(ZkGroupInfo) == 16, "16-byte group entry");

struct ZkConfMgmtInfo
{
    int value = 0;
    ZkString text1{""};
    ZkString chairmanUri{""};
    ZkString managementUrl{""};
    ZkString text4{""};
    ZkString speakerMuteState{""};
    ZkString micMuteState{""};
    ZkString commonJson{""};
    bool mutingDisabled = false;
    bool recordingDisabled = false;
    bool contentSharingDisabled = false;
    bool whiteboardDisabled = false;
    bool farEndCameraControlDisabled = false;
    bool annotationDisabled = false;
    ZkRecordArray<ZkGroupInfo> entries; // breakout groups; the first one is this participant's
};

struct ZkConfProperty
{
    bool cameraForbidden = false;
    // Shared content is shown only when the host broadcasts it.
    bool contentLive = false;
    // The host has switched broadcasting on.
    bool contentBroadcastMode = false;
};

struct ZkRosterElement
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
    bool flag1 = false;
    bool flag2 = false;
};

struct ZkRosterInfo
{
    ZkRecordArray<ZkRosterElement> elements;
    ZkRecordArray<ZkRosterElement> elements2;
    ZkRecordArray<ZkString> texts;
    int rosterType = 0;
    int totalNum = 0;
};

struct ZkVideoStreamInfo
{
    int muteReason = 0;
    int videoState = 0;        // 1 muted, 2 requested, 5 received or sent, 7 audio only
    ZkString dataSourceId{""}; // what frames are pulled by; "LocalPreviewID" for the local preview
    ZkString displayName{""};
    ZkString text3{""};
    ZkString text4{""};
    ZkString callUri{""};
    ZkString text6{""};
    ZkString text7{""};
    bool isAudioMute = false;
    bool isContent = false; // shared content rather than a camera
    bool isActiveSpeaker = false;
    int feccCapability = 0;
    uint64_t renderId = 0; // the tile the SDK bound the stream to; 0 for none
    int feccTargetId = 0;
    int videoWidth = 0;
    int videoHeight = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    // The tile's place as fractions of its window's layout rectangle.
    float layoutX = 0;
    float layoutY = 0;
    int value = 0;
    float layoutWidth = 0;
    float layoutHeight = 0;
    uint64_t streamFlags = 0; // StreamFlag bits
    int positionIndex = 0;
    int windowLayoutMode = 0;
    ZkString windowId{""}; // decimal native id of the window whose layout request placed it

    enum StreamFlag : uint64_t
    {
        ActiveSpeaker = 0x1,
        Local = 0x8,
        SharedContent = 0x10,
    };
};
static_assert(sizeof(ZkVideoStreamInfo) == 208, "ZkVideoStreamInfo layout is fixed by the SDK");

struct ZkInOutInfo
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
};

struct ZkSpeakersInfoPut
{
    int value1 = 0;
    ZkString text1{""};
    int value2 = 0;
    ZkString text2{""};
    ZkString text3{""};
};

struct ZkConfCaption
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    bool flag = false;
    ZkString text4{""};
    ZkString text5{""};
    ZkString text6{""};
    ZkString text7{""};
    ZkString text8{""};
    ZkString text9{""};
};

struct ZkMeetingControlMuteChangeParam
{
    ZkRecordArray<ZkString> texts;
    bool flag1 = false;
    bool flag2 = false;
};

struct ZkApplySpeakInfo
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
};

struct ZkIMPermission
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
};

struct ZkTranslationEntry
{
    int64_t value1 = 0;
    int64_t value2 = 0;
    int64_t value3 = 0;
};
static_assert(sizeof(ZkTranslationEntry) == 24, "24-byte plain entry");

struct ZkTranlationSource
{
    int value1 = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkRecordArray<ZkTranslationEntry> entries;
    bool flag1 = false;
    int64_t value2 = 0;
    int64_t value3 = 0;
    int value4 = -1;
    bool flag2 = false;
    int64_t value5 = 0;
    int64_t value6 = 0;
    int value7 = -1;
    int value8 = -1;
    bool flag3 = false;
    bool flag4 = false;
};

// One layout request of a meeting window; the window id text stays the
// caller's until changeLayout has copied the list.
struct ZkUnityLayoutRequest
{
    const char* windowId = ""; // the window's native id as decimal text
    int layoutMode = 0;        // ZkUnityLayoutMode
    int pageIndex = -1;        // 0-based page, -1 for none
    int maxCells = -1;         // cells wanted on the page
    int lockedPosition = -1;   // position shown alone in mode 8, else -1
    bool localContent = false; // show the user's own shared content
    bool contentOnly = false;  // a content-only meeting
};
static_assert(sizeof(ZkUnityLayoutRequest) == 32, "ZkUnityLayoutRequest layout is fixed by the SDK");

// ---- Account and configuration ----

struct ZkAccountInfo
{
    ZkString callUri{""};
    ZkString displayName{""};
    ZkString text3{""};
    ZkString text4{""};
    int64_t userId = 0;
    int64_t deviceId = 0;
    ZkString text5{""};
    ZkString text6{""};
    bool flagBeforeKey = false;
    ZkString securityKey{""};
    bool flags[4] = {};
    ZkString texts[4] = {ZkString(""), ZkString(""), ZkString(""), ZkString("")};
    int64_t value = 0;
    ZkString lastText{""};
    bool lastFlag = false;
};

struct ZkServerConfig
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
    ZkString text5{""};
    ZkString text6{""};
    ZkString text7{""};
    ZkString chatPageUrl{""};
    ZkString chatServer{""};
    ZkString text10{""};
    ZkString text11{""};
    ZkString webServerHost{""};
    ZkString text13{""};
};

struct ZkUICustomizationInfo
{
    int value1 = 0;
    int value2 = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString customLogo{""};
    ZkString text4{""};
    // The switch of switchesA that offers cloud recording.
    enum : int
    {
        CloudRecord = 11
    };
    bool switchesA[13] = {}; // [1] display name may change, [11] cloud recording, [12] local recording allowed
    ZkString text5{""};
    bool switchesB[21] = {}; // [5] host, [8] invite, [9] join, [10] live, [15] schedule entries
    ZkRecordArray<ZkString> list1;
    ZkRecordArray<ZkString> cpuModels;
    ZkRecordArray<ZkString> osVersions;
};

struct ZkClientConfigEntry
{
    ZkString text1{""};
    bool flag = false;
    ZkString text2{""};
};

struct ZkClientConfigResult
{
    // Order of the switches that the client stores in the user's settings.
    enum Switch
    {
        ServiceEntry,
        ProfileGuidance,
        FeedbackService,
        FeedbackEntry,
        ProfileEnterprise,
        StartMeetingInvite,
        MeetingInvite,
    };

    int resultCode = 0;
    ZkString message{""};
    ZkUICustomizationInfo ui;
    bool flag1 = false;
    // Indexes of flagsA: raising hands, and 1080P cloud recording.
    enum : int
    {
        RaiseHand = 1,
        HdCloudRecord = 2
    };
    bool flagsA[7] = {}; // [0] multiple content sharing allowed, [1] raising hands, [2] 1080P cloud recording
    ZkString text1{""};
    bool flag2 = false;
    int value1 = 0;
    int value2 = 1;
    bool nameChangeForbidden = false;
    bool switches[7] = {};
    ZkRecordArray<ZkString> invitationChannels;
    ZkString text2{""};
    int value3 = 0;
    int accountStatus = 0; // 201 password expires soon, 202 must change, 203 log in again
    ZkString text3{""};
    int64_t numbers[4] = {};
    ZkRecordArray<ZkClientConfigEntry> entries;
};

struct ZkCloudMeetingRoomResult
{
    int resultCode = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString meetingNumber{""};
    ZkString displayName{""};
    ZkString password{""};
    ZkString meetingControlPassword{""};
    int autoMute = 0;
    int values1[4] = {};
    bool flag1 = false;
    int value2 = 0;
    ZkString text3{""};
    bool flags2[2] = {};
    int value3 = 0;
    bool flag4 = false;
    int value4 = 0;
    int value5 = 0;
    bool flags5[4] = {};
    int value6 = 0;
    ZkString text4{""};
    bool flags6[6] = {};
    int value7 = 0;
    bool flags7[2] = {};
    int value8 = 0;
    bool flags8[2] = {};
    bool flags9[11] = {};
};

struct ZkDeviceConfigResult
{
    int resultCode = 0;
    ZkString message{""};
    int value = 0;
    bool noDisturbInCall = false;
    bool callRecovery = false;
    bool noDisturbInHosting = false;
    bool flag = false;
};

struct ZkEnterpriseInfoResult
{
    int value = 0;
    ZkString text1{""};
    ZkString text2{""};
};

struct ZkSSOInfo
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
    ZkString text5{""};
    int value = 0;
};

struct ZkEnterpriseDomainNameResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString code{""}; // "10200" on success
    ZkString error{""};
    ZkSSOInfo ssoInfo;
};

struct ZkThirdPlatformInfo
{
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
};

struct ZkThirdPlatformsResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString code{""}; // "10200" on success
    ZkRecordArray<ZkThirdPlatformInfo> platforms;
};

struct ZkExclusiveNameCharactersResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString characters{""};
};

struct ZkDefaultNameCharactersResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString characters{""};
};

// Credentials of the service's API gateway: handed to web pages only.
struct ZkApiGatewayInfo
{
    ZkString accessToken{""};
    ZkString refreshToken{""};
    int64_t expiresIn = 0;
    ZkString signSecret{""};
};

struct ZkSensitiveWordsInfo
{
    int resultCode = 0;
    ZkString message{""};
    ZkRecordArray<ZkString> words;
};

struct ZkNearExpiredVodNoticeInfo
{
    ZkString name{""};
    int count = 0;
    int cleanDays = 0;
    bool popupNotice = false;
};

struct ZkMeetingControlConfigInfo
{
    int resultCode = 0;
    ZkString message{""};
    bool canControlMeeting = false;
    bool flag2 = false;
    bool flag3 = false;
};

struct ZkLogUploadResult
{
    int resultCode = 0;
    ZkString message{""};
    int kind = 0; // 1 crash dumps
};

struct ZkUpdateProfileResult
{
    int resultCode = 0;
    ZkString message{""};
    int profileType = 0; // 2 avatar image
    ZkString text{""};
};

struct ZkDownloadStatusInfo
{
    int status = 0; // 2 finished
    ZkString localPath{""};
    ZkString fileName{""};
    ZkString url{""};
};

struct ZkDownloadProgress
{
    ZkString id{""};
    int64_t progress = 0;
};

struct ZkRouteSitePath
{
    ZkString text{""};
    int value = 0;
};

struct ZkRouteSite
{
    ZkRecordArray<ZkRouteSitePath> paths;
    ZkString text1{""};
    ZkString text2{""};
};

struct ZkRouteListResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkRecordArray<ZkRouteSite> sites;
    ZkString text{""};
};

struct ZkTheLatestMeetingResult
{
    int resultCode = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
    ZkString text5{""};
    // Not owned; copied as they are.
    void* pointer = nullptr;
    int64_t value = 0;
};

// ---- Plain results ----

struct ZkBaseResult
{
    int resultCode = 0;
    ZkString message{""};
};

struct ZkNewRegisterResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString text{""};
};

struct ZkAuthSyncResult
{
    int resultCode = 0;
    ZkString message{""};
    int value = 0;
    ZkString text{""};
};

struct ZkCapabilityResult
{
    int resultCode = 0;
    ZkString message{""};
    int64_t abilityMask = 0;
};

struct ZkNetTestResult
{
    int resultCode = 0;
    ZkString message{""};
    int value1 = 0;
    int value2 = 0;
    double values[8] = {};
};

struct ZkMeetingCapacityInfo
{
    int resultCode = 0;
    ZkString message{""};
    int value = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
};

struct ZkOnlySchemeMeetingInfo
{
    int value = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
};

struct ZkSubmitSignResult
{
    int value = 0;
    ZkString text1{""};
    ZkString text2{""};
};

struct ZkWatermarkInfo
{
    int value = 0;
    ZkString text1{""};
    ZkString text2{""};
};

struct ZkMeetingRoomInfoForInstant
{
    int value = 0;
    ZkString texts[11] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString(""),
                          ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString("")};
};

struct ZkScheduleMeetingInfo
{
    int64_t value1 = 0;
    int64_t value2 = 0;
    ZkString text1{""};
    ZkString text2{""};
    ZkString text3{""};
    ZkString text4{""};
};

struct ZkCallUserInfo
{
    int value1 = 0;
    ZkString text1{""};
    ZkString text2{""};
    int value2 = 0;
    bool flag = false;
    ZkString text3{""};
    ZkString text4{""};
    ZkString text5{""};
    ZkString text6{""};
    ZkString text7{""};
    int value3 = 0;
};

struct ZkCallableInfo
{
    ZkString texts[8] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""),
                         ZkString(""), ZkString(""), ZkString(""), ZkString("")};
};

struct ZkUpgradeCheckResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString texts[6] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString("")};
    int values[3] = {};
};

struct ZkInteractiveToolCopyWritings
{
    int value = 0;
    ZkString text{""};
};

struct ZkInteractiveToolInfo
{
    int value1 = 0;
    ZkString text1{""};
    bool flag1 = false;
    ZkRecordArray<ZkInteractiveToolCopyWritings> copyWritings;
    int value2 = 0;
    int value3 = 0;
    bool flag2 = false;
    int value4 = 0;
    int value5 = 0;
    int64_t value6 = 0;
    ZkString texts[5] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString("")};
};

struct ZkInteractiveToolEvent
{
    int value1 = 0;
    int value2 = 0;
    bool flag = false;
    int value3 = 0;
    int value4 = 0;
    int64_t value5 = 0;
    ZkString texts[5] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString("")};
};

// A face box in 1/10000 of the picture's width and height.
struct ZkFacePosition
{
    int faceId = 0;
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t right = 0;
    uint16_t bottom = 0;
};
static_assert(sizeof(ZkFacePosition) == 12, "ZkFacePosition layout is fixed by the SDK");

// One recognised face: its box and six texts (name first, enterprise fifth).
struct ZkFaceDetailInfo
{
    int faceId = 0;
    ZkFacePosition position;
    ZkString texts[6] = {ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString(""), ZkString("")};
    int value = 0;
};
static_assert(sizeof(ZkFaceDetailInfo) == 120, "ZkFaceDetailInfo layout is fixed by the SDK");

// One face report: the faces of one stream (of the local camera picture when
// isLocal is set). faceType 2 is a participant's broadcast nameplate.
struct ZkFace
{
    bool isLocal = false;
    ZkString sourceId{""};
    int value1 = 0;
    int faceType = 0;
    bool flag2 = false;
    ZkRecordArray<ZkFaceDetailInfo> details;
};

// ---- Media ----

// One device of the SDK's device list; the texts belong to the SDK's list.
struct ZkMediaDevInfo
{
    char* deviceId = nullptr;
    char* deviceName = nullptr;
    bool selected = false;
    bool systemDefault = false;
};

struct ZkMediaFileEventArg
{
    int values[7] = {}; // [0] the error of the event
    bool flag1 = false;
    bool flag2 = false;
};

struct ZkAudioMeterInfo
{
    const char* sourceId = "";
    int value1 = 0;
    int value2 = 0;
};

// One audio channel of the SDK's statistics record (24 bytes); the texts
// belong to the SDK's record.
struct ZkAudioChannelStatistics
{
    const char* codec = nullptr; // Latin-1
    const char* name = nullptr;  // UTF-8
    int bitRate = 0;             // kbps
};
static_assert(sizeof(ZkAudioChannelStatistics) == 24, "an audio channel entry is 24 bytes");

// One video channel of the SDK's statistics record (32 bytes).
struct ZkVideoChannelStatistics
{
    const char* codec = nullptr; // Latin-1
    const char* name = nullptr;  // UTF-8; Base64 for people video received
    int bitRate = 0;             // kbps
    int frameRate = 0;           // fps
    const char* resolution = nullptr; // Latin-1
};
static_assert(sizeof(ZkVideoChannelStatistics) == 32, "a video channel entry is 32 bytes");

// The channels of one session, people or content.
struct ZkAVSessionStatistics
{
    ZkRecordArray<ZkAudioChannelStatistics> audioReceive;
    ZkRecordArray<ZkAudioChannelStatistics> audioSend;
    ZkRecordArray<ZkVideoChannelStatistics> videoReceive;
    ZkRecordArray<ZkVideoChannelStatistics> videoSend;
};
static_assert(sizeof(ZkAVSessionStatistics) == 64, "a session record is four counted arrays");

// The call's statistics record as the SDK hands it out (168 bytes); it stays
// the SDK's and is valid until the next getStatistics.
struct ZkStatistics
{
    ZkAVSessionStatistics people;
    ZkAVSessionStatistics content;
    int roundTripDelay = 0;   // ms
    int receiveBandwidth = 0; // kbps
    int receiveJitter = 0;    // ms
    int receiveLoss = 0;      // %
    int sendBandwidth = 0;    // kbps
    int sendJitter = 0;       // ms
    int sendLoss = 0;         // %
    // The media encryption method (Latin-1); null or empty when none.
    const char* encryption = nullptr;
};
static_assert(sizeof(ZkStatistics) == 168, "the statistics record is 168 bytes");
static_assert(offsetof(ZkStatistics, encryption) == 160, "the encryption text sits at offset 160");

// The SDK's detailed media statistics: eleven texts in the SDK's order
// (DBA, ETC, ARX, ATX, VTX, VRX, ROSTER, CARX, CATX, CVTX, CVRX); the
// roster is UTF-8, the others Latin-1. A text may be null.
struct ZkDetailStatistics
{
    ZkString texts[11];
};

// A decoded frame. Pushed frames stay the SDK's (the client copies what it
// keeps); a pulled frame's buffer is the caller's, released with free().
struct ZkVideoFrame
{
    unsigned char* data = nullptr;
    int64_t size = 0;
    int width = 0;
    int height = 0;
    // The picture is drawn at (width / height) x aspectNum / aspectDen.
    int aspectNum = 0;
    int aspectDen = 0;
    int rotation = 0; // 0, 1, 2, 3: 0, 90, 180, 270 degrees
    bool mirror = false;
};
static_assert(sizeof(ZkVideoFrame) == 40, "ZkVideoFrame layout is fixed by the SDK");

// What content capture shares, filled by the sharing windows.
struct ZkContentInfo
{
    const char* text = ""; // screen name, stream address or camera id
    uint64_t appWindowId = 0;
    bool captureSound = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool flag = false;
    bool favourSmoothness = false;
};
static_assert(sizeof(ZkContentInfo) == 40, "ZkContentInfo layout is fixed by the SDK");

// ---- Local recording ----

struct ZkLocalRecordLayoutElement
{
    ZkString sourceId{""};
    int channelId = 0;
    bool localVideoSource = false;
    bool content = false;
    ZkString displayName{""};
    bool videoReceived = false;
    bool audioMute = true;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct ZkLocalRecordLayout
{
    int canvasAspectWidth = 0;
    int canvasAspectHeight = 0;
    ZkRecordArray<ZkLocalRecordLayoutElement> elements;

    // JSON-like text of the layout, for the log.
    std::string description() const;
};

struct ZkLocalRecordStorePath
{
    const char* directory = ""; // GBK
    const char* reserved = "";
};

struct ZkLocalRecording
{
    ZkString businessId{""};
    ZkString filePath{""};
    int64_t startTime = 0;
    int64_t duration = 0;
    int state = 0;
};

// ---- Annotation and whiteboard strokes ----

struct ZkPoint
{
    int x = 0;
    int y = 0;
};

// An outgoing stroke; every pointer belongs to the caller.
struct ZkLine
{
    int width = 0;
    const char* colour = "";
    const char* sourceId = nullptr; // left null by the whiteboard
    const char* lineId = "";
    ZkPoint* points = nullptr; // 0..1000 units of the drawer's widget
    int pointCount = 0;
    bool isEnd = false;
    bool requestAll = false; // asks for the strokes already on the board
};

// An incoming stroke, valid during the callback only.
struct IZkPaintLineParam
{
    int tag = 0;
    int width = 0;
    ZkString colour{""};
    ZkString lineId{""};
    ZkString sourceId{""};
    unsigned char unused[16] = {};
    ZkPoint* points = nullptr;
    int pointCount = 0;
    bool isEnd = false;
};

// ---- Further answers and requests ----

struct ZkCallHistoryEntry
{
    ZkString name{""};
    ZkString number{""};
    ZkString text3{""};
    int64_t value = 0;
    int kind = 0; // 0 outgoing, 1 incoming, 2 missed
    ZkString callType{""};
    ZkString callTime{""}; // seconds since 1970 in the first ten characters
};

struct ZkCallHistoryResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkRecordArray<ZkCallHistoryEntry> entries;
};

struct ZkMeetingConlictInfo
{
    int resultCode = 0;
    ZkString message{""};
    ZkString meetingNumber{""};
    ZkString subject{""};
};

struct ZkTranslationLanguageConfigResult
{
    int resultCode = 0;
    ZkString message{""};
    ZkString config{""};
};

struct ZkTokenLoginParam
{
    const char* loginPath = "";
    const char* userToken = "";
    bool withMcuDetect = false;
    const char* loginType = "";
};

// A raise-hand request or its withdrawal. The texts belong to the caller.
struct ZkApplySpeaking
{
    const char* callUri = nullptr;
    bool apply = false;
    const char* name = nullptr; // Base64 of the UTF-8 display name
    uint64_t timeMs = 0;
};
static_assert(sizeof(ZkApplySpeaking) == 32, "32-byte request");

// One professional media option: which option (`name`) and the SDK's number of the setting chosen (`type`).
struct ZkMediaManualItem
{
    int32_t name = 0;
    int32_t type = 0;
};
static_assert(sizeof(ZkMediaManualItem) == 8, "8-byte item");

struct ZkSynchronousAccountInfo
{
    ZkString account{""};
    ZkString password{""};
    bool flags[4] = {};
};

// One top-level window that content capture can share; the title is the SDK's.
struct ZkAppWindowInfo
{
    void* window = nullptr;
    const char* title = "";
    // The id a content capture of this window is asked for.
    int64_t captureId = 0;
};
static_assert(sizeof(ZkAppWindowInfo) == 24, "24-byte entry");

} // namespace KorvSDK
