/*
 * Drives a meeting window through a screen share on a fake SDK and checks that the sharing
 * toolbar, the floating window, the source chooser and the window's own bottom bar agree with one
 * another. Most tests start from _sharingScreen(), which makes the call, reports it through
 * adaptor signals and picks the primary screen in the chooser. Later events enter as adaptor
 * signals, as widget clicks or reports, or as SDK callbacks. Results are read from the widgets and
 * from the requests recorded by m_sdk, which is cleared just before a step whose requests are
 * counted. The adaptor singleton and the fake serve the whole run, while the window lives for one
 * test.
 */
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/ZkToolBarController.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareSource.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ShareToolbarInfoWidget.h"
#include "share/MenuButton.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "web/CompereWindow.h"
#include "app/ZkStatisticsManager.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;

namespace {
// Reports on room 90001, the number the tests dial with makeCall(), so the state matches the
// running call. Only state 0 fills text9; the state 2 sent before it leaves that field at its
// default.
ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// A host's order about the microphone, given both as a flag and as a state text. The chairman
// named here is not the account signed in by initTestCase(), so the order comes from somebody
// else.
ZkConfMgmtInfo micOrder(bool disableMute, const char* muteMic)
{
    ZkConfMgmtInfo info;
    info.chairmanUri = ZkString("200001@mivolane.test");
    info.mutingDisabled = disableMute;
    info.micMuteState = ZkString(muteMic);
    return info;
}

// Counts exact name matches over the whole record, so the result covers everything since the last
// clearRequests(). A caller interested in one click clears first, or the requests made while
// joining are counted too.
int count(const ZkTest::FakeKorvSdk& sdk, const char* name)
{
    int n = 0;
    for (const auto& request : sdk.requests()) {
        if (request.name == name)
            ++n;
    }
    return n;
}
} // namespace

// The meeting window's side of the sharing toolbar and the floating window:
// shown when a screen share starts, answering the toolbar's reports, gone on stop.
class TestMeetingShareToolbar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three hooks by name: initTestCase() runs once before the tests, init()
    // and cleanup() run around every test function and every data row.
    void initTestCase();
    void init();
    void cleanup();
    void screenShareMinimisesAndShowsToolbarAndFloatingWindow();
    void pauseAndResumeFromTheToolbar();
    void stopRemovesEverything();
    void hangUpLeavesTheWindowMinimised();
    void hangUpCancelledLetsTheNextStopRestoreTheWindow();
    void restoreButtonBringsTheWindowBack();
    void annotateAndLocalRecordingCodes();
    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once per row. Renaming one without the other breaks the pair.
    void recordButtonFollowsTheCloudRecording_data();
    void recordButtonFollowsTheCloudRecording();
    void networkLevelReachesTheOpenToolbar_data();
    void networkLevelReachesTheOpenToolbar();
    void microphoneReadsTheSameEverywhere_data();
    void microphoneReadsTheSameEverywhere();
    void hostRuleReachesTheOpenToolbarAndTheFloatingWindow();
    void conferenceChangesReachTheOpenToolbar();
    void invitationClosesTheOpenChooser();
    void consoleButtonNamesTheConsoleAfterTheMeeting_data();
    void consoleButtonNamesTheConsoleAfterTheMeeting();
    void bottomBarCameraReachesTheSharingToolbar();
    void bottomBarCameraStaysStoppableUnderTheHostsRule();
    void contentOnlyPageButtonStartsAndStops();

private:
    MeetingWindow* _sharingScreen();
    bool _shareScreen();

    // The adaptor holds a pointer to this fake from initTestCase() on, so it is a member of the
    // test object and not a local of one test.
    ZkTest::FakeKorvSdk m_sdk;
    // Owned here and deleted by cleanup(). Tests that build their own window store it here as
    // well, so that it goes even when a check fails halfway.
    MeetingWindow* m_window = nullptr;
};

// Runs before any window exists. A failed check here makes Qt Test skip the test functions, so
// none runs on an adaptor that did not initialise.
void TestMeetingShareToolbar::initTestCase()
{
    // The fake has to be in place before init(), which is the first use of the adaptor here.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingShareToolbar::init()
{
    // Drops what the previous test or row left in the record. Joining and sharing fill it again,
    // which is why several tests clear a second time after _sharingScreen().
    m_sdk.clearRequests();
}

// A failed QVERIFY or QCOMPARE returns from the test at once, so the window is removed here and
// not at the end of each test.
void TestMeetingShareToolbar::cleanup()
{
    delete m_window;
    // Without the reset, a later test that fails before it creates a window would have this one
    // deleted twice. The cloud recording test, for example, has a check ahead of its window.
    m_window = nullptr;
}

// Brings up a joined meeting with the primary screen shared. Null means that the chooser did not
// open, so callers check the result before using it. A window in hand does not yet mean a visible
// toolbar: callers wait for that themselves.
MeetingWindow* TestMeetingShareToolbar::_sharingScreen()
{
    // The cast is unchecked and relies on the factory building a MeetingWindow. The content-only
    // test passes true as the first argument instead of false.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // The call is walked through state 2 and then 0, in that order and after makeCall(), as these
    // are reports on the call just made.
    emit adaptor->sigConfStateChanged(callState(2));
    emit adaptor->sigConfStateChanged(callState(0));
    m_window->show();
    return _shareScreen() ? m_window : nullptr;
}

// Plays both sides of starting a share: the user, who opens the chooser and picks a monitor, and
// the SDK, which reports the content state. It needs m_window in a joined call and can run again
// in the same meeting, as the cancelled hang-up test does.
bool TestMeetingShareToolbar::_shareScreen()
{
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    if (!chooser)
        return false;
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    screen.name = QGuiApplication::primaryScreen()->name();
    // Emitting the chooser's own signal stands in for the user's click on a source, so the test
    // needs no knowledge of how the chooser lays out its entries.
    emit chooser->onShareClick(screen);
    // The pick is only a request. The report that content is now being sent is made by the test
    // itself, and it has to follow the pick.
    emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(1));
    return true;
}

void TestMeetingShareToolbar::screenShareMinimisesAndShowsToolbarAndFloatingWindow()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    // The toolbar, its showing and the minimising may come after _shareScreen() has returned.
    // QTRY_VERIFY keeps the event loop running until the condition holds or the time is up; a
    // plain QVERIFY would look once, perhaps too early.
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    QTRY_VERIFY(toolbar->isVisible());
    QTRY_VERIFY(window->isMinimized());
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    QTRY_VERIFY(floating->isVisible());

    // The SDK was asked to lay one stream into the floating window: layout mode 10 with its id.
    bool asked = false;
    for (const auto& request : m_sdk.requests()) {
        if (request.name != "changeLayout")
            continue;
        // The first argument is a list of entries, each itself a list with the window id at 0 and
        // the layout mode at 1. QList::value() gives a default for a missing index, so a shorter
        // entry reads as mode 0 and is passed over instead of failing an index check.
        for (const QVariant& entry : request.arguments.value(0).toList()) {
            const QVariantList fields = entry.toList();
            // The id travels as decimal text, not as a number or in hex: a window id of 4660 has
            // to appear as the bytes "4660".
            if (fields.value(1).toInt() == 10 && fields.value(0).toByteArray() == QByteArray::number(qulonglong(floating->winId())))
                asked = true;
        }
    }
    QVERIFY(asked);

    // Toolbar top centre; floating window in the bottom-right corner after its first show.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Halving the centres forgives a rounding pixel: 958 and 959 both give 479, while 958 and 962
    // give 479 and 481 and fail.
    QCOMPARE(toolbar->geometry().center().x() / 2, available.center().x() / 2);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The expected point comes from the window's own helper, so this checks that the window is
    // moved there, not the arithmetic of the corner. The helper gets the full screen size, whereas
    // the toolbar above is measured against the available area.
    QTRY_COMPARE(floating->pos(), ShareScreen_SuspendedWindow::cornerFor(screen, floating->size(), 20, 100));
    QCOMPARE(toolbar->infoWidget()->meetingNumberLabel()->text(), QStringLiteral("90001"));
}

// One button does both jobs: the first press pauses and the second, on the same button, resumes.
// The record is cleared once before the pair, so each count of 1 also shows that the other press
// did not repeat the request.
void TestMeetingShareToolbar::pauseAndResumeFromTheToolbar()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    m_sdk.clearRequests();
    // Only a press is sent, with no release, so the button has to act on the press itself.
    QTest::mousePress(toolbar->infoWidget()->pauseButton(), Qt::LeftButton);
    QCOMPARE(count(m_sdk, "pauseContentCapture"), 1);
    QTest::mousePress(toolbar->infoWidget()->pauseButton(), Qt::LeftButton);
    QCOMPARE(count(m_sdk, "resumeContentCapture"), 1);
}

void TestMeetingShareToolbar::stopRemovesEverything()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    // QPointer turns null when the toolbar object is destroyed. Waiting for that proves deletion;
    // a toolbar that was merely hidden would keep the pointer set and fail the test.
    QPointer<ShareToolbar> toolbar = window->concerns().shareToolbar();
    QTest::mousePress(toolbar->infoWidget()->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(!toolbar);
    QVERIFY(!window->concerns().shareToolbar());
    // The floating window is treated differently from the toolbar: it is still there to be asked
    // after the stop, and only has to be hidden.
    QVERIFY(!window->concerns().floatingShareWindow()->isVisible());
    QTRY_VERIFY(!window->isMinimized());
}

// The counterpart of a plain stop: hanging up also takes the toolbar away, but the window must not
// jump back onto the screen while the user is leaving.
void TestMeetingShareToolbar::hangUpLeavesTheWindowMinimised()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    QTRY_VERIFY(window->isMinimized());
    QPointer<ShareToolbar> toolbar = window->concerns().shareToolbar();
    toolbar->enableIM(true);
    toolbar->moreWidget()->optionButton(ShareMoreHangUp)->click();
    QTRY_VERIFY(!toolbar);
    QVERIFY(window->isMinimized());
}

// Checks that a hang-up's effect on the window does not outlive its cancellation. The first
// toolbar goes and the window stays down behind the question; after Cancel a second share is
// started and stopped, and that stop has to restore the window as usual.
void TestMeetingShareToolbar::hangUpCancelledLetsTheNextStopRestoreTheWindow()
{
    // The user's own room with others in it: leaving asks first.
    const auto ownRoom = [this](const char* number) {
        ZkCloudMeetingRoomResult room;
        room.meetingNumber = ZkString(number);
        // The result is fired from a foreign thread, so the adaptor may take it in only after this
        // call returns. That is why isMyMeetingRoom() is waited for further down.
        m_sdk.fire([room](IKorvSDKCallbacks& callbacks) { callbacks.onMeetingRoomConfigResult(room); },
                   ZkTest::FakeKorvSdk::Thread::Foreign);
    };
    ownRoom("90001");
    // The adaptor outlives this test and the others dial 90001 too, so the room is replaced on
    // every way out, including an early return from a failed check. The guard is declared after
    // ownRoom and so runs while the lambda it refers to still exists.
    const auto notOwnRoom = qScopeGuard([&ownRoom] { ownRoom(""); });
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(KorvSdkAdaptor::getInstance()->isMyMeetingRoom(QStringLiteral("90001")));
    ZkConfInfo people;
    // Three people means that others remain if the user goes, which together with the user's own
    // room makes leaving ask first.
    people.totalEndpoints = 3;
    people.totalPeople = 3;
    people.peopleShown = 3;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(people);
    QTRY_VERIFY(window->concerns().shareToolbar());
    QTRY_VERIFY(window->isMinimized());

    QPointer<ShareToolbar> toolbar = window->concerns().shareToolbar();
    toolbar->moreWidget()->optionButton(ShareMoreHangUp)->click();
    QTRY_VERIFY(!toolbar);
    QVERIFY(window->isMinimized());
    QVERIFY(window->closeAlert());
    // Answers the question as its Cancel button would. Until it is answered, the hang-up is still
    // pending and the second share would test something else.
    window->closeAlert()->btnClickAction(CloseMeetingAlert::ClickedCancel);

    // Still in the meeting: the next share's stop brings the window back.
    QVERIFY(_shareScreen());
    QTRY_VERIFY(window->concerns().shareToolbar());
    // The second share has a toolbar of its own, and the QPointer went null with the first, so it
    // is aimed again before use.
    toolbar = window->concerns().shareToolbar();
    QTest::mousePress(toolbar->infoWidget()->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(!toolbar);
    QTRY_VERIFY(!window->isMinimized());
}

void TestMeetingShareToolbar::restoreButtonBringsTheWindowBack()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    QTRY_VERIFY(floating->isVisible());
    // Sends the floating window's signal directly in place of a click on its button. The share is
    // not stopped, so the window has to return on this signal alone.
    emit floating->onshow();
    QTRY_VERIFY(!window->isMinimized());
}

// Feeds report codes in as the toolbar would emit them. Annotation has one code that flips the
// state, while local recording has separate codes for start and stop.
void TestMeetingShareToolbar::annotateAndLocalRecordingCodes()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    m_sdk.clearRequests();

    // 2 switches annotation over what is shared, and off again.
    emit toolbar->eventReport(ShareEventAnnotate);
    QVERIFY(window->concerns().annotationState()->annotationOn());
    QCOMPARE(count(m_sdk, "startAnnotation"), 1);
    emit toolbar->eventReport(ShareEventAnnotate);
    QVERIFY(!window->concerns().annotationState()->annotationOn());

    // 256 and 257 start and stop local recording under a fresh 32-digit id.
    emit toolbar->eventReport(ShareEventStartLocalRecord);
    QCOMPARE(count(m_sdk, "startLocalRecord"), 1);
    QString recordId;
    for (const auto& request : m_sdk.requests()) {
        if (request.name == "startLocalRecord")
            recordId = request.arguments.value(0).toString();
    }
    // The pattern wants 32 lowercase hex digits and nothing else. A UUID written with dashes has
    // 36 characters and one with braces 38, so both would fail, as would an id left unset because
    // no request was found.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(recordId).hasMatch(), qPrintable(recordId));
    emit toolbar->eventReport(ShareEventStopLocalRecord);
    QCOMPARE(count(m_sdk, "stopLocalRecord"), 1);
}

void TestMeetingShareToolbar::recordButtonFollowsTheCloudRecording_data()
{
    // A row lists the states sent one after another, and only the button after the last one is
    // compared with shown and enabled.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("idle") << QList<int>{3} << 0 << true;
    QTest::newRow("own recording") << QList<int>{1} << 1 << true;
    QTest::newRow("another records") << QList<int>{2} << 0 << false;
    // State 4 arriving after 2 must not pass for the user's own recording: the button stays in
    // state 0 and disabled, just as after 2 alone.
    QTest::newRow("running after another's start") << QList<int>{2, 4} << 0 << false;
    QTest::newRow("not permitted") << QList<int>{5} << 0 << false;
    // State 1 alone leaves the button at 1, as the second row shows; the 0 that follows takes it
    // back to 0 and keeps it usable.
    QTest::newRow("own recording ended") << QList<int>{1, 0} << 0 << true;
}

void TestMeetingShareToolbar::recordButtonFollowsTheCloudRecording()
{
    QFETCH(QList<int>, states);
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            // Cloud recording is switched on in the client configuration and waited for before the
            // window is made, so the toolbar is built with the feature already allowed.
            ZkClientConfigResult config;
            config.ui.switchesA[ZkUICustomizationInfo::CloudRecord] = true;
            callbacks.onClientConfigResult(config);
        },
        ZkTest::FakeKorvSdk::Thread::Calling);
    QTRY_VERIFY(adaptor->isShowCloudRecord());
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    // Slots are addressed by position: 4 is the record button here, as 2 is the participant count
    // and 6 the microphone in other tests. A new order of the toolbar's buttons needs these
    // numbers changed.
    ShareToolbarButton* record = window->concerns().shareToolbar()->buttonAt(4);
    QVERIFY(record);
    // Fixes the starting point before any state is sent, so that a row expecting 0 and disabled
    // really shows a change.
    QCOMPARE(int(record->buttonState()), 0);
    QVERIFY(record->currentEvent() != STBEventDisabled);
    for (int state : states)
        emit adaptor->sigRecvCloudRecordResponse(ZkCloudRecordState(state), 0, QString());
    // QTEST takes the expected value from the named column of the current row, so shown and
    // enabled need no QFETCH of their own.
    QTEST(int(record->buttonState()), "shown");
    QTEST(record->currentEvent() != STBEventDisabled, "enabled");
    // The host's rule closes it as well, and lifting the rule opens it again.
    ZkConfMgmtInfo noRecording;
    noRecording.recordingDisabled = true;
    emit adaptor->sigConfMgmtChanged(noRecording);
    QCOMPARE(record->currentEvent(), STBEventDisabled);
    emit adaptor->sigConfMgmtChanged(ZkConfMgmtInfo());
    // Lifting the rule gives back what the recording state allows, not simply an open button. In
    // the row "another records" the button was disabled before the rule and has to stay so after
    // it.
    QTEST(record->currentEvent() != STBEventDisabled, "enabled");
}

void TestMeetingShareToolbar::networkLevelReachesTheOpenToolbar_data()
{
    // The picture has to follow the last level, whether it rises or falls: {4, 2} ends on picture
    // 2 and {1, 2, 4} on picture 4.
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QString>("icon");
    QTest::newRow("worst") << QList<int>{1} << QStringLiteral(":/icons/contentbar_net_1.png");
    QTest::newRow("poor") << QList<int>{4, 2} << QStringLiteral(":/icons/contentbar_net_2.png");
    QTest::newRow("fair") << QList<int>{1, 3} << QStringLiteral(":/icons/contentbar_net_3.png");
    QTest::newRow("back to best") << QList<int>{1, 2, 4} << QStringLiteral(":/icons/contentbar_net_4.png");
    // The level goes on as it came; the toolbar names its picture from it.
    QTest::newRow("above the scale") << QList<int>{2, 9} << QStringLiteral(":/icons/contentbar_net_9.png");
}

void TestMeetingShareToolbar::networkLevelReachesTheOpenToolbar()
{
    QFETCH(QList<int>, levels);
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    QTRY_VERIFY(toolbar->isVisible());
    // The reports come while the toolbar is up, not before it was shown.
    for (int level : levels)
        emit KorvSdkAdaptor::getInstance()->sigNetworkIndicatorLevel(level);
    // Only the path is compared, so level 9 needs no picture of that name among the resources.
    QTEST(toolbar->infoWidget()->networkIconPath(), "icon");
    QCOMPARE(toolbar->isVisible(), true);
}

void TestMeetingShareToolbar::microphoneReadsTheSameEverywhere_data()
{
    // Who asks, in order: 't' the meeting toolbar, 's' the sharing toolbar, 'f' the floating window.
    QTest::addColumn<QString>("askers");
    // The first click flips startMuted and each further one flips it again: "fsfs" starting muted
    // gives unmuted, muted, unmuted, muted.
    QTest::addColumn<bool>("startMuted");
    QTest::newRow("sharing toolbar twice") << QStringLiteral("ss") << false;
    QTest::newRow("floating then sharing toolbar, joined muted") << QStringLiteral("fsfs") << true;
    QTest::newRow("all three in turn") << QStringLiteral("tsfts") << false;
}

// Keeps its own expected state in muted, flips it at each click and then holds the adaptor, the
// bottom bar, the sharing toolbar and the floating window against it. A view that toggled a
// private copy would fall out of step as soon as another one was clicked.
void TestMeetingShareToolbar::microphoneReadsTheSameEverywhere()
{
    QFETCH(QString, askers);
    QFETCH(bool, startMuted);
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // The adaptor carries its microphone state from test to test, so the start is set and not
    // assumed. The request this causes is cleared at the top of the loop.
    adaptor->setMicMute(startMuted);
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    ShareToolbarButton* mic = toolbar->buttonAt(6);
    QVERIFY(mic);
    bool muted = startMuted;
    for (const QChar asker : askers) {
        // Cleared for every step, so the count of 1 below belongs to this click alone and a view
        // that passes the request on a second time is noticed.
        m_sdk.clearRequests();
        if (asker == QLatin1Char('t')) {
            window->toolBarClickEvent(ZkToolBarButton::ButtonMic);
        } else if (asker == QLatin1Char('s')) {
            QTest::mousePress(mic, Qt::LeftButton);
            QTest::mouseRelease(mic, Qt::LeftButton);
        } else {
            emit floating->micButton()->clicked();
        }
        muted = !muted;
        const QString step = QStringLiteral("%1 asked, muted %2").arg(asker).arg(muted);
        // One request to the SDK, carrying the new state.
        QCOMPARE(count(m_sdk, "setMicMute"), 1);
        QCOMPARE(adaptor->isMicMuted(), muted);
        // The title names what a click would do, not the present state: a muted microphone offers
        // 取消静音.
        QVERIFY2(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic) == (muted ? QStringLiteral("取消静音") : QStringLiteral("静音")),
                 qPrintable(step));
        QVERIFY2(mic->buttonType() == STBTypeMicrophone, qPrintable(step));
        QVERIFY2(mic->buttonState() == (muted ? 1 : 0), qPrintable(step));
        QVERIFY2(mic->shownTitle() == (muted ? QStringLiteral("取消静音") : QStringLiteral("静音")), qPrintable(step));
        // Comparing the icon test with muted checks both directions: the picture must be there
        // when muted and must be a different one when not.
        QVERIFY2((floating->micButton()->normalIcon() == QLatin1String(":/res/meeting/open_mic_click.png")) == muted,
                 qPrintable(step));
    }
}

// Follows one toolbar slot through a host's order and back: microphone, raised hand, then
// microphone again. The toolbar is never reopened in between, so the slot has to change while it
// is showing.
void TestMeetingShareToolbar::hostRuleReachesTheOpenToolbarAndTheFloatingWindow()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    ShareToolbarButton* mic = window->concerns().shareToolbar()->buttonAt(6);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);

    // Forced mute while the toolbar is open: the slot offers the hand at once.
    emit adaptor->sigConfMgmtChanged(micOrder(true, "forcemute"));
    QCOMPARE(mic->buttonType(), STBTypeRaiseHand);
    QCOMPARE(mic->shownTitle(), QStringLiteral("举手发言"));
    QCOMPARE(floating->micForceState, 1);

    // The hand raised from the toolbar shows there and in the floating window.
    m_sdk.clearRequests();
    // Under the rule a click on this slot must ask to speak, although it is the same button that
    // otherwise mutes.
    QTest::mousePress(mic, Qt::LeftButton);
    QTest::mouseRelease(mic, Qt::LeftButton);
    QCOMPARE(count(m_sdk, "sendSpeakingRequest"), 1);
    QCOMPARE(mic->shownTitle(), QStringLiteral("取消举手"));
    // The raised hand is known to the meeting as a whole: the window's own bar has to offer
    // lowering it too, although it was raised from the sharing toolbar.
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic), QStringLiteral("取消举手"));

    // The host lifts the rule: the microphone comes back in the open toolbar,
    // and a click on it asks for what it shows.
    emit adaptor->sigConfMgmtChanged(micOrder(false, "unmute"));
    QCOMPARE(mic->buttonType(), STBTypeMicrophone);
    QCOMPARE(mic->shownTitle(), QStringLiteral("静音"));
    QCOMPARE(floating->micForceState, 0);
    m_sdk.clearRequests();
    QTest::mousePress(mic, Qt::LeftButton);
    QTest::mouseRelease(mic, Qt::LeftButton);
    // Zero here shows that the slot changed what it does along with its title: a click no longer
    // touches the hand but mutes the microphone.
    QCOMPARE(count(m_sdk, "sendSpeakingRequest"), 0);
    QVERIFY(adaptor->isMicMuted());
    QCOMPARE(mic->shownTitle(), QStringLiteral("取消静音"));
}

void TestMeetingShareToolbar::conferenceChangesReachTheOpenToolbar()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // Finds a button by its type, as the camera and annotate slots are not fixed in this test. A
    // slot may be empty, hence the null check before its type is read, and the result is null when
    // no slot matches.
    const auto slotOf = [toolbar](STBType type) {
        for (int slot = 0; slot < 10; ++slot) {
            if (toolbar->buttonAt(slot) && toolbar->buttonAt(slot)->buttonType() == type)
                return toolbar->buttonAt(slot);
        }
        // Both returns of the lambda must have the same type for it to be deduced, which a bare
        // nullptr would not give.
        return static_cast<ShareToolbarButton*>(nullptr);
    };

    // Someone leaves while the toolbar is up: its count follows at once.
    for (int endpoints : {5, 4}) {
        ZkConfInfo info;
        // The three counts get the same value, so the label is checked for the number and not for
        // which field it was taken from: first 参会者(5), then 参会者(4).
        info.totalEndpoints = endpoints;
        info.totalPeople = endpoints;
        info.peopleShown = endpoints;
        info.contentPresent = 1;
        emit adaptor->sigConfMemberChanged(info);
        QCOMPARE(toolbar->buttonAt(2)->shownTitle(), QStringLiteral("参会者(%1)").arg(endpoints));
    }

    // The service's switch to audio only greys the camera; video allowed again frees it.
    ShareToolbarButton* camera = slotOf(STBTypeCamera);
    QVERIFY(camera);
    emit adaptor->sigNeedChangeCallMode(0, ZkCallMode(1), "SIG::717");
    QCOMPARE(camera->currentEvent(), STBEventDisabled);
    emit adaptor->sigNeedChangeCallMode(0, ZkCallMode(0), "SIG::718");
    // Checks only that the button is usable again, since the event it then carries may depend on
    // whether the camera is on.
    QVERIFY(camera->currentEvent() != STBEventDisabled);

    // The host's ban on annotation greys the annotate button; lifting it frees it.
    ShareToolbarButton* annotate = slotOf(STBTypeAnnotate);
    QVERIFY(annotate);
    ZkConfMgmtInfo ban;
    ban.annotationDisabled = true;
    emit adaptor->sigConfMgmtChanged(ban);
    QCOMPARE(annotate->currentEvent(), STBEventDisabled);
    // The same record is sent twice with one flag changed, so nothing but the annotation ban can
    // account for the difference.
    ban.annotationDisabled = false;
    emit adaptor->sigConfMgmtChanged(ban);
    QVERIFY(annotate->currentEvent() != STBEventDisabled);
}

// Builds the window by hand because _sharingScreen() goes on to pick a source, and this test needs
// the chooser still open when the invitation arrives.
void TestMeetingShareToolbar::invitationClosesTheOpenChooser()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->show();
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());

    // The modal invitation would block the chooser that stays above it: the chooser goes.
    ZkCallInfo invitation;
    invitation.callerNumber = ZkString("200002@mivolane.test");
    m_window->onMeetingInvited(QStringLiteral("Ann"), invitation, false, false);
    // Checked without waiting: the chooser has to be gone by the time onMeetingInvited() returns,
    // and the call has to return while its dialog is up.
    QVERIFY(!chooser->isVisible());
    InvitedCallingDialog* dialog = m_window->concerns().calls().invitedDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // Closes the modal dialog so that it does not go on blocking input to other windows.
    m_window->concerns().calls().closeInvitedDialog();
}

void TestMeetingShareToolbar::consoleButtonNamesTheConsoleAfterTheMeeting_data()
{
    QTest::addColumn<QString>("topic");
    // With no topic set, the title has to fall back to the meeting's name; the second row checks
    // that a topic from the link goes before that name.
    QTest::newRow("meeting name") << QString();
    QTest::newRow("link's topic") << QStringLiteral("Budget talk");
}

// The console opened from the sharing toolbar is titled with what the
// meeting is called, not with the user's role.
void TestMeetingShareToolbar::consoleButtonNamesTheConsoleAfterTheMeeting()
{
    QFETCH(QString, topic);
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    // The meeting's name comes with the meeting-room information.
    ZkMeetingRoomInfoForInstant room;
    room.value = 1;
    room.texts[1] = ZkString("https://meet.mivolane.test/j/1");
    // The name travels as Base64 while the title is compared with the plain text, so it has to be
    // decoded somewhere on the way.
    room.texts[10] = ZkString(QByteArray("Quarterly review").toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(room);
    window->setSchemeTopic(topic);
    // The console needs both a right and a place to open: the user is made co-chair here, and the
    // management record below brings the URL.
    m_sdk.callbacks()->onCoChairAuthorityChanged(true);
    ZkConfMgmtInfo management = micOrder(false, "");
    management.managementUrl = ZkString("http://127.0.0.1:9/console?conferenceNo=90001");
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(management);
    QTRY_VERIFY(window->concerns().shareToolbar());

    QStringList reports;
    ZkStatisticsManager::instance()->setReportObserverForTesting(
        [&reports](const QString&, const QString& event, const QString&) { reports << event; });
    emit window->concerns().shareToolbar()->eventReport(ShareEventHost);
    // The observer holds a reference to the local reports list, so it is removed before the list
    // can go out of scope. No check stands between setting and removing it, as a failing one would
    // return with the observer still set.
    ZkStatisticsManager::instance()->setReportObserverForTesting(nullptr);
    // The sharing toolbar only opens the console: the toolbar's host-button count is not its own.
    QVERIFY2(!reports.contains(QStringLiteral("meetingCtrl")), qPrintable(reports.join(u',')));
    CompereWindow* console = nullptr;
    // The console is a window of its own, so it is looked for among the application's top-level
    // widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CompereWindow*>(widget))
            console = found;
    QVERIFY(console);
    auto* title = console->findChild<QLabel*>(QStringLiteral("lb_title"));
    QVERIFY(title);
    QVERIFY(console->isVisible());
    QCOMPARE(title->text(), topic.isEmpty() ? QStringLiteral("Quarterly review") : topic);
}

// With the meeting window brought back during a share, its own camera button
// and the sharing toolbar's show the same camera.
void TestMeetingShareToolbar::bottomBarCameraReachesTheSharingToolbar()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->concerns().shareToolbar());
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    // Restores the window without ending the share, so that its bottom bar and the sharing toolbar
    // can be used side by side.
    emit window->concerns().floatingShareWindow()->onshow();
    QTRY_VERIFY(!window->isMinimized());
    // Looks the button up afresh for each check, so the test does not depend on the same button
    // object staying in the slot.
    const auto camera = [toolbar] {
        for (int slot = 0; slot < 10; ++slot) {
            if (toolbar->buttonAt(slot) && toolbar->buttonAt(slot)->buttonType() == STBTypeCamera)
                return toolbar->buttonAt(slot);
        }
        return static_cast<ShareToolbarButton*>(nullptr);
    };
    QVERIFY(camera());
    // Like the microphone, the camera's title names the next action: 关闭摄像头 means that the camera
    // is on.
    QCOMPARE(camera()->shownTitle(), QStringLiteral("关闭摄像头"));

    window->toolBarClickEvent(ZkToolBarButton::ButtonCamera);
    QVERIFY(KorvSdkAdaptor::getInstance()->isCameraClosed());
    QCOMPARE(camera()->shownTitle(), QStringLiteral("开启摄像头"));
    window->toolBarClickEvent(ZkToolBarButton::ButtonCamera);
    QVERIFY(!KorvSdkAdaptor::getInstance()->isCameraClosed());
    QCOMPARE(camera()->shownTitle(), QStringLiteral("关闭摄像头"));

    // The sharing toolbar's own button turns the camera and then shows what it did.
    for (bool closed : {true, false}) {
        QTest::mousePress(camera(), Qt::LeftButton);
        QTest::mouseRelease(camera(), Qt::LeftButton);
        QCOMPARE(KorvSdkAdaptor::getInstance()->isCameraClosed(), closed);
        QCOMPARE(camera()->shownTitle(), closed ? QStringLiteral("开启摄像头") : QStringLiteral("关闭摄像头"));
    }
}

// The host forbids the camera while it is off: turning it on from the bottom
// bar is the last thing the user may do with it until the host allows it again.
void TestMeetingShareToolbar::bottomBarCameraStaysStoppableUnderTheHostsRule()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), true, false, QString(), QString(),
                       ZkCallMode(0));
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    emit adaptor->sigConfStateChanged(callState(2));
    emit adaptor->sigConfStateChanged(callState(0));
    m_window->show();
    // A click toggles, so it is sent only when the camera is still on; sent regardless, it would
    // open a camera that the call had already started closed.
    if (!adaptor->isCameraClosed())
        m_window->toolBarClickEvent(ZkToolBarButton::ButtonCamera);
    QVERIFY(adaptor->isCameraClosed());

    ZkConfProperty forbidden;
    forbidden.cameraForbidden = true;
    emit adaptor->sigConfPropertyChanged(forbidden);
    // A closed camera keeps its button: the rule forbids turning it on, not off.
    QVERIFY(ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera)->isEnabled());

    // Turned on under the rule, the camera can still be stopped by its owner.
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonCamera);
    QVERIFY(!adaptor->isCameraClosed());
    // With the camera on and the rule still in force, a disabled button here would leave the user
    // unable to stop sending their picture.
    QVERIFY(ZkTest::toolBarButton(m_window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera)->isEnabled());
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonCamera);
    QVERIFY(adaptor->isCameraClosed());
}

// The content-only page's own button: 开始共享 opens the chooser, 结束共享
// stops the running share.
void TestMeetingShareToolbar::contentOnlyPageButtonStartsAndStops()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(true, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), true, true, QString(), QString(),
                       ZkCallMode(6));
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    emit adaptor->sigConfStateChanged(callState(2));
    emit adaptor->sigConfStateChanged(callState(0));
    m_window->show();
    // Reached by its object name, since it is a child of the notify widget and is not offered by
    // an accessor. Renaming the object makes this lookup return null.
    auto* button = m_window->notifyWidget()->findChild<QPushButton*>(QStringLiteral("share_button"));
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("开始共享"));
    // The chooser may not exist yet or may exist hidden; both count as not open, and the null test
    // has to come first.
    QVERIFY(!m_window->concerns().share().chooser().shareSelectionWidget() ||
            !m_window->concerns().share().chooser().shareSelectionWidget()->isVisible());

    button->click();
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    screen.name = QGuiApplication::primaryScreen()->name();
    emit chooser->onShareClick(screen);
    // Sharing is reported here through the SDK callback and not by an adaptor signal, so the
    // button's new text is waited for.
    m_sdk.callbacks()->onContentStateChanged(ZkContentStateSharing);
    QTRY_COMPARE(button->text(), QStringLiteral("结束共享"));

    m_sdk.clearRequests();
    button->click();
    // Only the request is checked. The fake is not told to report the end of the share, so the
    // button's text is left out of account.
    QCOMPARE(count(m_sdk, "stopContentSharing"), 1);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZK_TEST_MAIN(TestMeetingShareToolbar)
#include "tst_meetingsharetoolbar.moc"
