/*
 * Drives a real meeting window against a fake SDK and checks how it trades places with the small
 * floating window. Call-state reports are emitted on the shared adaptor, the meeting window
 * reacts, and the tests read the result from the window's concerns object, the floating widget and
 * the layout requests the fake recorded. The adaptor is set up once with the fake behind it, while
 * recorded requests are cleared before each test and the window is deleted after it. A floating
 * window is expected only after a connected report, so most tests start from the helper that
 * connects and shows the window.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/HandupDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/MenuButton.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/SuspendWaitRoomWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <algorithm>

using namespace KorvSDK;

namespace {
// Builds a call report for the conference the tests dial. The meeting id is only used for state 0,
// so reports of other states ignore that argument.
ZkCallStateInfo callState(int state, const char* meetingId = "meeting-1")
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    // Only a connected report names its meeting. The id is what lets a test tell a repeated report
    // of one meeting from a move to another.
    if (state == 0)
        info.text9 = ZkString(meetingId);
    return info;
}

// Adds hold information to a report. Setting hasHoldState separately matters: a report with it
// unset says nothing about holding, which differs from a report that says "not on hold".
ZkCallStateInfo held(int state, bool onHold)
{
    ZkCallStateInfo info = callState(state);
    info.hasHoldState = true;
    info.inWaitingRoom = onHold;
    return info;
}

// The windows named by each changeLayout request, in order, with their modes.
QList<QList<QPair<QByteArray, int>>> layoutRequests(const ZkTest::FakeKorvSdk& sdk)
{
    QList<QList<QPair<QByteArray, int>>> all;
    for (const auto& request : sdk.requests()) {
        // The fake records other calls too, so they are skipped here and their position among the
        // layout requests is lost.
        if (request.name != "changeLayout")
            continue;
        QList<QPair<QByteArray, int>> windows;
        // Argument 0 is a list of windows, each itself a list with the window id first and the
        // mode second. value() yields an empty default instead of failing when a field is absent.
        for (const QVariant& entry : request.arguments.value(0).toList()) {
            const QVariantList fields = entry.toList();
            windows.append({fields.value(0).toByteArray(), fields.value(1).toInt()});
        }
        all.append(windows);
    }
    return all;
}

// Window ids travel through the SDK as decimal text, so the native id is turned into the same form
// for comparing. Calling winId() creates the native window if there is none yet.
QByteArray idOf(QWidget* widget)
{
    return QByteArray::number(qulonglong(widget->winId()));
}
} // namespace

// The meeting window minimised into the floating window and back, what the
// call states tell the floating window, and what a move to another meeting closes.
class TestMeetingFloatingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callStatesReachTheFloatingWindow_data();
    void callStatesReachTheFloatingWindow();
    void minimisingHandsOverAndRestoringBringsTheMeetingBack();
    void minimisingBeforeTheCallConnectsOnlyMinimises();
    void onlyTheWindowsOwnMinimiseHandsOver_data();
    void onlyTheWindowsOwnMinimiseHandsOver();
    void showingAgainFromTheTaskbarRestoresToo();
    void anotherMeetingClosesTheSettingWindows();
    void handRaiseNoticeStandsBesideTheFloatingWindow();

private:
    MeetingWindow* _connected();

    // Declared as a member so it outlives each window; the adaptor keeps using it for the whole
    // run.
    ZkTest::FakeKorvSdk m_sdk;
    MeetingWindow* m_window = nullptr;
};

void TestMeetingFloatingWindow::initTestCase()
{
    // The fake has to be in place before init(), which would otherwise run without it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingFloatingWindow::init()
{
    m_sdk.clearRequests();
}

// Runs after each test function, also when a check failed and returned early. Deleting a null
// pointer does nothing, and the reset keeps the next cleanup from deleting the same window twice.
void TestMeetingFloatingWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

// Takes a new window through connecting (2) and connected (0), the order of a real call, and shows
// it. The window stays owned by the fixture, so callers must not delete it.
MeetingWindow* TestMeetingFloatingWindow::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->show();
    return m_window;
}

void TestMeetingFloatingWindow::callStatesReachTheFloatingWindow_data()
{
    // Reports after the floating window exists: state, has a hold state, on hold.
    QTest::addColumn<QList<int>>("states");
    // Holds runs parallel to states, so both lists in a row need the same length: entry n of each
    // makes up report n.
    QTest::addColumn<QList<int>>("holds"); // -1: the report carries no hold state
    QTest::addColumn<bool>("inCall");
    QTest::addColumn<bool>("panelShown");
    QTest::newRow("connected") << QList<int>{0} << QList<int>{0} << true << false;
    QTest::newRow("put on hold") << QList<int>{0} << QList<int>{1} << true << true;
    QTest::newRow("admitted again") << QList<int>{0, 0} << QList<int>{1, 0} << true << false;
    QTest::newRow("a report without hold keeps it") << QList<int>{0, 0} << QList<int>{1, -1} << true << true;
    QTest::newRow("connecting") << QList<int>{2} << QList<int>{-1} << false << false;
    QTest::newRow("disconnected") << QList<int>{1} << QList<int>{-1} << false << false;
}

// Row "a report without hold keeps it" sends held(0, true) and then callState(0). The second
// report has no hold state, so the waiting panel raised by the first must still be there at the
// end.
void TestMeetingFloatingWindow::callStatesReachTheFloatingWindow()
{
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, holds);
    MeetingWindow* window = _connected();
    // The reports below must come after this call, because the test is about updates to a floating
    // window that already exists.
    window->handleMinimized(true);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    // Made for a connected meeting that is not held: the tile, not the panel.
    QVERIFY(floating->isInCall());
    QVERIFY(!floating->isInWaitingRoom());
    QVERIFY(!floating->waitRoomPanel()->isVisibleTo(floating));
    for (int n = 0; n < states.size(); ++n) {
        // The checks follow the last report without running the event loop, so the floating window
        // has to be updated while the signal is being emitted.
        emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(
            holds.at(n) < 0 ? callState(states.at(n)) : held(states.at(n), holds.at(n) == 1));
    }
    QTEST(floating->isInCall(), "inCall");
    QTEST(floating->isInWaitingRoom(), "panelShown");
    // isVisibleTo() tells whether the panel would show if the floating window did, so the check
    // does not depend on when the window system maps that window.
    QTEST(floating->waitRoomPanel()->isVisibleTo(floating), "panelShown");
}

void TestMeetingFloatingWindow::minimisingHandsOverAndRestoringBringsTheMeetingBack()
{
    MeetingWindow* window = _connected();
    m_sdk.clearRequests();
    window->handleMinimized(true);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    // The hand-over flag must be set as soon as handleMinimized() returns. The window states below
    // may need the event loop, hence the retrying checks.
    QVERIFY(window->concerns().isMinimizedToFloating());
    QTRY_VERIFY(window->isMinimized());
    QTRY_VERIFY(floating->isVisible());

    // One request for both windows: this one as it was, the floating one in mode 10.
    // Found by what it holds: on a loaded machine a later relayout may follow it.
    const QByteArray floatingId = idOf(floating);
    const auto namesFloating = [&floatingId](const QList<QPair<QByteArray, int>>& request) {
        // Matches on the id alone, not on the mode, so the same test serves to find the hand-over
        // request and, negated, the request after restoring.
        return std::any_of(request.cbegin(), request.cend(),
                           [&floatingId](const QPair<QByteArray, int>& entry) { return entry.first == floatingId; });
    };
    const auto requests = layoutRequests(m_sdk);
    const auto handOver = std::find_if(requests.cbegin(), requests.cend(), namesFloating);
    QVERIFY(handOver != requests.cend());
    QCOMPARE(handOver->size(), 2);
    QCOMPARE(handOver->at(0).first, idOf(window));
    QCOMPARE(handOver->at(1), qMakePair(floatingId, 10));

    // The floating window's restore button: the meeting comes back, the floating window goes.
    m_sdk.clearRequests();
    // restoreButton() is a wrapper widget; the click has to go to the real button inside it.
    QTest::mouseClick(floating->restoreButton()->findChild<QAbstractButton*>(), Qt::LeftButton);
    QVERIFY(!window->concerns().isMinimizedToFloating());
    QTRY_VERIFY(!window->isMinimized());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!floating->isVisible());
    // The request that no longer names the floating window: a late one of the
    // hand-over may still come first.
    const auto after = layoutRequests(m_sdk);
    // With the floating window gone, a layout names one window only. Clearing the requests before
    // the click keeps the layouts recorded before minimising from matching here.
    const auto back = std::find_if_not(after.cbegin(), after.cend(), namesFloating);
    QVERIFY(back != after.cend());
    QCOMPARE(back->size(), 1);
    QCOMPARE(back->at(0).first, idOf(window));
}

void TestMeetingFloatingWindow::minimisingBeforeTheCallConnectsOnlyMinimises()
{
    // Built by hand instead of with _connected(), because the call must stop at the connecting
    // state.
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    m_window->show();
    m_window->handleMinimized(true);
    QTRY_VERIFY(m_window->isMinimized());
    QVERIFY(!m_window->concerns().isMinimizedToFloating());
    // Gives a delayed hand-over time to appear; without the wait the next check could pass too
    // early. A floating window that exists but is hidden is accepted as well.
    QTest::qWait(100);
    QVERIFY(!m_window->concerns().floatingShareWindow() || !m_window->concerns().floatingShareWindow()->isVisible());
}

void TestMeetingFloatingWindow::onlyTheWindowsOwnMinimiseHandsOver_data()
{
    QTest::addColumn<bool>("byWindowManager");
    QTest::newRow("title bar button") << false;
    QTest::newRow("window manager") << true;
}

void TestMeetingFloatingWindow::onlyTheWindowsOwnMinimiseHandsOver()
{
    QFETCH(bool, byWindowManager);
    MeetingWindow* window = _connected();
    // The state change has to reach a window that is already on screen, otherwise the window
    // manager row would not test a real minimise.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    m_sdk.clearRequests();
    // The window manager changes the state from outside; the window only hears of it.
    if (byWindowManager)
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    else
        window->handleMinimized(true);
    QTRY_VERIFY(window->isMinimized());
    QTest::qWait(300);
    QCOMPARE(window->concerns().isMinimizedToFloating(), !byWindowManager);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    // The pointer is tested first because a minimise from the window manager may leave no floating
    // window at all.
    QCOMPARE(floating && floating->isVisible(), !byWindowManager);
    // The button's hand-over is asked once: its own minimise that follows asks nothing more.
    int handOvers = 0;
    // The size test comes first and guards at(1). A hand-over is recognised by two windows with
    // the second in mode 10; plain relayouts add nothing to the count.
    for (const auto& request : layoutRequests(m_sdk))
        handOvers += request.size() == 2 && request.at(1).second == 10 ? 1 : 0;
    QCOMPARE(handOvers, byWindowManager ? 0 : 1);
}

void TestMeetingFloatingWindow::showingAgainFromTheTaskbarRestoresToo()
{
    MeetingWindow* window = _connected();
    window->handleMinimized(true);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QTRY_VERIFY(window->isMinimized());
    QTRY_VERIFY(floating->isVisible());
    // Stands for a restore that does not go through the floating window's button: the meeting
    // window must notice its own state change and end the hand-over.
    window->showNormal();
    QTRY_VERIFY(!window->concerns().isMinimizedToFloating());
    window->activateWindow();
    QTRY_VERIFY(!floating->isVisible());
}

void TestMeetingFloatingWindow::anotherMeetingClosesTheSettingWindows()
{
    MeetingWindow* window = _connected();
    window->showAudioDialog();
    window->showDtmfDialog();
    QVERIFY(window->audioDialog()->isVisible());
    QVERIFY(window->dtmfDialog()->isVisible());
    // The same meeting reported again leaves them.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    QVERIFY(window->audioDialog()->isVisible());
    QVERIFY(window->dtmfDialog()->isVisible());
    // Same state but a different meeting id, which alone must close both dialogs, and must do so
    // before emit returns.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0, "meeting-2"));
    QVERIFY(!window->audioDialog()->isVisible());
    QVERIFY(!window->dtmfDialog()->isVisible());
}

void TestMeetingFloatingWindow::handRaiseNoticeStandsBesideTheFloatingWindow()
{
    MeetingWindow* window = _connected();
    window->handleMinimized(true);
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QTRY_VERIFY(floating->isVisible());
    // With a raised hand needed, a click on the floating microphone brings up the notice.
    floating->setNeedHandup(true);
    QAbstractButton* mic = floating->micButton()->findChild<QAbstractButton*>();
    // The second round proves that a notice hidden by its own button can come back. The notice is
    // fetched anew each time, so the test does not rely on the same object being reused.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(mic, Qt::LeftButton);
        auto* notice = qobject_cast<HandupDialog*>(floating->handupNotice());
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        // Right edges lined up, centres level: not centred on the screen.
        const QRect g = floating->geometry();
        // QRect's right() and bottom() name the last pixel inside. With top 100, bottom 300 and a
        // notice 80 high, the expected y is 400 / 2 - 40 = 160.
        QCOMPARE(notice->pos(),
                 QPoint(g.right() - notice->width(), int((g.top() + g.bottom()) / 2 - notice->height() * 0.5)));
        // Its own button only hides it; the next click brings a notice up again.
        notice->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QTRY_VERIFY(!notice->isVisible());
    }
}

ZK_TEST_MAIN(TestMeetingFloatingWindow)
#include "tst_meetingfloatingwindow.moc"
