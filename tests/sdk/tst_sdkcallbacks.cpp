/*
 * Drives the adaptor through its SDK callback interface and checks what comes out as Qt signals
 * and as log lines. A fake SDK is installed first and init() registers the adaptor's callbacks
 * with it, so the tests that fire callbacks depend on that step having passed. They attach spies
 * or receivers to the one shared adaptor, fire from a foreign or the calling thread and, where
 * delivery may be queued, spin the event loop until the signal arrives. Records are built inside
 * the fired function and die with it, so the values checked afterwards have to be copies.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <memory>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The tests share this one instance, so a connection made in one of them stays active in the next
// unless its receiver is destroyed or it is disconnected.
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Receives on the main thread through an automatic connection, as windows do,
// and notes the thread each call ran on.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Gets one entry per delivered call, so its size is the count to wait for and its entries show
    // where the slots ran.
    QList<QThread*> threads;
    std::vector<ZkVideoStreamInfo> streams;
    ZkRosterInfo roster;
    ZkCallStateInfo callState;

public slots:
    void onStreams(const std::vector<KorvSDK::ZkVideoStreamInfo>& received)
    {
        // The fields are written without a lock because the slots are expected in the thread that
        // reads them. A direct call from the SDK's thread would leave a foreign thread pointer
        // here.
        threads << QThread::currentThread();
        streams = received;
    }
    void onRoster(const KorvSDK::ZkRosterInfo& received)
    {
        threads << QThread::currentThread();
        roster = received;
    }
    void onCallState(const KorvSDK::ZkCallStateInfo& received)
    {
        threads << QThread::currentThread();
        callState = received;
    }
};

ZkString text(const char* value)
{
    return ZkString(value);
}
} // namespace

// QtTest runs initTestCase() before the other slots and then the tests in declaration order. They
// share m_sdk, so a test that reads its log must allow for lines written by earlier ones.
class TestSdkCallbacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calleesSitAtTheirTablePositions();
    void foreignThreadDeliversCopiesOnTheMainThread();
    void arraysArriveAsContainersInOrder();
    void membershipNoticesAreLoggedBeforeTheirSignal();
    void callbackFromTheMainThreadWorksToo();
    void conversions();
    void filteredAnswersEmitNothing();
    void strokesArriveConverted_data();
    void strokesArriveConverted();
    void pushedFramesAreCopiedWithinTheLimit();
    void pushedFramesShareOneCopy();

private:
    // Foreign is the default because that is the harder case: the adaptor is entered from a thread
    // that is not the main one, while spies and receivers live in the test's thread.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback,
               FakeKorvSdk::Thread thread = FakeKorvSdk::Thread::Foreign)
    {
        m_sdk.fire(callback, thread);
    }

    // The adaptor is given this object's address, not a copy, so it must stay alive for as long as
    // the adaptor may call the SDK.
    FakeKorvSdk m_sdk;
};

void TestSdkCallbacks::initTestCase()
{
    // The fake has to be in place before init(), which then talks to it instead of loading a
    // library.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Without a registered callback object there would be nothing to fire into, so the tests after
    // this one rest on it.
    QVERIFY(m_sdk.callbacks());
}

// Guards the binary layout of the callback interface. Probe overrides the callbacks so that they
// store their own slot number; calling a raw table entry then tells which callback really sits
// there.
void TestSdkCallbacks::calleesSitAtTheirTablePositions()
{
    // The library calls slot N through table entry N; with no virtual destructor
    // or other entry in front, the first callback is entry 0.
    struct Probe : IKorvSDKCallbacks
    {
        // Matches no slot, so a call that reaches no override cannot pass for a hit.
        int called = -1;
#define PROBE_CALLBACK(slot, name, params, args)                                                             \
    void name params override                                                                                \
    {                                                                                                        \
        called = slot;                                                                                       \
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
        // Expands to one override for each slot in the list. The bodies ignore their parameters,
        // hence the silenced warning around it.
        KORV_SDK_CALLBACKS(PROBE_CALLBACK)
#pragma GCC diagnostic pop
#undef PROBE_CALLBACK
    } probe;
    using Entry = void (*)(IKorvSDKCallbacks*, bool);
    // Reads the table pointer from the start of the object, where the platform's C++ ABI puts it
    // for a class whose first virtual functions come from this base. The cast to the interface
    // makes sure it is the interface's table.
    void** table = *reinterpret_cast<void***>(static_cast<IKorvSDKCallbacks*>(&probe));
    // Slot 132 takes one bool; call it through the raw table as the library would.
    reinterpret_cast<Entry>(table[132])(&probe, true);
    // One extra entry in front would shift the callbacks by one, so entry 132 would record 131.
    QCOMPARE(probe.called, 132);
    // A second position, far from the first, narrows down where a shift begins: if only 132 is
    // wrong, the list changed somewhere between the two.
    reinterpret_cast<Entry>(table[19])(&probe, true);
    QCOMPARE(probe.called, 19);
}

// Covers nested records: strings and arrays inside them must still be readable after the original
// was freed and the signal has crossed to the main thread.
void TestSdkCallbacks::foreignThreadDeliversCopiesOnTheMainThread()
{
    Receiver receiver;
    connect(adaptor(), &KorvSdkAdaptor::sigConfStateChanged, &receiver, &Receiver::onCallState);
    connect(adaptor(), &KorvSdkAdaptor::sigRosterChanged, &receiver, &Receiver::onRoster);
    QSignalSpy rosterSignals(adaptor(), &KorvSdkAdaptor::sigRosterChanged);

    _fire([](IKorvSDKCallbacks& callbacks) {
        // The SDK's records live only during the call; free them right after.
        auto state = std::make_unique<ZkCallStateInfo>();
        state->callState = 0;
        state->remoteNumber = text("9001");
        state->disconnectReason = text("SIG:402");
        callbacks.onCallStateChanged(*state);
        state.reset();

        auto roster = std::make_unique<ZkRosterInfo>();
        roster->totalNum = 2;
        roster->elements = ZkArray<ZkRosterElement>(2);
        // Only the second element is filled, so finding the text at index 1 later shows that the
        // array was copied past its first entry and in order.
        roster->elements[1].text1 = text("second");
        roster->texts = ZkArray<ZkString>(1);
        roster->texts[0] = text("note");
        callbacks.onRosterChanged(*roster);
        roster.reset();
    });

    // Two callbacks were fired and each slot notes one thread, so size 2 means both have arrived.
    // The macro runs the event loop while it waits, which is what lets queued calls through.
    QTRY_COMPARE(receiver.threads.size(), 2);
    for (QThread* thread : qAsConst(receiver.threads))
        QCOMPARE(thread, QThread::currentThread());
    QCOMPARE(receiver.callState.callState, 0);
    QCOMPARE(QByteArray(receiver.callState.remoteNumber.c_str()), QByteArray("9001"));
    QCOMPARE(QByteArray(receiver.callState.disconnectReason.c_str()), QByteArray("SIG:402"));
    QCOMPARE(receiver.roster.totalNum, 2);
    QCOMPARE(receiver.roster.elements.size(), 2);
    QCOMPARE(QByteArray(receiver.roster.elements[1].text1.c_str()), QByteArray("second"));
    QCOMPARE(QByteArray(receiver.roster.texts[0].c_str()), QByteArray("note"));
    // The spy (a queued copy too) holds its own record.
    QCOMPARE(rosterSignals.count(), 1);
    const ZkRosterInfo spied = rosterSignals.at(0).at(0).value<ZkRosterInfo>();
    QCOMPARE(QByteArray(spied.elements[1].text1.c_str()), QByteArray("second"));
}

// The SDK's own array type is turned into standard or Qt containers on the way. The test checks
// length and order for three signals, which do not agree on the container type.
void TestSdkCallbacks::arraysArriveAsContainersInOrder()
{
    Receiver receiver;
    connect(adaptor(), &KorvSdkAdaptor::sigStreamChanged, &receiver, &Receiver::onStreams);
    QSignalSpy speakers(adaptor(), &KorvSdkAdaptor::sigSpeakerChanged);
    QSignalSpy notices(adaptor(), &KorvSdkAdaptor::sigInOutReminder);

    _fire([](IKorvSDKCallbacks& callbacks) {
        auto streams = std::make_unique<ZkArray<ZkVideoStreamInfo>>(3);
        // Every stream carries its index as text, \"0\" to \"2\", so a swapped or repeated element
        // shows up when the last one is compared.
        for (int i = 0; i < 3; ++i)
            (*streams)[i].dataSourceId = ZkString(QByteArray::number(i).constData());
        callbacks.onVideoStreamChanged(*streams);
        streams.reset();

        ZkArray<ZkSpeakersInfoPut> speaking(2);
        speaking[0].text1 = ZkString("a");
        speaking[1].text1 = ZkString("b");
        callbacks.onSpeakersChanged(speaking);

        ZkArray<ZkInOutInfo> inOut(1);
        inOut[0].text1 = ZkString("joined");
        callbacks.onConfInOutNotification(inOut);
    });

    QTRY_COMPARE(receiver.streams.size(), size_t(3));
    QCOMPARE(QByteArray(receiver.streams[2].dataSourceId.c_str()), QByteArray("2"));
    QTRY_COMPARE(speakers.count(), 1);
    // The type asked for must be exactly the one the signal carries: QVariant::value() yields a
    // default-constructed, here empty, container on a mismatch. Speakers travel in a QVector,
    // while the in/out notices below use a std::vector.
    const auto speakerList = speakers.at(0).at(0).value<QVector<ZkSpeakersInfoPut>>();
    QCOMPARE(speakerList.size(), 2);
    QCOMPARE(QByteArray(speakerList.at(1).text1.c_str()), QByteArray("b"));
    QTRY_COMPARE(notices.count(), 1);
    const auto noticeList = notices.at(0).at(0).value<std::vector<ZkInOutInfo>>();
    QCOMPARE(QByteArray(noticeList.at(0).text1.c_str()), QByteArray("joined"));
}

void TestSdkCallbacks::membershipNoticesAreLoggedBeforeTheirSignal()
{
    QSignalSpy streams(adaptor(), &KorvSdkAdaptor::sigStreamChanged);
    QSignalSpy callMode(adaptor(), &KorvSdkAdaptor::sigNeedChangeCallMode);
    QSignalSpy management(adaptor(), &KorvSdkAdaptor::sigConfMgmtChanged);
    // Request 138 is where the fake files the adaptor's log lines, with the text as first
    // argument. Remembering the count here lets the comparison below skip everything logged
    // earlier.
    const int linesBefore = m_sdk.requests(138).size();

    _fire([](IKorvSDKCallbacks& callbacks) {
        // An empty list still tells the tiles that every stream is gone.
        callbacks.onVideoStreamChanged(ZkArray<ZkVideoStreamInfo>());
        ZkRosterInfo roster;
        roster.totalNum = 12;
        roster.rosterType = 3;
        callbacks.onRosterChanged(roster);
        ZkConfInfo conference;
        conference.totalPeople = 5;
        conference.chairman = text("主持人@x");
        callbacks.onConfInfoChanged(conference);
        ZkConfMgmtInfo managed;
        // The log line is expected to show chairmanUri; a different value in text1 makes a mix-up
        // of the two fields visible.
        managed.text1 = text("first");
        managed.chairmanUri = text("chair@x");
        callbacks.onConfMgmtChanged(managed);
        callbacks.onConfCallModeChanged(1, ZkCallMode(2), "network");
        // No reason is an empty one, not the end of the process.
        callbacks.onConfCallModeChanged(0, ZkCallMode(1), nullptr);
        callbacks.onMeetingLocked("9001", true);
        callbacks.onMeetingLocked("9001", false);
    });

    QTRY_COMPARE(streams.count(), 1);
    QVERIFY(streams.at(0).at(0).value<std::vector<ZkVideoStreamInfo>>().empty());
    QTRY_COMPARE(callMode.count(), 2);
    // Second emission, third argument: the null reason must arrive as an empty std::string, since
    // building one directly from a null pointer is undefined.
    QCOMPARE(callMode.at(1).at(2).value<std::string>(), std::string());
    QTRY_COMPARE(management.count(), 1);
    QByteArrayList lines;
    const QList<FakeKorvSdk::Request> logged = m_sdk.requests(138);
    for (int i = linesBefore; i < logged.size(); ++i)
        lines << logged.at(i).arguments.first().toByteArray();
    // Eight callbacks leave seven lines, in firing order: the empty stream list writes none. The
    // lock state is printed as a number, so true becomes 1 and false 0.
    QCOMPARE(lines, QByteArrayList({"onRosterChanged, totalNum : 12, rosterType : 3",
                                    QStringLiteral("onConfInfoChanged, pcount : 5, chairman : 主持人@x").toUtf8(),
                                    "onConfMgmtChanged, chairman : chair@x",
                                    "[Qt][needChangeCallMode] => callIndex=1, callMode=2, reason=network",
                                    "[Qt][needChangeCallMode] => callIndex=0, callMode=1, reason=",
                                    "meeting id:9001, locked status:1", "meeting id:9001, locked status:0"}));
}

void TestSdkCallbacks::callbackFromTheMainThreadWorksToo()
{
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallError(7); }, FakeKorvSdk::Thread::Calling);
    // A plain QCOMPARE, not QTRY_COMPARE: the event loop does not run in between, so a callback
    // from the main thread must have emitted its signal before _fire() returns. An adaptor that
    // always queued would give 0 here.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 7);
}

// Fires a batch of callbacks whose signals differ in shape from the SDK's arguments, then checks
// each signal for its converted values.
void TestSdkCallbacks::conversions()
{
    QSignalSpy invited(adaptor(), &KorvSdkAdaptor::sigCallInvited);
    QSignalSpy canceled(adaptor(), &KorvSdkAdaptor::sigInvitedCanceled);
    QSignalSpy password(adaptor(), &KorvSdkAdaptor::sigPasswordChange);
    QSignalSpy property(adaptor(), &KorvSdkAdaptor::sigConfPropertyChanged);
    QSignalSpy contentLive(adaptor(), &KorvSdkAdaptor::sigEnableContentLive);
    QSignalSpy meetingInvite(adaptor(), &KorvSdkAdaptor::sigInvitedToMeeting);
    QSignalSpy notification(adaptor(), &KorvSdkAdaptor::sigReceiveNotificationMsg);
    QSignalSpy callMode(adaptor(), &KorvSdkAdaptor::sigNeedChangeCallMode);
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::initResult);
    QSignalSpy verify(adaptor(), &KorvSdkAdaptor::sigVerifyCodeResult);

    _fire([](IKorvSDKCallbacks& callbacks) {
        // False as first argument means the invitation is gone: it must come out as
        // sigInvitedCanceled and not as sigCallInvited.
        callbacks.onCallInvited(false, ZkCallInfo());
        callbacks.onChangePasswordResult(ZkBaseResult());
        ZkBaseResult refused;
        refused.resultCode = 20417;
        callbacks.onChangePasswordResult(refused);
        ZkConfProperty live;
        live.contentLive = true;
        callbacks.onConfPropertyChanged(live);
        callbacks.onMeetingInvited("会议 1", nullptr);
        callbacks.onReceiveNotificationMsg("{\"a\":1}");
        callbacks.onConfCallModeChanged(2, ZkCallMode(1), "bandwidth");
        callbacks.onError(ZkError(12));
        ZkBaseResult sent;
        sent.resultCode = 3;
        sent.message = ZkString("已发送");
        callbacks.onSendVerifyCodeShortMessageResult(sent);
    });

    // The verify code result is fired last, so once it has arrived the earlier signals are in as
    // well and can be compared without waiting.
    QTRY_COMPARE(verify.count(), 1);
    QCOMPARE(invited.count(), 0);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(password.count(), 2);
    // The result code becomes a success flag plus the code as text: 0 gives true and \"0\", 20417
    // gives false and \"20417\". The verify code result further down keeps its code as an int
    // instead.
    QCOMPARE(password.at(0), QVariantList({true, QStringLiteral("0")}));
    QCOMPARE(password.at(1), QVariantList({false, QStringLiteral("20417")}));
    QCOMPARE(property.count(), 1);
    // One property callback feeds two signals: the general sigConfPropertyChanged and this one,
    // which carries only the contentLive flag.
    QCOMPARE(contentLive.count(), 1);
    QCOMPARE(contentLive.at(0).at(0).toBool(), true);
    QCOMPARE(meetingInvite.at(0), QVariantList({QStringLiteral("会议 1"), QString()}));
    QCOMPARE(notification.at(0).at(0).toString(), QStringLiteral("{\"a\":1}"));
    QCOMPARE(callMode.at(0).at(2).value<std::string>(), std::string("bandwidth"));
    // An SDK error comes out through initResult, the signal this spy is attached to, and not
    // through sigCallError. It also leaves the log line searched for below.
    QCOMPARE(errors.at(0).at(0).toInt(), 12);
    QCOMPARE(verify.at(0), QVariantList({3, QStringLiteral("已发送")}));
    const QList<FakeKorvSdk::Request> lines = m_sdk.requests(138);
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const FakeKorvSdk::Request& line) {
        return line.arguments.first().toByteArray() == "onSDKError : 12";
    }));
}

void TestSdkCallbacks::filteredAnswersEmitNothing()
{
    QSignalSpy routes(adaptor(), &KorvSdkAdaptor::sigGetRouteListResult);
    QSignalSpy words(adaptor(), &KorvSdkAdaptor::sigSensitiveWords);
    QSignalSpy vod(adaptor(), &KorvSdkAdaptor::sigNearExpiredVodNotice);
    QSignalSpy translate(adaptor(), &KorvSdkAdaptor::sigOnMeetingTranslateChanged);
    QSignalSpy room(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    // A signal that must not come cannot be waited for. This one is fired last as a marker: when
    // it is in, anything the earlier callbacks had emitted would be in too.
    QSignalSpy marker(adaptor(), &KorvSdkAdaptor::sigCallError);

    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onGetRouteListResult(ZkRouteListResult());
        callbacks.onGetSensitiveWordsResult(ZkSensitiveWordsInfo());
        ZkSensitiveWordsInfo failed;
        failed.resultCode = 1;
        // Gives the failed answer one entry, so that an empty list cannot be what holds it back;
        // the result code 1 has to be.
        failed.words = ZkArray<ZkString>(1);
        callbacks.onGetSensitiveWordsResult(failed);
        ZkNearExpiredVodNoticeInfo quiet;
        callbacks.onNearExpiredVodNoticeInfo(quiet);
        // This edition does not sign on through the customer's own login.
        callbacks.onMeetingTranslateChanged(true, true);
        ZkCloudMeetingRoomResult refused;
        refused.resultCode = 5;
        callbacks.onMeetingRoomConfigResult(refused);
        // Slots with the empty default do nothing at all.
        callbacks.onUserConfigResponse(ZkDeviceConfigResult());
        callbacks.onMicDataByAEReady(nullptr, 0, 0, 0, 0, 0);
        callbacks.onCanUseVideoFilters(true);
        callbacks.onExDevicesChanged();
        callbacks.onCallError(1);
    });

    QTRY_COMPARE(marker.count(), 1);
    QCOMPARE(routes.count(), 0);
    QCOMPARE(words.count(), 0);
    QCOMPARE(vod.count(), 0);
    QCOMPARE(translate.count(), 0);
    QCOMPARE(room.count(), 0);
}

// The rows fit a search for \"#0\" anywhere in the colour: \"#00000000\" and \"#a#0b\" contain it
// and give type 3, while \"#ff0000ff\" has zeros but none right after a '#', and gives 2.
void TestSdkCallbacks::strokesArriveConverted_data()
{
    QTest::addColumn<QByteArray>("colour");
    QTest::addColumn<int>("kind");

    QTest::newRow("drawn") << QByteArray("#ff0000ff") << 2;
    QTest::newRow("eraser") << QByteArray("#00000000") << 3;
    QTest::newRow("#0 inside") << QByteArray("#a#0b") << 3;
    QTest::newRow("upper case is no eraser") << QByteArray("#FF") << 2;
}

void TestSdkCallbacks::strokesArriveConverted()
{
    QFETCH(QByteArray, colour);
    QFETCH(int, kind);
    QSignalSpy whiteboard(adaptor(), &KorvSdkAdaptor::sigWhiteboardReceiveLine);
    QSignalSpy annotation(adaptor(), &KorvSdkAdaptor::sigAnnotationReceiveLine);

    _fire([&colour](IKorvSDKCallbacks& callbacks) {
        // Points are handed over as a bare pointer with a count and live on this stack frame, so
        // they must be copied into the line before the function ends.
        ZkPoint points[2] = {{10, 20}, {999, 1000}};
        IZkPaintLineParam line;
        line.tag = 4;
        line.width = 25;
        line.colour = ZkString(colour.constData());
        line.lineId = ZkString("id-1");
        line.sourceId = ZkString("content-1");
        line.points = points;
        line.pointCount = 2;
        line.isEnd = true;
        callbacks.onWhiteboardReceiveLine(line);
        callbacks.onAnnotationReceiveLine(line);
    });

    // The annotation is fired after the whiteboard line, so waiting for it covers both. Only the
    // whiteboard line is compared field by field below.
    QTRY_COMPARE(annotation.count(), 1);
    QCOMPARE(whiteboard.count(), 1);
    const ZkUI::UILine line = whiteboard.at(0).at(0).value<ZkUI::UILine>();
    QCOMPARE(line.tag, 4);
    QCOMPARE(line.width, 25);
    QCOMPARE(line.color, QString::fromUtf8(colour));
    QCOMPARE(line.lineId, QStringLiteral("id-1"));
    QCOMPARE(line.sourceId, QStringLiteral("content-1"));
    QCOMPARE(line.type, kind);
    QVERIFY(line.isEnd);
    QCOMPARE(line.points, QVector<QPoint>({QPoint(10, 20), QPoint(999, 1000)}));
}

void TestSdkCallbacks::pushedFramesAreCopiedWithinTheLimit()
{
    QList<SDKVideoFrameWrapper> frames;
    QStringList sources;
    // An automatic connection, as every receiver makes it: queued from the SDK's thread.
    connect(adaptor(), &KorvSdkAdaptor::sigVideoFrameReady, this,
            [&](const QString& source, const SDKVideoFrameWrapper& frame) {
                sources << source;
                frames << frame;
            });
    QByteArray sent;
    // Sends one frame per listed size, all from a single foreign call, so their order of arrival
    // is the order of the list.
    const auto push = [this, &sent](const QList<int64_t>& sizes) {
        _fire([&sent, sizes](IKorvSDKCallbacks& callbacks) {
            for (int64_t size : sizes) {
                // A size of 0 still gets a one-byte buffer, so the empty frame has a valid data
                // pointer and only its size says that it is empty.
                QByteArray pixels(int(size > 0 ? size : 1), Qt::Uninitialized);
                // Multiples of 7 alone would repeat every 256 bytes; adding i / 251 breaks that.
                // Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 as a char, so data displaced
                // by 256 bytes does not compare equal.
                for (int i = 0; i < pixels.size(); ++i)
                    pixels[i] = char(i * 7 + i / 251);
                ZkVideoFrame frame;
                frame.data = reinterpret_cast<unsigned char*>(pixels.data());
                frame.size = size;
                frame.width = 1920;
                frame.height = 1152;
                frame.aspectNum = 16;
                frame.aspectDen = 9;
                frame.rotation = 3;
                frame.mirror = true;
                callbacks.onVideoFrameReady("LocalPreviewID", frame);
                if (size == SDKVideoFrameWrapper::kMaxFrameBytes)
                    sent = pixels;
                // The SDK reuses its buffer as soon as the callback returns.
                pixels.fill('\0');
            }
        });
    };
    push({SDKVideoFrameWrapper::kMaxFrameBytes});
    QTRY_COMPARE(frames.size(), 1);
    const SDKVideoFrameWrapper full = frames.at(0);
    QCOMPARE(sources.at(0), QStringLiteral("LocalPreviewID"));
    QCOMPARE(full.size, SDKVideoFrameWrapper::kMaxFrameBytes);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(full.data.get()), int(full.size)), sent);
    QCOMPARE(full.width, 1920);
    QCOMPARE(full.height, 1152);
    QCOMPARE(full.aspectNum, 16);
    QCOMPARE(full.aspectDen, 9);
    QCOMPARE(full.rotation, 3);
    QVERIFY(full.mirror);
    // One byte over the limit is dropped, not cut down; the empty frame after it arrives.
    push({SDKVideoFrameWrapper::kMaxFrameBytes + 1, int64_t(0)});
    // Had the oversized frame been delivered, it would have come first and taken index 1. Size 0
    // at that index therefore shows it was dropped.
    QTRY_COMPARE(frames.size(), 2);
    QCOMPARE(frames.at(1).size, int64_t(0));
    // The lambda refers to local lists, while its context object, this, outlives the function.
    // Left connected, the next test's frame would be written into dead variables.
    disconnect(adaptor(), &KorvSdkAdaptor::sigVideoFrameReady, this, nullptr);
}

void TestSdkCallbacks::pushedFramesShareOneCopy()
{
    QList<SDKVideoFrameWrapper> first;
    QList<SDKVideoFrameWrapper> second;
    // Frames still queued when the test ends go with the receiver, before the lists.
    QObject receiver;
    // Two separate connections, so the frame is passed on twice and each list ends up with its own
    // wrapper object.
    connect(adaptor(), &KorvSdkAdaptor::sigVideoFrameReady, &receiver,
            [&first](const QString&, const SDKVideoFrameWrapper& frame) { first << frame; });
    connect(adaptor(), &KorvSdkAdaptor::sigVideoFrameReady, &receiver,
            [&second](const QString&, const SDKVideoFrameWrapper& frame) { second << frame; });
    _fire([](IKorvSDKCallbacks& callbacks) {
        unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
        ZkVideoFrame frame;
        frame.data = pixels;
        frame.size = sizeof(pixels);
        callbacks.onVideoFrameReady("remote", frame);
    });
    QTRY_COMPARE(second.size(), 1);
    QTRY_COMPARE(first.size(), 1);
    // Both receivers of the frame share one copy, freed when the last drops it.
    QCOMPARE(first.first().data.get(), second.first().data.get());
    // A weak pointer watches the buffer without keeping it alive. After the first list is cleared
    // the second still holds it; after the second is cleared it must be gone, which also shows
    // that no other owner, such as the adaptor, kept a reference.
    QWeakPointer<unsigned char> buffer = first.first().data;
    first.clear();
    QVERIFY(!buffer.isNull());
    second.clear();
    QVERIFY(buffer.isNull());
}

ZK_TEST_MAIN(TestSdkCallbacks)
#include "tst_sdkcallbacks.moc"
