#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkCallStatistics.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdlib>
#include <cstring>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// A missing text and an empty one compare equal as QString, so the tests check for "no value" by
// comparing with QString().
QString text(const ZkString& value)
{
    return QString::fromUtf8(value.c_str());
}

// Everything the meeting road delivers, received as windows receive it: queued
// onto the main thread.
class MeetingRecorder : public QObject
{
    Q_OBJECT

public:
    // One recorder serves all tests and is not reset between them. A test that needs a fresh list
    // clears it itself, or counts on no earlier test having added to it.
    explicit MeetingRecorder(KorvSdkAdaptor* adaptor)
    {
        connect(adaptor, &KorvSdkAdaptor::sigLoginResult, this, &MeetingRecorder::onLogin);
        connect(adaptor, &KorvSdkAdaptor::sigConfStateChanged, this, &MeetingRecorder::onCallState);
        connect(adaptor, &KorvSdkAdaptor::sigStreamChanged, this, &MeetingRecorder::onStreams);
        connect(adaptor, &KorvSdkAdaptor::sigInOutReminder, this, &MeetingRecorder::onInOut);
        connect(adaptor, &KorvSdkAdaptor::sigSpeakerChanged, this, &MeetingRecorder::onSpeakers);
        connect(adaptor, &KorvSdkAdaptor::sigRosterChanged, this, &MeetingRecorder::onRoster);
        connect(adaptor, &KorvSdkAdaptor::sigConfMemberChanged, this, &MeetingRecorder::onConfInfo);
        connect(adaptor, &KorvSdkAdaptor::sigMicEnergyReported, this, &MeetingRecorder::onMicEnergy);
        connect(adaptor, &KorvSdkAdaptor::sigVideoFrameReady, this, &MeetingRecorder::onFrame);
        connect(adaptor, &KorvSdkAdaptor::sigContentStateChanged, this, &MeetingRecorder::onContentState);
        connect(adaptor, &KorvSdkAdaptor::sigDeviceChanged, this, &MeetingRecorder::onDeviceChanged);
    }

    bool allOnMainThread = true;
    // -1 means that no login answer has come, as 0 is the signed-in state.
    int loginState = -1;
    QList<ZkCallStateInfo> callStates;
    // Holds the latest list only; each new answer replaces it whole. Pointers returned by stream()
    // point into this vector and are dead after the next list, so they must not be kept across a
    // wait, which runs the event loop.
    std::vector<ZkVideoStreamInfo> streams;
    int streamLists = 0;
    QStringList inOut;
    QStringList speakers;
    ZkRosterInfo roster;
    ZkConfInfo confInfo;
    QList<int> micEnergies;
    // Frames pile up per source from the first one on and are not cleared between tests, so the
    // tests ask for a minimum count.
    QMap<QString, QList<SDKVideoFrameWrapper>> frames;
    QList<int> contentStates;
    // Grows from initialisation on, as devices are plugged while other tests are running;
    // devicesAndHotPlug compares the whole list.
    QList<int> deviceChanges;

    // A participant who shares has two streams with the same source id, the camera and the
    // content, so the flag is part of the key. Null means that no such stream is in the latest
    // list, which the tests also use to see that somebody has left.
    const ZkVideoStreamInfo* stream(const QString& sourceId, bool content = false) const
    {
        for (const ZkVideoStreamInfo& info : streams) {
            if (text(info.dataSourceId) == sourceId && info.isContent == content)
                return &info;
        }
        return nullptr;
    }
    // The -1 for an empty list differs from connected (0), ended (1) and connecting (2), so a wait
    // on a cleared list cannot end before a report arrives.
    int lastCallState() const { return callStates.isEmpty() ? -1 : callStates.last().callState; }

private slots:
    void onLogin(KorvSDK::ZkLoginState state, int, const KorvSDK::ZkAccountInfo&)
    {
        _note();
        loginState = state;
    }
    void onCallState(const KorvSDK::ZkCallStateInfo& info)
    {
        _note();
        callStates << info;
    }
    void onStreams(const std::vector<KorvSDK::ZkVideoStreamInfo>& list)
    {
        _note();
        streams = list;
        ++streamLists;
    }
    void onInOut(const std::vector<KorvSDK::ZkInOutInfo>& notices)
    {
        _note();
        // Each notice becomes one string such as "Carol Wang in" or "Carol Wang out", which the
        // tests look up by its full text.
        for (const ZkInOutInfo& notice : notices)
            inOut << text(notice.text1) + QLatin1Char(' ') + text(notice.text2);
    }
    void onSpeakers(const QVector<KorvSDK::ZkSpeakersInfoPut>& list)
    {
        _note();
        // An entry joins the call address and the energy, so Alice at level 70 reads "301@t 70".
        for (const ZkSpeakersInfoPut& speaker : list)
            speakers << QStringLiteral("%1 %2").arg(text(speaker.text1)).arg(speaker.value1);
    }
    void onRoster(const KorvSDK::ZkRosterInfo& received)
    {
        _note();
        roster = received;
    }
    void onConfInfo(const KorvSDK::ZkConfInfo& received)
    {
        _note();
        confInfo = received;
    }
    void onMicEnergy(int energy)
    {
        _note();
        micEnergies << energy;
    }
    void onFrame(const QString& sourceId, const SDKVideoFrameWrapper& frame)
    {
        // Only the played file's and the shared content's pictures are recorded.
        if (sourceId != QLatin1String("MediaFileLocalPreviewID") && sourceId != QLatin1String("LocalContentID"))
            return;
        _note();
        frames[sourceId] << frame;
    }
    void onContentState(KorvSDK::ZkContentState state)
    {
        _note();
        contentStates << int(state);
    }
    void onDeviceChanged(const KorvSDK::ZkMediaDevType& type)
    {
        _note();
        deviceChanges << int(type);
    }

private:
    // Once false, the flag stays false; it is checked a single time, in cleanupTestCase, and so
    // covers the signals of the whole run.
    void _note() { allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread(); }
};

// What the synthetic pictures promise: the bottom row in the source's colour,
// white text in the top third, a bar that moves in the middle third.
struct Picture
{
    QByteArray bytes;
    ZkVideoFormat format = ZkVideoFormatI420;
    int width = 0;
    int height = 0;

    // Checks that the rows are packed without padding. At 320x180 there are 57600 pixels, which
    // makes 86400 bytes in I420 (one luma byte per pixel plus two quarter-size colour planes) and
    // 230400 bytes in ARGB. The product is taken in 64 bits so that large sizes do not overflow.
    bool isComplete() const
    {
        const qint64 pixels = qint64(width) * height;
        return bytes.size() == (format == ZkVideoFormatI420 ? pixels * 3 / 2 : pixels * 4);
    }

    // Looks at the first pixel of the bottom row only and wants an exact match, with no tolerance
    // for rounding.
    bool bottomIs(const QColor& colour) const
    {
        const int r = colour.red();
        const int g = colour.green();
        const int b = colour.blue();
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        if (format == ZkVideoFormatArgb) {
            quint32 pixel = 0;
            // Copied out with memcpy because a byte buffer need not be aligned for a 32-bit read.
            // The value is compared in the machine's byte order and includes the alpha, which
            // QColor::rgb() sets to 255.
            std::memcpy(&pixel, data + (qint64(height - 1) * width) * 4, 4);
            return pixel == colour.rgb();
        }
        // BT.601 studio range.
        const int y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
        const int u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
        const int v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
        // I420 stores the luma plane, then U, then V. For 320x180, luma is 57600 and chroma 14400,
        // and the last colour row starts 14240 into its plane. The bytes read are thus 57280 for
        // Y, 71840 for U and 86240 for V.
        const qint64 luma = qint64(width) * height;
        const qint64 chroma = qint64(width / 2) * (height / 2);
        const qint64 lastChromaRow = qint64(height / 2 - 1) * (width / 2);
        return data[luma - width] == y && data[luma + lastChromaRow] == u &&
               data[luma + chroma + lastChromaRow] == v;
    }

    // White is 235 in I420, the top of the studio range: 220 * 255 + 128 shifted by 8 gives 219,
    // plus 16. In ARGB white is four 0xFF bytes, whatever their order. One such pixel in the top
    // third is enough.
    bool hasTextOnTop() const
    {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        for (qint64 i = 0; i < qint64(width) * (height / 3); ++i) {
            const bool white = format == ZkVideoFormatI420
                                   ? data[i] == 235
                                   : std::memcmp(data + i * 4, "\xff\xff\xff\xff", 4) == 0;
            if (white)
                return true;
        }
        return false;
    }

    // Cuts out the rows where the bar moves, so two frames can be compared without their fixed
    // parts. In I420 this is luma only: at 320x180 it starts at byte 19200 and is 19200 bytes
    // long.
    QByteArray middle() const
    {
        const int bytesPerPixel = format == ZkVideoFormatI420 ? 1 : 4;
        return bytes.mid(int(qint64(height / 3) * width * bytesPerPixel),
                         int(qint64(height / 3) * width * bytesPerPixel));
    }
};

// Asks the adaptor for one frame and copies it into the picture. When there is none, the result is
// false, the picture keeps its old contents and there is no buffer to free. A frame without a
// positive aspect ratio also gives false, although the picture has been filled by then.
bool pull(const QString& sourceId, bool content, ZkVideoFormat format, Picture& picture)
{
    ZkVideoFrame frame;
    if (adaptor()->getVideoFrame(sourceId, content, frame, format) == 0)
        return false;
    // The buffer is handed over: copied, then released as the SDK asks.
    picture.bytes = QByteArray(reinterpret_cast<const char*>(frame.data), int(frame.size));
    std::free(frame.data);
    picture.format = format;
    picture.width = frame.width;
    picture.height = frame.height;
    return frame.aspectNum > 0 && frame.aspectDen > 0;
}

// Pushed frames are read as I420, the default format of Picture. Their buffer belongs to the
// wrapper, so it is copied here and, unlike in pull(), not freed.
Picture picture(const SDKVideoFrameWrapper& frame)
{
    Picture result;
    result.bytes = QByteArray(reinterpret_cast<const char*>(frame.data.get()), int(frame.size));
    result.width = frame.width;
    result.height = frame.height;
    return result;
}

// Gives every participant a 320x180 camera picture, the size the picture checks compare against.
// The colour is the one bottomIs() looks for in the bottom row.
QJsonObject participant(const char* name, const char* uri, const char* colour)
{
    return QJsonObject{{"displayName", name}, {"callUri", uri}, {"colour", colour}, {"video", "320x180"}};
}

// Starts with page 0 and eight cells; tests that page through a gallery or lock a position
// overwrite the fields they need.
ZkUnityLayoutRequest window(const char* id, int mode)
{
    ZkUnityLayoutRequest request;
    request.windowId = id;
    request.layoutMode = mode;
    request.pageIndex = 0;
    request.maxCells = 8;
    return request;
}

const int kTimeout = 10000;
} // namespace

// The meeting service of the real stand-in library, loaded by the adaptor as
// the client loads it, run from a scenario of this test.
class TestSdkStandInMeeting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // This slot and the next need a session that is not signed in, so they have to stay above
    // signIn. The slots below it rely on the account it signs in, which stays signed in up to the
    // shutdown.
    void callBeforeSignInIsRefused();
    void noScheduledMeetingBeforeSignIn();
    void signIn();
    void latestScheduledMeeting();
    void failedCalls_data();
    void failedCalls();
    void refusedNumbers_data();
    void refusedNumbers();
    void meetingControlRight_data();
    void meetingControlRight();
    void meetingRoundTrip();
    void sharedContent();
    void mediaFileStartAndStopAreAnnounced();
    // Has to run before otherSourceDevices, whose trigger adds a third camera change to the list
    // compared here.
    void devicesAndHotPlug();
    void speakerMuteFollowsTheChoice();
    void layoutsFollowTheRequest();
    void galleryPagesHoldEveryoneInOrder();
    void ownRoomConnects();
    void boardRelayKeepsToItsRuntimeFolder();
    void meetingTypeAndWatermark();
    void calleeInfoEncryptionAndKickOut();
    void localPictureShowsItsEffects();
    void otherSourceDevices();
    void statisticsRecord();
    void meetingNotices();
    void renameReachesTheAccount_data();
    void renameReachesTheAccount();
    void newEmailIsConfirmed();
    void unmuteAnswerIsTaken();
    void signInKindsOfTheServer();

private:
    QByteArray _log() const;
    void _call(const char* number, const char* password = "", const char* name = "Tester");
    void _hangUp();
    QJsonObject _scenario() const;
    static QJsonObject _placesMeeting();
    static QJsonObject _galleryMeeting();

    // Holds the scenario, the log, the trigger file of the hot-plugged camera and the cache folder
    // used by the board relay test.
    QTemporaryDir m_folder;
    // Created before the adaptor is initialised and deleted after its shutdown, so it is there for
    // the signals of the whole run.
    MeetingRecorder* m_recorder = nullptr;
};

// Builds the one scenario the run is played from. Numbers, ids, colours and delays in it are the
// expected values of the tests, so a change here has to be carried over to the test that reads it
// back.
QJsonObject TestSdkStandInMeeting::_scenario() const
{
    QJsonObject alice = participant("Alice Chen", "301@t", "#C62828");
    QJsonObject bob = participant("Bob Li", "302@t", "#283593");
    // Bob is listed in the speaker sequence all the same, so the round trip can check that a muted
    // participant is not reported as speaking.
    bob.insert("microphone", false);
    QJsonObject carol = participant("Carol Wang", "303@t", "#00695C");
    carol.insert("camera", false);
    // Leaves Carol in the meeting for 1.1 seconds. In that time the round trip must see her
    // stream, her missing picture and the count of four people, so a shorter stay could make it
    // miss her.
    carol.insert("joinMs", 400);
    carol.insert("leaveMs", 1500);
    const QJsonObject main{
        {"number", "91001"},
        {"title", "Stand-in test"},
        {"participants", QJsonArray{alice, bob, carol}},
        {"speakers", QJsonObject{{"cycleMs", 150},
                                 {"sequence", QJsonArray{QJsonObject{{"callUri", "301@t"}, {"energy", 70}},
                                                         QJsonObject{{"callUri", "302@t"}, {"energy", 50}}}}}}};
    // One participant sends both a camera and a shared content. Their sizes differ, 320x180 and
    // 640x360, which lets the tests tell the two pictures apart although they have the same source
    // id.
    const QJsonObject withContent{
        {"number", "91004"},
        {"meetingType", 3},
        {"watermark", "+86-13912345678 Dan"},
        {"participants", QJsonArray{participant("Dan Ma", "401@t", "#EF6C00")}},
        {"content", QJsonObject{{"callUri", "401@t"}, {"video", "640x360"}}}};
    // cam9 comes at 300 ms and the default camera cam0 goes at 600 ms, which leaves cam2 and cam9.
    // cam5 waits for a file instead of a time, so the test itself decides when it is plugged in.
    // The second speaker starts muted for speakerMuteFollowsTheChoice.
    const QJsonObject devices{
        {"cameras", QJsonArray{QJsonObject{{"id", "cam0"}, {"name", "Integrated Camera"}, {"default", true}},
                               QJsonObject{{"id", "cam2"}, {"name", "USB 摄像头"}}}},
        {"microphones", QJsonArray{QJsonObject{{"id", "mic0"}, {"name", "Built-in"}, {"default", true}}}},
        {"speakers", QJsonArray{QJsonObject{{"id", "spk0"}, {"name", "Built-in"}, {"default", true}},
                                QJsonObject{{"id", "spk1"}, {"name", "HDMI"}, {"muted", true}}}},
        {"hotPlug", QJsonArray{QJsonObject{{"atMs", 300}, {"kind", "camera"}, {"action", "add"},
                                           {"id", "cam9"}, {"name", "Hot Cam"}},
                               QJsonObject{{"atMs", 600}, {"kind", "camera"}, {"action", "remove"},
                                           {"id", "cam0"}},
                               QJsonObject{{"whenFile", m_folder.filePath(QStringLiteral("plug-cam5"))},
                                           {"kind", "camera"}, {"action", "add"},
                                           {"id", "cam5"}, {"name", "Trigger Cam"}}}}};
    // The reminders cover three cases: one that started two hours ago and lasted one hour, so it
    // is over; one five hours ahead; and one two hours ahead, which is the expected answer. That
    // one stands last, so taking the first entry or the first future one would fail. The refused
    // numbers are patterns for the whole number, each with the call error it has to give.
    return QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"account", "tester@mivolane.test"},
                                            {"password", "Test-2024!"},
                                            {"userId", 500001},
                                            {"displayName", "Tester"},
                                            {"callUri", "500001@t"},
                                            {"enterprise", QJsonObject{{"id", 7001},
                                                                       {"code", "ent-7001"},
                                                                       {"name", "Mivolane 测试公司"}}},
                                            {"meetingRoom", QJsonObject{{"number", "91009"},
                                                                        {"displayName", "Tester's room"},
                                                                        {"password", "9999"}}}}}},
        {"calls", QJsonObject{{"delaysMs", QJsonObject{{"connecting", 20}, {"connected", 60}, {"disconnected", 20}}},
                              {"refusedNumbers",
                               QJsonArray{QJsonObject{{"pattern", "1[3-9][0-9]{9}"}, {"callError", 1008}},
                                          QJsonObject{{"pattern", "110|95[0-9]{3}"}, {"callError", 1009}}}}}},
        {"meetings", QJsonArray{main, QJsonObject{{"number", "91002"}, {"password", "2468"}},
                                QJsonObject{{"number", "91003"},
                                            {"failure", QJsonObject{{"sdkError", 0}, {"reason", "SIG:403"}}}},
                                withContent, _placesMeeting(), _galleryMeeting(),
                                QJsonObject{{"number", "91031"},
                                            {"meetingId", "standin-meeting-91031"},
                                            {"participants", QJsonArray{participant("Finn Ye", "306@t", "#0277BD")}},
                                            {"events", QJsonArray{QJsonObject{
                                                {"atMs", 100},
                                                {"videoStatus", 2},
                                                {"howling", true},
                                                {"locked", true},
                                                {"handDown", true},
                                                {"recordPermission", false},
                                                {"recordState", QJsonObject{{"state", 2}}},
                                                {"recordFailure", QJsonObject{{"code", 3905}, {"message", "录制失败"}}}}}}},
                                QJsonObject{{"number", "91030"},
                                            {"chairman", "500001@t"},
                                            {"participants", QJsonArray{participant("Eve Lu", "305@t", "#6A1B9A")}}},
                                QJsonObject{{"number", "200002"},
                                            {"title", "Bob Li"},
                                            {"numberType", "SOFT"},
                                            {"avatar", "https://avatars.mivolane.test/bob.png"},
                                            {"encryption", "SM4"},
                                            {"events", QJsonArray{QJsonObject{{"atMs", 200}, {"kickOut", 3}}}},
                                            {"participants", QJsonArray{participant("Bob Li", "302@t", "#283593")}}}}},
        {"reminders", QJsonArray{QJsonObject{{"startsInMs", -7200000}, {"durationMs", 3600000}, {"title", "Over"},
                                             {"number", "91002"}, {"scheduleId", "s-over"}},
                                 QJsonObject{{"startsInMs", 18000000}, {"durationMs", 1800000}, {"title", "Later"},
                                             {"number", "91004"}, {"scheduleId", "s-later"}},
                                 QJsonObject{{"startsInMs", 7200000}, {"durationMs", 3600000},
                                             {"title", "Weekly sync"}, {"number", "91001"},
                                             {"scheduleId", "s-weekly"}}}},
        {"settings", QJsonObject{{"profile", QJsonObject{{"refusedNames", QJsonArray{"Admin"}},
                                                         {"emailConfirmedAfterMs", 100}}},
                                 {"authSync", QJsonObject{{"authType", 2}, {"url", "https://sso.mivolane.test"}}}}},
        {"meetingInvitations", QJsonArray{QJsonObject{{"atMs", 50}, {"number", "91001"}, {"displayName", "测试 Tester"}}}},
        {"nameChangeSwitches", QJsonArray{QJsonObject{{"atMs", 50}, {"allowed", false}},
                                          QJsonObject{{"atMs", 100}, {"allowed", true}}}},
        {"deviceConfig", QJsonObject{{"videoCount", 24}}},
        {"localVideo", QJsonObject{{"video", "320x180"}, {"colour", "#1565C0"}}},
        {"micEnergy", QJsonObject{{"intervalMs", 100}, {"levels", QJsonArray{30, 60}}}},
        {"devices", devices}};
}

// With the user this meeting has four streams once the late participant has joined at 300 ms. One
// camera is turned, mirrored and shown at 4:3. The speaker sequence is empty, so a change of
// speaker does not interfere with the layout checks.
QJsonObject TestSdkStandInMeeting::_placesMeeting()
{
    QJsonObject turned = participant("Ivy Xu", "502@t", "#2E7D32");
    turned.insert("rotation", 1);
    turned.insert("mirror", true);
    turned.insert("aspectNum", 4);
    turned.insert("aspectDen", 3);
    QJsonObject late = participant("Jack Qi", "503@t", "#AD1457");
    late.insert("joinMs", 300);
    return QJsonObject{{"number", "91005"},
                       {"participants", QJsonArray{participant("Hank He", "501@t", "#4E342E"), turned, late}},
                       {"speakers", QJsonObject{{"cycleMs", 0}, {"sequence", QJsonArray{}}}}};
}

// Six guests and the user make seven streams, which fill one gallery page of four cells and leave
// three for the second. The guests' addresses run from 601@t to 606@t, so the expected order can
// be read from the names.
QJsonObject TestSdkStandInMeeting::_galleryMeeting()
{
    QJsonArray people;
    for (int i = 1; i <= 6; ++i) {
        // Both texts are named variables because participant() takes bare pointers, which must
        // stay valid until it has copied them into the JSON object.
        const QByteArray name = "Guest " + QByteArray::number(i);
        const QByteArray uri = "60" + QByteArray::number(i) + "@t";
        people.append(participant(name.constData(), uri.constData(), "#558B2F"));
    }
    return QJsonObject{{"number", "91020"},
                       {"participants", people},
                       {"speakers", QJsonObject{{"cycleMs", 0}, {"sequence", QJsonArray{}}}}};
}

void TestSdkStandInMeeting::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(_scenario()).toJson());
    file.close();
    // Set before init, so that the variable is in place by the time the library can look for its
    // scenario.
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());

    // Connected ahead of init, so device changes and other early signals are not missed.
    m_recorder = new MeetingRecorder(adaptor());
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSdkStandInMeeting::cleanupTestCase()
{
    // The shutdown comes before the recorder is deleted and before the log is read, so the last
    // signals still find their receiver and the last lines are in the file.
    adaptor()->shutdown();
    QVERIFY(m_recorder->allOnMainThread);
    delete m_recorder;
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // Proves that calls were logged, so the missing password below cannot be owed to an empty log.
    QVERIFY(lines.contains("rtcsdk: makeCall number=91001"));
    QVERIFY2(!lines.contains("2468"), "meeting passwords never reach the log");
}

void TestSdkStandInMeeting::calleeInfoEncryptionAndKickOut()
{
    // Both spies are set up before the calls, as the callee's record comes while the call is being
    // made and the kick-out 200 ms into the meeting.
    QSignalSpy callee(adaptor(), &KorvSdkAdaptor::sigUserInfoByNumberResult);
    QSignalSpy kicked(adaptor(), &KorvSdkAdaptor::sigKickOut);
    // An unknown number has no record.
    _call("99999");
    QTRY_COMPARE_WITH_TIMEOUT(callee.count(), 1, kTimeout);
    // Taking the entry out empties the spy, so the next call's answer is again the one and only
    // entry.
    auto info = callee.takeFirst().first().value<ZkCallUserInfo>();
    QCOMPARE(info.value1, 404);
    QCOMPARE(text(info.text2), QStringLiteral("99999"));

    _call("200002");
    QCOMPARE(m_recorder->lastCallState(), 0);
    // No wait is needed: the callee's record is expected to have come by the time the call is
    // connected.
    QCOMPARE(callee.count(), 1);
    info = callee.takeFirst().first().value<ZkCallUserInfo>();
    QCOMPARE(info.value1, 0);
    QCOMPARE(text(info.text4), QStringLiteral("Bob Li"));
    QCOMPARE(text(info.text5), QStringLiteral("https://avatars.mivolane.test/bob.png"));
    QCOMPARE(text(info.text6), QStringLiteral("SOFT"));
    QCOMPARE(ZkCallStatistics::copyOf(adaptor()->getStatistics()).encryption, QStringLiteral("SM4"));
    QTRY_COMPARE_WITH_TIMEOUT(kicked.count(), 1, kTimeout);
    QCOMPARE(kicked.first().first().toInt(), 3);
    // The kick-out is a notice and does not end the call in this scenario: the hang-up still finds
    // a running call and gets the normal closing report.
    _hangUp();
    // Only a connected call reports its encryption.
    QCOMPARE(ZkCallStatistics::copyOf(adaptor()->getStatistics()).encryption, QString());
}

// The type travels as text in the call state: "3" where the scenario sets it and "0" for a meeting
// without one. The watermark is asked for afterwards, with no call running, so it depends on the
// number alone.
void TestSdkStandInMeeting::meetingTypeAndWatermark()
{
    _call("91004");
    QCOMPARE(text(m_recorder->callStates.last().text10), QStringLiteral("3"));
    _hangUp();
    _call("91001");
    QCOMPARE(text(m_recorder->callStates.last().text10), QStringLiteral("0"));
    _hangUp();

    // The text as the service keeps it; the client drops the country code.
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigWatermarkInformationg);
    adaptor()->getWatermarkInformation("91004");
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    auto info = answers.takeFirst().first().value<ZkWatermarkInfo>();
    QCOMPARE(text(info.text1), QStringLiteral("91004"));
    QCOMPARE(text(info.text2), QStringLiteral("+86-13912345678 Dan"));
    // Meetings without a text, and unknown numbers, answer an empty one.
    for (const char* number : {"91001", "99999"}) {
        adaptor()->getWatermarkInformation(number);
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
        info = answers.takeFirst().first().value<ZkWatermarkInfo>();
        QCOMPARE(text(info.text1), QString::fromLatin1(number));
        QCOMPARE(text(info.text2), QString());
    }
}

// Makes a call and returns once it is connected or has ended. A failed wait leaves this helper
// only and not the calling test, so most callers check lastCallState() themselves before they go
// on. The number and the reason of a failed call can be read from the recorder afterwards.
void TestSdkStandInMeeting::_call(const char* number, const char* password, const char* name)
{
    // The 1 left by an earlier hang-up would otherwise end the wait below before the new call has
    // reported anything.
    m_recorder->callStates.clear();
    adaptor()->makeCall(number, password, ZkCallMode(0), name, "", "", false, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->lastCallState() == 0 || m_recorder->lastCallState() == 1, kTimeout);
}

// Ends the running call and checks that it closed normally: reason "STATE:200" and error 0. Calls
// that fail are reported with a "SIG:" reason or "InvalidConfPasswd" instead.
void TestSdkStandInMeeting::_hangUp()
{
    m_recorder->callStates.clear();
    adaptor()->dropCall();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->lastCallState(), 1, kTimeout);
    const ZkCallStateInfo& ended = m_recorder->callStates.last();
    QCOMPARE(text(ended.disconnectReason), QStringLiteral("STATE:200"));
    QCOMPARE(ended.errorCode, 0);
}

// A refused call still reports connecting (2) first and then ended (1), so the refusal shows only
// in the second report.
void TestSdkStandInMeeting::callBeforeSignInIsRefused()
{
    _call("91001");
    QCOMPARE(m_recorder->callStates.size(), 2);
    QCOMPARE(m_recorder->callStates.first().callState, 2);
    QCOMPARE(text(m_recorder->callStates.last().disconnectReason), QStringLiteral("SIG:401"));
}

// The request is answered with code 0 even though nobody is signed in; only the missing title
// tells that there is no meeting.
void TestSdkStandInMeeting::noScheduledMeetingBeforeSignIn()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigLatestMeeting);
    adaptor()->requestingTheLatestMeetingInterFace();
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    const auto answer = answers.first().first().value<ZkTheLatestMeetingResult>();
    QCOMPARE(answer.resultCode, 0);
    // The join page hides its card for an answer without a title.
    QCOMPARE(text(answer.text2), QString());
}

void TestSdkStandInMeeting::latestScheduledMeeting()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigLatestMeeting);
    // Taken before the request, so it is never later than the moment the library answers.
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    adaptor()->requestingTheLatestMeetingInterFace();
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    const auto answer = answers.first().first().value<ZkTheLatestMeetingResult>();
    // The meeting already over and the later one are passed by.
    QCOMPARE(answer.resultCode, 0);
    QCOMPARE(text(answer.text2), QStringLiteral("Weekly sync"));
    QCOMPARE(text(answer.text4), QStringLiteral("91001"));
    QCOMPARE(text(answer.text5), QStringLiteral("s-weekly"));
    // Two hours after the sign-in, which came shortly before the request.
    QVERIFY(answer.value <= asked + 7200000);
    // Start times count from the sign-in, so the start lies at most two hours after the request,
    // and earlier by the time passed since. The lower limit allows 6 * 10000 ms, one minute, for
    // that. More slow tests between signIn and this one would use up the margin.
    QVERIFY(answer.value > asked + 7200000 - kTimeout * 6);
    // The end time comes as text in milliseconds, one hour after the start, as the scenario's
    // duration of 3600000 says.
    QCOMPARE(text(answer.text3), QString::number(answer.value + 3600000));
}

void TestSdkStandInMeeting::meetingControlRight_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("host");
    QTest::newRow("chaired by another") << "91001" << "91001" << 0 << false;
    QTest::newRow("chaired by the user") << "91030" << "91030" << 0 << true;
    // An answer for another meeting takes the right away again.
    QTest::newRow("another meeting") << "91030" << "91001" << 1 << false;
    QTest::newRow("own room") << "91009" << "91009" << 0 << true;
}

// Each row makes its own call and hangs up again, so the right found for one meeting cannot show
// up in the next row.
void TestSdkStandInMeeting::meetingControlRight()
{
    QFETCH(QString, number);
    QFETCH(QString, asked);
    QFETCH(int, code);
    QFETCH(bool, host);
    _call(number.toLatin1().constData());
    QCOMPARE(m_recorder->lastCallState(), 0);
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigMeetingControlConfig);
    QString scheduleId;
    adaptor()->getMeetingControlConfig(asked, scheduleId);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    QCOMPARE(answers.first().first().toInt(), code);
    // Read after the answer, as the adaptor's host state is expected to follow it.
    QCOMPARE(adaptor()->isMeetingHost(), host);
    _hangUp();
}

// The spies are in place before the call because the scripted event fires 100 ms into the meeting
// and delivers its notices together.
void TestSdkStandInMeeting::meetingNotices()
{
    QSignalSpy video(adaptor(), &KorvSdkAdaptor::sigVideoStateChanged);
    QSignalSpy howling(adaptor(), &KorvSdkAdaptor::sigHowlingDetected);
    QSignalSpy handDown(adaptor(), &KorvSdkAdaptor::sigConfHandupCancelled);
    QSignalSpy permission(adaptor(), &KorvSdkAdaptor::sigCloudRecordPermissionChanged);
    QSignalSpy failure(adaptor(), &KorvSdkAdaptor::sigRecordErrorResponse);
    QSignalSpy record(adaptor(), &KorvSdkAdaptor::sigRecvCloudRecordResponse);
    _call("91031");
    QCOMPARE(m_recorder->lastCallState(), 0);
    // The notices belong to one scenario event, so after the wait for the record failure the
    // others are counted without a wait. A count of 1 also rules out a notice that is sent twice.
    QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, kTimeout);
    QCOMPARE(video.count(), 1);
    QCOMPARE(int(video.first().first().value<ZkVideoStatus>()), 2);
    QCOMPARE(howling.count(), 1);
    QCOMPARE(howling.first().first().toBool(), true);
    QCOMPARE(handDown.count(), 1);
    QCOMPARE(permission.count(), 1);
    QCOMPARE(permission.first().first().toBool(), false);
    QCOMPARE(record.count(), 1);
    QCOMPARE(int(record.first().first().value<ZkCloudRecordState>()), 2);
    QCOMPARE(record.first().at(1).toInt(), 0);
    const auto result = failure.first().first().value<ZkBaseResult>();
    QCOMPARE(result.resultCode, 3905);
    QCOMPARE(text(result.message), QStringLiteral("录制失败"));
    // The lock is only written to the log, with the meeting's id.
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("meeting id:standin-meeting-91031, locked status:1"), kTimeout);
    QVERIFY(_log().contains("onHowlingDetected (ManualMedia) detected: 1"));
    _hangUp();
}

// An e-mail change is answered in two steps: the result of the update comes first, and the
// confirmation 100 ms later as the scenario sets it. The spy for the second step is therefore
// created before the request.
void TestSdkStandInMeeting::newEmailIsConfirmed()
{
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUpdateProfileResult);
    QSignalSpy confirmed(adaptor(), &KorvSdkAdaptor::sigValidateMailSuccess);
    adaptor()->updateProfile(ZkUserProfileType(1), "tester@mail.mivolane.test");
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kTimeout);
    QCOMPARE(results.first().first().value<ZkUpdateProfileResult>().resultCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(confirmed.count(), 1, kTimeout);
}

// No call is running here; the answer is accepted for the meeting id alone and leaves its line in
// the log.
void TestSdkStandInMeeting::unmuteAnswerIsTaken()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigMeetingControlMuteResult);
    adaptor()->meetingControlMuteRequest(QStringLiteral("standin-meeting-91031"), QStringLiteral("91031@t"),
                                         QStringLiteral("500001@t"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    QCOMPARE(answers.first().first().value<ZkBaseResult>().resultCode, 0);
    QVERIFY(_log().contains("rtcsdk: meetingControlMuteRequest meetingId=standin-meeting-91031"));
}

void TestSdkStandInMeeting::signInKindsOfTheServer()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigAuthSyncResult);
    adaptor()->getAuthSync(QStringLiteral("meet.mivolane.test"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, kTimeout);
    const auto answer = answers.first().first().value<ZkAuthSyncResult>();
    QCOMPARE(answer.resultCode, 0);
    QCOMPARE(answer.value, 2);
    QCOMPARE(text(answer.text), QStringLiteral("https://sso.mivolane.test"));
}

void TestSdkStandInMeeting::renameReachesTheAccount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kept");
    // The rows build on each other. The refused name has to leave "Tester Two" from the row before
    // in place, and the last row puts back the name the account started with.
    QTest::newRow("accepted") << "Tester Two" << 0 << "Tester Two";
    QTest::newRow("refused") << "Admin" << 3069 << "Tester Two";
    QTest::newRow("back") << "Tester" << 0 << "Tester";
}

void TestSdkStandInMeeting::renameReachesTheAccount()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, kept);
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUpdateProfileResult);
    QSignalSpy renamed(adaptor(), &KorvSdkAdaptor::sigUserNameChanged);
    adaptor()->updateProfile(ZkUserProfileType(0), name.toUtf8().constData());
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kTimeout);
    QCOMPARE(results.first().first().value<ZkUpdateProfileResult>().resultCode, code);
    // The name notice follows the answer of an accepted name only.
    QTRY_COMPARE_WITH_TIMEOUT(renamed.count(), code == 0 ? 1 : 0, kTimeout);
    QCOMPARE(adaptor()->getUserName(), kept);
}

void TestSdkStandInMeeting::signIn()
{
    // The pushes come 50 and 100 ms after the sign-in, so both spies must exist before the login
    // is sent.
    QSignalSpy invitations(adaptor(), &KorvSdkAdaptor::sigInvitedToMeeting);
    QSignalSpy nameSwitches(adaptor(), &KorvSdkAdaptor::sigEnabeChangeName);
    adaptor()->login("tester@mivolane.test", "Test-2024!", false);
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->loginState, 0, kTimeout);
    // The service's pushes after the sign-in: a meeting to join and the name switch.
    QTRY_COMPARE_WITH_TIMEOUT(invitations.count(), 1, kTimeout);
    QCOMPARE(invitations.first(), QVariantList({QStringLiteral("91001"), QStringLiteral("测试 Tester")}));
    // The two switches arrive in the order of their times: first off at 50 ms, then on at 100 ms.
    // The name is left changeable for the rename test.
    QTRY_COMPARE_WITH_TIMEOUT(nameSwitches.count(), 2, kTimeout);
    QCOMPARE(nameSwitches.at(0).first().toBool(), false);
    QCOMPARE(nameSwitches.at(1).first().toBool(), true);
    // The profile shows the account's enterprise from the answer that comes with the sign-in.
    QTRY_COMPARE_WITH_TIMEOUT(adaptor()->getEnterpriseInfo().value, 7001, kTimeout);
    QCOMPARE(text(adaptor()->getEnterpriseInfo().text1), QStringLiteral("ent-7001"));
    QCOMPARE(text(adaptor()->getEnterpriseInfo().text2), QStringLiteral("Mivolane 测试公司"));
}

void TestSdkStandInMeeting::refusedNumbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("callError");
    // 13800000001 is a 1, a digit from 3 to 9 and nine more digits, which fits the first pattern;
    // 95555 is 95 and three digits and fits the second.
    QTest::newRow("mobile") << QByteArray("13800000001") << 1008;
    QTest::newRow("special") << QByteArray("95555") << 1009;
    // Whole numbers only: a meeting number holding a mobile number is called.
    QTest::newRow("longer") << QByteArray("913800000001") << 0;
}

// A refused number is told by sigCallError and not by the call states, so this test makes the call
// itself: _call() would wait for a state.
void TestSdkStandInMeeting::refusedNumbers()
{
    QFETCH(QByteArray, number);
    QFETCH(int, callError);
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    m_recorder->callStates.clear();
    adaptor()->makeCall(number.constData(), "", ZkCallMode(6), "Tester", "", "", false, true);
    if (callError == 0) {
        // The longer number is let through and then ends as a call to a number without a meeting.
        // Waiting for that end gives a wrong call error time to arrive before the count is
        // checked.
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->lastCallState() == 1, kTimeout);
        QCOMPARE(errors.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, kTimeout);
    QCOMPARE(errors.first().first().toInt(), callError);
}

void TestSdkStandInMeeting::failedCalls_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("sdkError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("invalidPassword");

    QTest::newRow("wrong number") << QByteArray("99999") << QByteArray() << 1006 << "SIG:404" << false;
    QTest::newRow("password required") << QByteArray("91002") << QByteArray() << 1005 << "InvalidConfPasswd"
                                       << true;
    QTest::newRow("wrong password") << QByteArray("91002") << QByteArray("1111") << 1005
                                    << "InvalidConfPasswd" << true;
    // Here the error code is 0 although the call failed, so success has to be read from the call
    // state and the cause from the reason.
    QTest::newRow("refused") << QByteArray("91003") << QByteArray() << 0 << "SIG:403" << false;
}

// Each failure gives two reports, connecting and ended, and the details stand in the last one. The
// references stay valid because no events are handled between here and the end of the test.
void TestSdkStandInMeeting::failedCalls()
{
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, password);
    QFETCH(int, sdkError);
    QFETCH(QString, reason);
    QFETCH(bool, invalidPassword);

    _call(number.constData(), password.constData());
    QCOMPARE(m_recorder->callStates.size(), 2);
    const ZkCallStateInfo& connecting = m_recorder->callStates.first();
    QCOMPARE(connecting.callState, 2);
    QCOMPARE(text(connecting.remoteNumber), QString::fromLatin1(number));
    const ZkCallStateInfo& ended = m_recorder->callStates.last();
    QCOMPARE(ended.callState, 1);
    QCOMPARE(ended.errorCode, sdkError);
    QCOMPARE(text(ended.disconnectReason), reason);
    QCOMPARE(ended.invalidPassword, invalidPassword);
}

// Follows one meeting from the call to the hang-up: the connection, the layout, pulled pictures,
// people coming and going, speakers and a pushed camera preview. The timed part depends on the
// scenario clock, so slow steps must not be put between the call and the checks on Carol.
void TestSdkStandInMeeting::meetingRoundTrip()
{
    // Registers the tile ids that remote streams may be bound to; the checks below accept ids from
    // this range only.
    adaptor()->setRenderResources({101, 102, 103, 104});
    adaptor()->setVideoRenderConfig(true, {201}, 301);
    adaptor()->startCamera();
    // Earlier tests have already been in meeting 91001, so their notices and levels must go before
    // this run's are looked for.
    m_recorder->inOut.clear();
    m_recorder->speakers.clear();
    m_recorder->micEnergies.clear();

    // Another name typed for the call: the signed-in account's name is the one shown.
    _call("91001", "", "R8");
    QCOMPARE(m_recorder->callStates.size(), 2);
    QCOMPARE(m_recorder->callStates.first().callState, 2);
    const ZkCallStateInfo& connected = m_recorder->callStates.last();
    QCOMPARE(connected.callState, 0);
    QCOMPARE(text(connected.remoteNumber), QStringLiteral("91001"));
    QCOMPARE(text(connected.numberType), QStringLiteral("CONFERENCE"));
    QCOMPARE(text(connected.displayName), QStringLiteral("Stand-in test"));

    // The stream list answers the layout request, bound to the registered tiles.
    adaptor()->changeLayout({window("4242", 7)});
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->stream(QStringLiteral("301@t")), kTimeout);
    // These pointers lead into the recorder's current list. They hold here because the lines up to
    // the picture checks do not run the event loop.
    const ZkVideoStreamInfo* local = m_recorder->stream(QStringLiteral("LocalPreviewID"));
    QVERIFY(local);
    QCOMPARE(local->streamFlags & ZkVideoStreamInfo::Local, uint64_t(ZkVideoStreamInfo::Local));
    // The user's own preview is not bound to a registered tile and reports 0.
    QCOMPARE(local->renderId, uint64_t(0));
    QCOMPARE(text(local->displayName), QStringLiteral("Tester"));
    const ZkVideoStreamInfo* alice = m_recorder->stream(QStringLiteral("301@t"));
    const ZkVideoStreamInfo* bob = m_recorder->stream(QStringLiteral("302@t"));
    QVERIFY(bob);
    QCOMPARE(text(alice->displayName), QStringLiteral("Alice Chen"));
    QCOMPARE(alice->videoState, 5);
    QVERIFY(!alice->isAudioMute);
    QVERIFY(bob->isAudioMute);
    QVERIFY(alice->renderId >= 101 && alice->renderId <= 104);
    // Two streams on one tile would draw over each other, so the ids must differ as well as lie in
    // the range.
    QVERIFY(bob->renderId >= 101 && bob->renderId <= 104 && bob->renderId != alice->renderId);
    QCOMPARE(text(alice->windowId), QStringLiteral("4242"));
    QCOMPARE(alice->windowLayoutMode, 7);
    QCOMPARE(alice->videoWidth, 320);
    QVERIFY(alice->layoutWidth > 0.0f && alice->layoutWidth <= 1.0f);

    // Every stream's picture, in both formats the renderers pull.
    const QList<QPair<QString, QColor>> sources{{QStringLiteral("LocalPreviewID"), QColor("#1565C0")},
                                                {QStringLiteral("301@t"), QColor("#C62828")},
                                                {QStringLiteral("302@t"), QColor("#283593")}};
    // Each source is pulled once in each format. The colour differs per source, so a picture
    // handed out for the wrong stream fails in bottomIs().
    for (const auto& source : sources) {
        for (ZkVideoFormat format : {ZkVideoFormatI420, ZkVideoFormatArgb}) {
            Picture frame;
            QVERIFY2(pull(source.first, false, format, frame), qPrintable(source.first));
            QCOMPARE(frame.width, 320);
            QCOMPARE(frame.height, 180);
            QVERIFY(frame.isComplete());
            QVERIFY2(frame.bottomIs(source.second), qPrintable(source.first));
            QVERIFY(frame.hasTextOnTop());
        }
    }
    Picture first;
    Picture second;
    QVERIFY(pull(QStringLiteral("301@t"), false, ZkVideoFormatI420, first));
    // Two pulls right after each other must already differ, so the bar has to move from one pulled
    // frame to the next.
    QVERIFY(pull(QStringLiteral("301@t"), false, ZkVideoFormatI420, second));
    QVERIFY2(first.middle() != second.middle(), "the picture moves from frame to frame");
    // An unknown source gives no frame, and pull() leaves the picture it was given untouched.
    QVERIFY(!pull(QStringLiteral("nobody@t"), false, ZkVideoFormatI420, first));

    // The timeline: Carol joins without a camera, the speaker moves on, the
    // microphone level is reported.
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->inOut.contains(QStringLiteral("Carol Wang in")), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->stream(QStringLiteral("303@t")), kTimeout);
    // State 1 is a participant without a camera picture, against 5 for Alice. The stream is listed
    // all the same, but no frame can be pulled from it.
    QCOMPARE(m_recorder->stream(QStringLiteral("303@t"))->videoState, 1);
    QVERIFY(!pull(QStringLiteral("303@t"), false, ZkVideoFormatI420, first));
    // The four are the user, Alice, Bob and Carol, so this has to be seen before she leaves at
    // 1500 ms.
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->roster.totalNum, 4, kTimeout);
    QCOMPARE(m_recorder->confInfo.totalPeople, 4);
    // The content list names shared contents, not the people present.
    QCOMPARE(m_recorder->confInfo.texts.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->speakers.contains(QStringLiteral("301@t 70")), kTimeout);
    // 60 is the second of the two scripted levels, so finding it shows that the reports move on
    // through the list.
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->micEnergies.contains(60), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->inOut.contains(QStringLiteral("Carol Wang out")), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->stream(QStringLiteral("303@t")), kTimeout);
    // Bob's microphone is off: he never speaks.
    for (const QString& speaker : qAsConst(m_recorder->speakers))
        QVERIFY(!speaker.startsWith(QLatin1String("302@t")));

    // Another video source: its preview is pushed, 25 frames a second.
    ZkContentInfo camera;
    camera.text = "cam2";
    adaptor()->startContentCapture(ZkContentCaptureType(4), camera, false);
    // Three frames make sure that the first two, which are compared below, are there.
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames.value(QStringLiteral("MediaFileLocalPreviewID")).size() >= 3,
                             kTimeout);
    adaptor()->stopContentCapture();
    const QList<SDKVideoFrameWrapper> pushed = m_recorder->frames.value(QStringLiteral("MediaFileLocalPreviewID"));
    const Picture pushedFirst = picture(pushed.at(0));
    const Picture pushedSecond = picture(pushed.at(1));
    QVERIFY(pushedFirst.isComplete());
    QVERIFY(pushedFirst.hasTextOnTop());
    QVERIFY(pushedFirst.middle() != pushedSecond.middle());

    _hangUp();
    // With the call over, a source that gave pictures a moment ago gives none.
    QVERIFY(!pull(QStringLiteral("301@t"), false, ZkVideoFormatI420, first));
}

// Puts the same four streams through three layouts and checks places and sizes after each. In
// between, the turned camera's frame is read pixel by pixel.
void TestSdkStandInMeeting::layoutsFollowTheRequest()
{
    QCOMPARE(adaptor()->getDeviceConfig().value, 24);
    adaptor()->setRenderResources({101, 102, 103, 104, 105});
    adaptor()->setVideoRenderConfig(true, {201}, 301);
    _call("91005");
    QCOMPARE(m_recorder->lastCallState(), 0);

    // A gallery: every stream on a grid, each at its own position.
    ZkUnityLayoutRequest gallery = window("77", 1);
    adaptor()->changeLayout({gallery});
    // The participant waited for is the one who joins late, so the list is complete when this
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->stream(QStringLiteral("503@t")), kTimeout);
    QMap<QString, int> places;
    for (const ZkVideoStreamInfo& info : qAsConst(m_recorder->streams))
        places.insert(text(info.dataSourceId), info.positionIndex);
    QCOMPARE(places.size(), 4);
    // Four streams with the set {0, 1, 2, 3} means that the positions are distinct and have no
    // gaps.
    QCOMPARE(QSet<int>(places.begin(), places.end()), (QSet<int>{0, 1, 2, 3}));
    const ZkVideoStreamInfo* turned = m_recorder->stream(QStringLiteral("502@t"));
    // Four streams make a grid of two columns, so each is half the window wide.
    QCOMPARE(turned->layoutWidth, 0.5f);

    // The picture says how it is to be turned and shown.
    ZkVideoFrame frame;
    QVERIFY(adaptor()->getVideoFrame(QStringLiteral("502@t"), false, frame, ZkVideoFormatI420));
    // Frees the buffer on every way out, including the early return of a failing check. It is set
    // up only after the frame has been delivered.
    const auto releaseFrame = qScopeGuard([&frame] { std::free(frame.data); });
    QCOMPARE(frame.rotation, 1);
    QVERIFY(frame.mirror);
    QCOMPARE(frame.aspectNum, 4);
    QCOMPARE(frame.aspectDen, 3);
    // It is sent as the turned, mirrored camera sees it: once the client has
    // turned it clockwise and mirrored it, the label reads from the top-left
    // margin and the bottom third is the flat colour.
    const int seenWidth = frame.height;
    const int seenHeight = frame.width;
    const auto seenLuma = [&frame, seenWidth](int x, int y) {
        // Mirrored after the turn; a clockwise turn shows the sent row r as
        // the column seenWidth - 1 - r.
        const int turnedX = seenWidth - 1 - x;
        // The mirror and the turn cancel out here, so the sent row equals x. For the seen point
        // (6, 10), turnedX is 173 and sentRow is 6, which reads byte 6 * 320 + 10 = 1930.
        const int sentRow = seenWidth - 1 - turnedX;
        return frame.data[qint64(sentRow) * frame.width + y];
    };
    // For a seen height of 320 this is 2 * 3 = 6, so the label's corner is expected at (6, 6).
    const int margin = 2 * qMax(1, seenHeight / 90);
    // Starts beyond the last pixel, so a picture without white fails the comparison. x and y are
    // lowered separately: the result is the corner of the box around the white pixels and need not
    // be white itself.
    QPoint firstWhite(seenWidth, seenHeight);
    for (int y = 0; y < seenHeight / 3; ++y)
        for (int x = 0; x < seenWidth; ++x)
            if (seenLuma(x, y) == 235)
                firstWhite = QPoint(qMin(firstWhite.x(), x), qMin(firstWhite.y(), y));
    QCOMPARE(firstWhite, QPoint(margin, margin));
    const uchar flat = seenLuma(0, seenHeight - 1);
    // Starts at row 214 of 320, one past the rounded two-thirds line, so the border of the moving
    // bar's area is left out.
    for (int y = seenHeight * 2 / 3 + 1; y < seenHeight; ++y)
        for (int x = 0; x < seenWidth; ++x)
            QCOMPARE(seenLuma(x, y), flat);

    // A stream that stays keeps its place when the layout is asked again.
    // The answer comes on the service's thread, possibly before any wait starts.
    QSignalSpy answered(adaptor(), &KorvSdkAdaptor::sigStreamChanged);
    adaptor()->changeLayout({gallery});
    // The spy is filled on the emitting thread, while the recorder gets its copy through the event
    // queue. The processEvents() call is what brings the recorder's list up to date before it is
    // compared.
    QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), kTimeout);
    QCoreApplication::processEvents();
    for (const ZkVideoStreamInfo& info : qAsConst(m_recorder->streams))
        QCOMPARE(info.positionIndex, places.value(text(info.dataSourceId)));

    // Locked: the stream at that position alone, over the whole window.
    ZkUnityLayoutRequest locked = window("77", 8);
    // The position is taken from the gallery just checked, since the lock names a place and not a
    // participant.
    locked.lockedPosition = places.value(QStringLiteral("502@t"));
    adaptor()->changeLayout({locked});
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->streams.size(), size_t(1), kTimeout);
    QCOMPARE(text(m_recorder->streams.front().dataSourceId), QStringLiteral("502@t"));
    QCOMPARE(m_recorder->streams.front().windowLayoutMode, 8);
    QCOMPARE(m_recorder->streams.front().layoutWidth, 1.0f);

    // The speaker view: one stream large, the others in a row below.
    adaptor()->changeLayout({window("77", 0)});
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->streams.size(), size_t(4), kTimeout);
    // The large stream is the one with the full window width; exactly one may have it, the others
    // share the row below.
    int large = 0;
    for (const ZkVideoStreamInfo& info : qAsConst(m_recorder->streams))
        large += info.layoutWidth == 1.0f ? 1 : 0;
    QCOMPARE(large, 1);
    _hangUp();
}

// Pages are asked for in turn, and the places seen on one page must not leak into the next. The
// final requests go back to the first view and to page 1 to show that the order is the same the
// second time.
void TestSdkStandInMeeting::galleryPagesHoldEveryoneInOrder()
{
    adaptor()->setRenderResources({101, 102, 103, 104, 105, 106, 107});
    adaptor()->setVideoRenderConfig(true, {201}, 301);
    _call("91020");
    QCOMPARE(m_recorder->lastCallState(), 0);
    // The answer comes on the service's thread, possibly before any wait starts.
    QSignalSpy answered(adaptor(), &KorvSdkAdaptor::sigStreamChanged);
    const auto ask = [&answered](int mode, int pageIndex, int cells) {
        // Drops earlier answers so that the wait can end only on one that comes after this point.
        // A failed wait returns from the lambda alone; the comparisons that follow would then see
        // the old list.
        answered.clear();
        ZkUnityLayoutRequest request = window("88", mode);
        request.pageIndex = pageIndex;
        request.maxCells = cells;
        adaptor()->changeLayout({request});
        QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), kTimeout);
        QCoreApplication::processEvents();
    };
    // The sources shown, in the order of their places, and the mode applied.
    const auto shown = [this]() {
        // The map sorts by position, so its values are the sources in display order. Two streams
        // with the same position would overwrite each other and make the list too short.
        QMap<int, QString> byPlace;
        for (const ZkVideoStreamInfo& info : qAsConst(m_recorder->streams))
            byPlace.insert(info.positionIndex, text(info.dataSourceId));
        return QStringList(byPlace.values());
    };

    // The first view first: it leaves places that the gallery must not keep.
    ask(0, 0, 8);
    QCOMPARE(m_recorder->streams.size(), size_t(7));
    // The gallery's first page starts with the first stream, the user.
    ask(12, 1, 4);
    QCOMPARE(shown(), (QStringList{"LocalPreviewID", "601@t", "602@t", "603@t"}));
    QCOMPARE(m_recorder->streams.front().windowLayoutMode, 12);
    // Page p starts at stream (p - 1) * 4 of seven: page 1 holds 0 to 3, page 2 holds 4 to 6, and
    // page 3 would start at 8, which is past the end.
    ask(12, 2, 4);
    QCOMPARE(shown(), (QStringList{"604@t", "605@t", "606@t"}));
    // Past the last page: nobody.
    ask(12, 3, 4);
    QVERIFY(m_recorder->streams.empty());

    // A page request for the first page is the first view again, told as mode 0.
    ask(12, 0, 8);
    QCOMPARE(m_recorder->streams.size(), size_t(7));
    int large = 0;
    for (const ZkVideoStreamInfo& info : qAsConst(m_recorder->streams)) {
        // The request says 12, but the streams report the mode that was applied. A client that
        // trusts its own request here would draw the wrong layout.
        QCOMPARE(info.windowLayoutMode, 0);
        large += info.layoutWidth == 1.0f ? 1 : 0;
    }
    QCOMPARE(large, 1);
    ask(12, 1, 4);
    QCOMPARE(shown(), (QStringList{"LocalPreviewID", "601@t", "602@t", "603@t"}));
    _hangUp();
}

void TestSdkStandInMeeting::ownRoomConnects()
{
    // The signed-in user starts their own room with no password.
    _call("91009");
    // The scenario gives this room a password and the call passes none; being the room's owner is
    // enough.
    QCOMPARE(m_recorder->lastCallState(), 0);
    const ZkCallStateInfo& connected = m_recorder->callStates.last();
    QCOMPARE(text(connected.remoteNumber), QStringLiteral("91009"));
    QCOMPARE(text(connected.displayName), QStringLiteral("Tester's room"));
    QCOMPARE(text(connected.numberType), QStringLiteral("CONFERENCE"));
    QCOMPARE(text(connected.text9), QStringLiteral("standin-room-91009"));
    // Nobody else is scripted for the room, so the user is the only one counted.
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->confInfo.totalPeople, 1, kTimeout);
    _hangUp();
}

void TestSdkStandInMeeting::boardRelayKeepsToItsRuntimeFolder()
{
    // Processes meet only through a runtime folder they share: without
    // $XDG_RUNTIME_DIR the client's own under its cache folder, never one
    // every process of the user shares. What the relay made goes at the end.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    // Runs on every way out, so the changed environment does not reach the tests after this one. A
    // null value means that the variable was not set, and it is then removed again instead of
    // being set to an empty text.
    const auto restore = qScopeGuard([&]() {
        for (const auto& [name, value] : {std::make_pair("XDG_RUNTIME_DIR", savedRuntime),
                                          std::make_pair("XDG_CACHE_HOME", savedCache)}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
    const QString cache = m_folder.filePath(QStringLiteral("cache"));
    // Changed while the adaptor is already running: the relay is expected to look at the folders
    // anew for each call.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QString fallback = cache + QStringLiteral("/mivolane-runtime/mivolane-standin");
    _call("91001");
    QCOMPARE(m_recorder->lastCallState(), 0);
    QVERIFY(_log().contains(("rtcsdk: board relay hub " + fallback + "/board-91001.sock").toUtf8()));
    // The result must have none of these bits, so others can neither read nor enter the folder and
    // the group cannot list it.
    QCOMPARE(QFileInfo(fallback).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
             QFile::Permissions());
    _hangUp();
    QVERIFY2(!QFileInfo::exists(cache), "the cache folder the relay made is gone");

    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    _call("91001");
    QVERIFY(_log().contains(("rtcsdk: board relay hub " + runtime.path() + "/mivolane-standin/board-91001.sock").toUtf8()));
    _hangUp();
    // Only the subfolder made by the relay is removed. The runtime folder itself was there before
    // and has to stay.
    QVERIFY(!QFileInfo::exists(runtime.filePath(QStringLiteral("mivolane-standin"))));
    QVERIFY(QFileInfo(runtime.path()).isDir());

    // A folder others may enter is nobody's private one.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    // The call has to work without the relay: _hangUp() checks that it ends as a normal, connected
    // call does.
    _call("91001");
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("rtcsdk: board relay off (no private runtime folder)"), kTimeout);
    _hangUp();
}

// Checks another participant's content first and then the user's own. The recorder's content
// states are compared as a whole list, so no test that shares content may be placed before this
// one.
void TestSdkStandInMeeting::sharedContent()
{
    adaptor()->setRenderResources({101, 102, 103, 104});
    adaptor()->setVideoRenderConfig(true, {201}, 301);
    _call("91004");
    QCOMPARE(m_recorder->lastCallState(), 0);
    // With a second window, content goes there.
    adaptor()->changeLayout({window("11", 7), window("22", 11)});
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->stream(QStringLiteral("401@t"), true), kTimeout);
    const ZkVideoStreamInfo* content = m_recorder->stream(QStringLiteral("401@t"), true);
    QCOMPARE(text(content->windowId), QStringLiteral("22"));
    // Compared as a whole value and not as a bit test, so the flag for local streams must be
    // absent.
    QCOMPARE(content->streamFlags, uint64_t(ZkVideoStreamInfo::SharedContent));
    // Another's content comes on a remote tile, not on the one the client
    // keeps for its own content.
    QVERIFY(content->renderId >= 101 && content->renderId <= 104);
    QCOMPARE(content->contentWidth, 640);
    QCOMPARE(text(m_recorder->stream(QStringLiteral("401@t"))->windowId), QStringLiteral("11"));
    QVERIFY(m_recorder->stream(QStringLiteral("401@t"))->renderId != content->renderId);
    QCOMPARE(m_recorder->confInfo.contentPresent, 1);
    // One content shared: the content list holds its sender.
    QCOMPARE(m_recorder->confInfo.texts.size(), 1);
    QVERIFY(m_recorder->confInfo.texts[0].length > 0);
    Picture shared;
    // The same source id is pulled twice; the content flag alone decides between the 640 wide
    // content and the orange camera picture.
    QVERIFY(pull(QStringLiteral("401@t"), true, ZkVideoFormatI420, shared));
    QCOMPARE(shared.width, 640);
    QVERIFY(shared.isComplete());
    QVERIFY(pull(QStringLiteral("401@t"), false, ZkVideoFormatI420, shared));
    QVERIFY(shared.bottomIs(QColor("#EF6C00")));

    // The user's own content: reported as sent, pushed for the local echo.
    adaptor()->startContentCapture(ZkContentCaptureType(0), ZkContentInfo(), false);
    adaptor()->startContentSharing(ZkDualStreamMode(2), false, false);
    // The list must read 1 after the start and then 1, 0 after the stop, so a state that is
    // reported twice also fails.
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->contentStates, QList<int>({1}), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->stream(QStringLiteral("LocalContentID"), true), kTimeout);
    QCOMPARE(m_recorder->stream(QStringLiteral("LocalContentID"), true)->streamFlags,
             uint64_t(ZkVideoStreamInfo::Local | ZkVideoStreamInfo::SharedContent));
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->frames.value(QStringLiteral("LocalContentID")).size() >= 2, kTimeout);
    QVERIFY(adaptor()->isContentSharing());
    adaptor()->stopContentSharing();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->contentStates, QList<int>({1, 0}), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!adaptor()->isContentSharing(), kTimeout);

    _hangUp();
}

// Compares a film with a song. The second argument of the start signal is true for the .mp4 and
// false for the .mp3. The test creates neither file, so the name alone has to be enough for the
// library.
void TestSdkStandInMeeting::mediaFileStartAndStopAreAnnounced()
{
    QSignalSpy starts(adaptor(), &KorvSdkAdaptor::sigMediaFileStart);
    QSignalSpy stops(adaptor(), &KorvSdkAdaptor::sigMediaFileStop);
    _call("91004");
    ZkContentInfo film;
    film.text = "/tmp/film.mp4";
    adaptor()->startContentCapture(ZkContentCaptureType(3), film, false);
    QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 1, kTimeout);
    QCOMPARE(starts.at(0), QVariantList({true, true}));
    QCOMPARE(stops.count(), 0);
    adaptor()->stopContentCapture();
    QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, kTimeout);
    QCOMPARE(stops.at(0), QVariantList({true, true}));

    ZkContentInfo song;
    song.text = "/tmp/song.mp3";
    adaptor()->startContentCapture(ZkContentCaptureType(3), song, false);
    QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 2, kTimeout);
    QCOMPARE(starts.at(1), QVariantList({true, false}));
    adaptor()->stopContentCapture();
    QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 2, kTimeout);
    _hangUp();
}

void TestSdkStandInMeeting::devicesAndHotPlug()
{
    // The two zeros are the camera added at 300 ms and the one removed at 600 ms, counted from the
    // start and often long past by now. A change of a microphone or a speaker would show up as
    // another number.
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->deviceChanges, QList<int>({0, 0}), kTimeout);
    // Turns each camera into "id name", followed by its marks, so one comparison covers the order,
    // the names, the selection and the system default.
    auto cameras = [] {
        QStringList names;
        const ZkArray<ZkMediaDevInfo>* list = adaptor()->getDevList(ZkMediaDevCamera);
        for (const ZkMediaDevInfo& device : *list) {
            names << QStringLiteral("%1 %2%3%4")
                         .arg(QString::fromUtf8(device.deviceId), QString::fromUtf8(device.deviceName))
                         .arg(QLatin1String(device.selected ? " selected" : ""),
                              QLatin1String(device.systemDefault ? " default" : ""));
        }
        return names;
    };
    // The default camera went; the system falls back to the first one left.
    QCOMPARE(cameras(), QStringList({"cam2 USB 摄像头 selected default", "cam9 Hot Cam"}));
    adaptor()->chooseDev(ZkMediaDevCamera, "cam9", "", false);
    // Choosing moves the selection only; the system default stays with cam2.
    QCOMPARE(cameras(), QStringList({"cam2 USB 摄像头 default", "cam9 Hot Cam selected"}));
    QCOMPARE(adaptor()->getDevList(ZkMediaDevSpeaker)->size(), 2);
}

void TestSdkStandInMeeting::speakerMuteFollowsTheChoice()
{
    // The system's mute of the speaker in use reaches the adaptor after each choice.
    adaptor()->chooseDev(ZkMediaDevSpeaker, "spk1", "", false);
    QTRY_VERIFY_WITH_TIMEOUT(adaptor()->isAudioDeviceMuted(), kTimeout);
    // The log may already hold such lines, so the test counts them and waits for exactly one more.
    const int unmutedReports = _log().count("rtcsdk: speaker muted=0");
    adaptor()->chooseDev(ZkMediaDevSpeaker, "spk0", "", false);
    // Choosing the unmuted speaker has to clear the state at once. The second check, after the
    // report has been logged, makes sure that the late report does not set it again.
    QVERIFY(!adaptor()->isAudioDeviceMuted());
    QTRY_COMPARE_WITH_TIMEOUT(_log().count("rtcsdk: speaker muted=0"), unmutedReports + 1, kTimeout);
    QVERIFY(!adaptor()->isAudioDeviceMuted());
}

void TestSdkStandInMeeting::otherSourceDevices()
{
    // The list has entries from earlier tests, so the plug-in is recognised by its growth by one.
    const int changes = m_recorder->deviceChanges.size();
    QFile trigger(m_folder.filePath(QStringLiteral("plug-cam5")));
    QVERIFY(trigger.open(QIODevice::WriteOnly));
    // An empty file is enough: the scenario watches for its existence, not for its contents.
    trigger.close();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->deviceChanges.size(), changes + 1, kTimeout);
    // Joins the camera ids and marks the chosen one with a star, so two states can be compared as
    // plain strings.
    auto selected = [] {
        QStringList ids;
        for (const ZkMediaDevInfo& device : *adaptor()->getDevList(ZkMediaDevCamera))
            ids << QString::fromUtf8(device.deviceId) + QLatin1String(device.selected ? "*" : "");
        return ids.join(QLatin1Char(' '));
    };
    QVERIFY(selected().contains(QLatin1String("cam5")));
    const QString before = selected();
    // The camera shared as content leaves the user's own camera as it is.
    adaptor()->chooseDev(ZkMediaDevCamera, "cam5", "second device", false);
    QCOMPARE(selected(), before);
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("rtcsdk: chooseDev second device type=0 id=cam5"), kTimeout);
}

void TestSdkStandInMeeting::statisticsRecord()
{
    _call("91004");
    QCOMPARE(m_recorder->lastCallState(), 0);
    // Each try takes a new copy of the record; content counts as received once the shared stream
    // of meeting 91004 has its channel.
    QTRY_VERIFY_WITH_TIMEOUT(ZkCallStatistics::copyOf(adaptor()->getStatistics()).content.videoReceive.size() == 1, kTimeout);
    const ZkCallStatistics shown = ZkCallStatistics::copyOf(adaptor()->getStatistics());
    QVERIFY(shown.valid);
    QCOMPARE(shown.people.audioReceive.size(), 1);
    QCOMPARE(shown.people.audioReceive.first().name, QStringLiteral("Dan Ma"));
    QCOMPARE(shown.people.videoReceive.size(), 1);
    // The name in a video channel is Base64 of its UTF-8 bytes, while the audio channel above
    // holds it as plain text.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(shown.people.videoReceive.first().name.toUtf8())),
             QStringLiteral("Dan Ma"));
    QCOMPARE(shown.content.videoReceive.first().resolution, QStringLiteral("640x360"));
    QVERIFY(shown.content.videoSend.isEmpty());

    // The user's own content adds a sent content channel while it runs.
    adaptor()->startContentCapture(ZkContentCaptureType(0), ZkContentInfo(), false);
    adaptor()->startContentSharing(ZkDualStreamMode(2), false, false);
    QTRY_VERIFY_WITH_TIMEOUT(ZkCallStatistics::copyOf(adaptor()->getStatistics()).content.videoSend.size() == 1, kTimeout);
    // The capture and the sharing are both ended before the sent channel is expected to vanish.
    adaptor()->stopContentCapture();
    adaptor()->stopContentSharing();
    QTRY_VERIFY_WITH_TIMEOUT(ZkCallStatistics::copyOf(adaptor()->getStatistics()).content.videoSend.isEmpty(), kTimeout);
    _hangUp();
    // The record can still be read after the call, but its people and content parts are empty.
    const ZkCallStatistics after = ZkCallStatistics::copyOf(adaptor()->getStatistics());
    QVERIFY(after.people.isEmpty() && after.content.isEmpty());
}

// Reads the whole file anew on each call, so it fits into a wait. If the file cannot be opened the
// result is empty, which a wait takes as "not there yet".
QByteArray TestSdkStandInMeeting::_log() const
{
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Uses the bottom row as a probe: it has the user's colour without effects, and loses it under a
// virtual background or a filter. Pushed and pulled pictures are checked for the background,
// pulled ones for the filter.
void TestSdkStandInMeeting::localPictureShowsItsEffects()
{
    const QColor own("#1565C0");
    QList<SDKVideoFrameWrapper> pushed;
    // Frames still queued when the test ends go with the receiver, before the list.
    QObject receiver;
    connect(adaptor(), &KorvSdkAdaptor::sigVideoFrameReady, &receiver,
            [&pushed](const QString& sourceId, const SDKVideoFrameWrapper& frame) {
                if (sourceId == QLatin1String("LocalPreviewID"))
                    pushed << frame;
            });
    // Out of a meeting too, the running camera's picture is pushed.
    adaptor()->startCamera();
    QTRY_VERIFY_WITH_TIMEOUT(pushed.size() >= 3, kTimeout);
    QVERIFY(picture(pushed.last()).bottomIs(own));

    Picture frame;
    adaptor()->setVirtualBgMode(ZkVirtualBgMode(1));
    // The log line shows that the library has taken the setting, so the frame pulled next must
    // already have the effect.
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("rtcsdk: setVirtualBgMode mode=1"), kTimeout);
    QVERIFY(pull(QStringLiteral("LocalPreviewID"), false, ZkVideoFormatI420, frame));
    QVERIFY(frame.isComplete());
    QVERIFY(!frame.bottomIs(own));
    // Drops the frames made before the change. Older ones may still be queued, so the test waits
    // for two and looks at the last.
    pushed.clear();
    QTRY_VERIFY_WITH_TIMEOUT(pushed.size() >= 2, kTimeout);
    QVERIFY(!picture(pushed.last()).bottomIs(own));

    adaptor()->setVirtualBgMode(ZkVirtualBgMode(0));
    adaptor()->setVideoFilterEffect(ZkFilterStyle(3), 60);
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("rtcsdk: setVideoFilterEffect style=3 level=60"), kTimeout);
    QVERIFY(pull(QStringLiteral("LocalPreviewID"), false, ZkVideoFormatI420, frame));
    QVERIFY(!frame.bottomIs(own));
    // Style 0 takes the filter away. With the background already off, the user's colour must be
    // back exactly, so neither effect may leave traces.
    adaptor()->setVideoFilterEffect(ZkFilterStyle(0), 0);
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains("rtcsdk: setVideoFilterEffect style=0 level=0"), kTimeout);
    QVERIFY(pull(QStringLiteral("LocalPreviewID"), false, ZkVideoFormatI420, frame));
    QVERIFY(frame.bottomIs(own));
    adaptor()->stopCamera();
}

ZK_TEST_MAIN(TestSdkStandInMeeting)
#include "tst_sdkstandinmeeting.moc"

