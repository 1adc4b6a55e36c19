/*
 * Runs a real meeting window against a fake SDK and checks what the window shows and which
 * requests it sends. Call states are emitted straight from the SDK adaptor's signal, and the fake
 * files the resulting requests by slot number, where the tests read them back. The fake, the
 * adaptor and the cache outlive a single test, so requests are cleared before each one and the
 * window is deleted after it. Two of the tests need no window: they check the reminder's decisions
 * and the page arithmetic directly.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingLayoutRequest.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/WaitingRoomReminder.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"

#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys for the fake's request log: requests(slot) returns what was recorded under that number.
constexpr int kStartCameraSlot = 66;
constexpr int kStopCameraSlot = 67;
constexpr int kChangeCallModeSlot = 128;
constexpr int kSetVideoMuteSlot = 129;
constexpr int kSetMicMuteSlot = 130;

// A report with callState 0, the state these tests use for a connected call. The same call details
// go into each report, so a held and an admitted one differ only in inWaitingRoom.
ZkCallStateInfo connectedState(bool holdReport, bool held)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString("90008");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Waiting room demo");
    info.text9 = ZkString("meeting-8");
    info.hasHoldState = holdReport;
    info.inWaitingRoom = held;
    info.onHoldText = ZkString("请稍候");
    return info;
}
} // namespace

// The waiting room in the meeting window: the page, the call mode, and the
// camera and microphone chosen there on admission; and the page rules of the
// layout that the waiting room and the extra windows read.
class TestMeetingWaitingRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heldThenAdmitted_data();
    void heldThenAdmitted();
    void admissionBeforeTheDeferredStepKeepsTheTiles();
    void contentOnlyCallModeLeavesTheMediaAlone();
    void waitingReminder();
    void pageCount_data();
    void pageCount();
    void noFullscreenTileOutsideTheLockedMode();
    void streamListSetsTheMode_data();
    void streamListSetsTheMode();

private:
    MeetingWindow* _held(KorvSDK::ZkCallMode mode = ZkCallMode(0));
    void _state(const ZkCallStateInfo& info);
    QList<bool> _flags(int slot) const;

    // Shared by all tests of this object; the adaptor keeps being used with it, so it has to live
    // as long as the tests run.
    FakeKorvSdk m_sdk;
    // Does not own the window. It turns null when the window is destroyed, so cleanup() also works
    // after tests that made none.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingWaitingRoom::initTestCase()
{
    KorvSdkMetaTypes::registerAll();
    // The fake goes in before init(), so that the adaptor is already set up on it when init()
    // runs.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkCache::instance()->initWithUserId(4545);
}

void TestMeetingWaitingRoom::init()
{
    // Runs before each data row too, so a row never counts requests left by the one before.
    m_sdk.clearRequests();
}

void TestMeetingWaitingRoom::cleanup()
{
    delete m_window;
}

void TestMeetingWaitingRoom::_state(const ZkCallStateInfo& info)
{
    // Skips the SDK and raises the adaptor's signal itself. Callers check the window right after
    // this returns, so they rely on the state being handled within the emit.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(info);
}

QList<bool> TestMeetingWaitingRoom::_flags(int slot) const
{
    // Collects the first argument of each request in the order sent, so first() is the earliest
    // one. A request without arguments would read as false.
    QList<bool> flags;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(slot))
        flags.append(request.arguments.value(0).toBool());
    return flags;
}

// Brings a new window into the waiting room: call, connecting, then connected and held. The window
// stays in m_window for cleanup() to delete, so the caller must not delete the returned pointer.
MeetingWindow* TestMeetingWaitingRoom::_held(KorvSDK::ZkCallMode mode)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90008"), QStringLiteral("Ann"), QString(), false, true, QString(), QString(),
                       mode);
    ZkCallStateInfo connecting;
    connecting.callState = 2;
    _state(connecting);
    // Drops what the call and the connecting state asked for, so the log starts with the requests
    // caused by being held.
    m_sdk.clearRequests();
    _state(connectedState(true, true));
    return m_window;
}

void TestMeetingWaitingRoom::heldThenAdmitted_data()
{
    QTest::addColumn<bool>("videoMute");
    QTest::addColumn<bool>("audioMute");
    QTest::newRow("camera and microphone on") << false << false;
    QTest::newRow("both off") << true << true;
    QTest::newRow("camera only") << false << true;
}

void TestMeetingWaitingRoom::heldThenAdmitted()
{
    QFETCH(bool, videoMute);
    QFETCH(bool, audioMute);
    MeetingWindow* window = _held();
    QVERIFY(window->isOnHold());
    // A child widget is not visible while its window is hidden, so the page is compared with the
    // window instead of with true.
    QCOMPARE(window->stateWidget()->isVisible(), window->isVisible());
    // The page covers the window below the title bar.
    QWidget* titlebar = window->findChild<QWidget*>(QStringLiteral("titlebar"));
    QVERIFY(titlebar);
    // QRect built from two points includes the second one, hence the minus ones: a 960 by 628
    // window with a 40 high title bar gives (0,40) to (959,627), which is 960 by 588.
    const QRect page(window->stateWidget()->mapTo(window, QPoint(0, 0)), window->stateWidget()->size());
    QCOMPARE(page, QRect(QPoint(0, titlebar->height()), QPoint(window->width() - 1, window->height() - 1)));
    QCOMPARE(m_sdk.requests(kChangeCallModeSlot).size(), 1);
    // The call was made with mode 0, yet being held asks for mode 7; admission below asks for 0
    // again.
    QCOMPARE(m_sdk.requests(kChangeCallModeSlot).first().arguments.value(1).toInt(), 7);
    // The SDK holds the media: camera stopped, video muted.
    QCOMPARE(_flags(kSetVideoMuteSlot).first(), true);
    // The caption names what a click would do, so "open camera" means that the camera is off.
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera), QStringLiteral("打开摄像头"));
    // The layout is cleared in a later event loop turn, so this has to wait instead of comparing
    // at once.
    QTRY_COMPARE(window->meetingLayout()->currentLayoutMode(), MeetingLayout::kInitialLayoutMode);
    QTRY_VERIFY(!window->notifyWidget()->isVisible());

    // The choices made on the waiting-room page.
    ZkCache::instance()->set(videoMute, ZkCacheKey::videoMuteForWaitingRoom());
    ZkCache::instance()->set(audioMute, ZkCacheKey::audioMuteForWaitingRoom());
    // Read before admission, because it decides below whether a microphone request must appear.
    const bool micMutedBefore = KorvSdkAdaptor::getInstance()->isMicMuted();
    m_sdk.clearRequests();
    _state(connectedState(true, false));
    QVERIFY(!window->isOnHold());
    QVERIFY(window->stateWidget()->isHidden());
    QCOMPARE(m_sdk.requests(kChangeCallModeSlot).first().arguments.value(1).toInt(), 0);
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera),
             videoMute ? QStringLiteral("打开摄像头") : QStringLiteral("关闭摄像头"));
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic), audioMute ? QStringLiteral("取消静音") : QStringLiteral("静音"));
    // A camera start is requested exactly when the choice was not to mute video.
    QCOMPARE(m_sdk.requests(kStartCameraSlot).isEmpty(), videoMute);
    QCOMPARE(_flags(kSetVideoMuteSlot).first(), videoMute);
    // The SDK's microphone ends as the button reads; a choice it already has
    // asks nothing first.
    QCOMPARE(KorvSdkAdaptor::getInstance()->isMicMuted(), audioMute);
    if (micMutedBefore == audioMute)
        QVERIFY(_flags(kSetMicMuteSlot).isEmpty() || _flags(kSetMicMuteSlot).first() == audioMute);
    else
        QCOMPARE(_flags(kSetMicMuteSlot).first(), audioMute);
}

// Both states arrive without an event loop turn between them, so the clearing queued by the first
// runs only after admission. It must then leave the layout alone.
void TestMeetingWaitingRoom::admissionBeforeTheDeferredStepKeepsTheTiles()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90008"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    ZkCallStateInfo connecting;
    connecting.callState = 2;
    _state(connecting);
    // Held and admitted before the event loop runs the held step's clearing.
    _state(connectedState(true, true));
    _state(connectedState(true, false));
    QVERIFY(!m_window->isOnHold());
    // Gives the queued step time to run; without the wait the check below would pass before it had
    // its chance.
    QTest::qWait(50);
    QVERIFY(m_window->meetingLayout()->currentLayoutMode() != MeetingLayout::kInitialLayoutMode);
}

// With call mode 6 being held stops no camera, and admission starts none. Admission also asks for
// mode 6 again, not for 0 as in an ordinary call.
void TestMeetingWaitingRoom::contentOnlyCallModeLeavesTheMediaAlone()
{
    _held(ZkCallMode(6));
    QVERIFY(m_sdk.requests(kStopCameraSlot).isEmpty());
    QVERIFY(_flags(kSetVideoMuteSlot).count(true) <= 1);
    m_sdk.clearRequests();
    _state(connectedState(true, false));
    QVERIFY(m_sdk.requests(kStartCameraSlot).isEmpty());
    QCOMPARE(m_sdk.requests(kChangeCallModeSlot).first().arguments.value(1).toInt(), 6);
}

void TestMeetingWaitingRoom::waitingReminder()
{
    using R = WaitingRoomReminder;
    // The reminder remembers the last count, so the steps below build on each other and their
    // order matters: 3 shows, 3 again does nothing, 2 updates, 4 shows.
    R reminder;
    R::Inputs host;
    host.hostOrOwner = true;
    // Works on a copy of the host inputs, so a flag changed for one step does not leak into the
    // next.
    const auto with = [&host](int count, bool exists) {
        R::Inputs inputs = host;
        inputs.count = count;
        inputs.bubbleExists = exists;
        return inputs;
    };
    QCOMPARE(reminder.onCount(with(3, false)), R::ShowForAWhile);
    QCOMPARE(reminder.onCount(with(3, true)), R::Nothing);
    // Fewer: a hidden bubble is only updated, so it stays hidden.
    QCOMPARE(reminder.onCount(with(2, true)), R::Update);
    QCOMPARE(reminder.count(), 2);
    // More again: shown, and the hide timer starts again.
    QCOMPARE(reminder.onCount(with(4, true)), R::ShowForAWhile);
    // A participant who is no host hears nothing; nor a host who waits himself.
    R::Inputs guest = with(5, true);
    guest.hostOrOwner = false;
    QCOMPARE(reminder.onCount(guest), R::Nothing);
    R::Inputs held = with(5, true);
    held.onHold = true;
    QCOMPARE(reminder.onCount(held), R::Hide);
    // Being held also forgets the count.
    QCOMPARE(reminder.count(), 0);
    R::Inputs console = with(5, true);
    console.consoleVisible = true;
    QCOMPARE(reminder.onCount(console), R::Nothing);
    QCOMPARE(reminder.onCount(with(0, true)), R::Hide);
    // After "never remind me" nothing comes back in this window's life.
    reminder.setNeverPrompt();
    QCOMPARE(reminder.onCount(with(9, true)), R::Nothing);
    // An empty waiting room still hides the bubble after the opt-out.
    QCOMPARE(reminder.onCount(with(0, true)), R::Hide);
}

void TestMeetingWaitingRoom::pageCount_data()
{
    QTest::addColumn<int>("participants");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("capLifted");
    QTest::addColumn<int>("pages");
    // Full pages rounded up, plus one for the first view: 40 / 16 gives 3, so 4 pages. One
    // participant alone has just 1. The cap turns 200 into 112, which is 7 + 1; without it 200 /
    // 16 rounds up to 13, so 14.
    QTest::newRow("40 on 16 a page") << 40 << 16 << false << 4;
    QTest::newRow("32, exact") << 32 << 16 << false << 3;
    QTest::newRow("2") << 2 << 16 << false << 2;
    QTest::newRow("1") << 1 << 16 << false << 1;
    QTest::newRow("200 count as 112") << 200 << 16 << false << 8;
    QTest::newRow("200 with the cap lifted") << 200 << 16 << true << 14;
    // No cell count makes no full page: the first view and one more.
    QTest::newRow("no cells a page") << 40 << 0 << false << 2;
}

void TestMeetingWaitingRoom::pageCount()
{
    QFETCH(int, participants);
    QFETCH(int, cells);
    QFETCH(bool, capLifted);
    QFETCH(int, pages);
    QCOMPARE(MeetingLayoutRequest::pageCount(participants, cells, capLifted), pages);
}

void TestMeetingWaitingRoom::noFullscreenTileOutsideTheLockedMode()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    QVERIFY(m_window->meetingLayout()->currentLayoutMode() != MeetingLayout::kLockedLayoutMode);
    QCOMPARE(m_window->getFullscreenVideoCell(), nullptr);
    QVERIFY(!m_window->_hasFullscreenVideoCell());
    // One screen here: the extra windows stay off and requests are the window's own.
    QVERIFY(m_window->concerns().dualHandler()->disable());
}

void TestMeetingWaitingRoom::streamListSetsTheMode_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<bool>("ownStream");
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<int>("unlocks");
    QTest::addColumn<int>("tiles");
    QTest::newRow("a page answer releases the locked tile") << false << 8 << true << 12 << 1 << 1 << 1;
    QTest::newRow("still locked") << false << 8 << true << 8 << 8 << 0 << 1;
    QTest::newRow("speaker view") << false << 0 << true << 2 << 2 << 0 << 1;
    QTest::newRow("only an extra window's streams") << false << 1 << false << 11 << 1 << 0 << 0;
    QTest::newRow("on hold any mode is the initial one") << true << 14 << true << 2 << 14 << 0 << 1;
}

void TestMeetingWaitingRoom::streamListSetsTheMode()
{
    QFETCH(bool, held);
    QFETCH(int, modeBefore);
    QFETCH(bool, ownStream);
    QFETCH(int, windowMode);
    QFETCH(int, modeAfter);
    QFETCH(int, unlocks);
    QFETCH(int, tiles);
    if (held)
        _held();
    else
        m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    QCOMPARE(m_window->isOnHold(), held);
    m_window->meetingLayout()->setLayoutMode(modeBefore);
    // A page other than 1, so that the return to page 1 on hold can be seen at the end.
    m_window->concerns().setLayoutPage(3);
    // Attached after the mode is set, so it counts only unlocks caused by the stream list.
    QSignalSpy unlocked(m_window.data(), &MeetingWindow::sigUnlockCell);

    ZkVideoStreamInfo stream;
    stream.callUri = ZkString("301@t");
    stream.dataSourceId = ZkString("301@t");
    stream.videoState = 5;
    // The stream borrows the id of an existing remote cell, so the render manager must have at
    // least one.
    stream.renderId = ZkRenderManager::instance()->remoteCells().at(0)->videoRenderId();
    // The window id travels as decimal text. A stream with another id, here 4242, belongs to a
    // different window and adds no tile. The bytes are kept in a local so that constData() stays
    // valid while the string is built.
    const QByteArray own = QByteArray::number(static_cast<qulonglong>(m_window->winId()));
    stream.windowId = ZkString(ownStream ? own.constData() : "4242");
    stream.windowLayoutMode = windowMode;
    stream.layoutWidth = 1;
    stream.layoutHeight = 1;
    m_window->onStreamChanged({stream});

    QCOMPARE(m_window->meetingLayout()->currentLayoutMode(), modeAfter);
    QCOMPARE(unlocked.count(), unlocks);
    QCOMPARE(m_window->meetingLayout()->count(), tiles);
    if (held)
        QCOMPARE(m_window->concerns().layoutPage(), 1);
}

ZK_TEST_MAIN(TestMeetingWaitingRoom)
#include "tst_meetingwaitingroom.moc"
