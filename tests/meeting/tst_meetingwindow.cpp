/*
 * Runs a real MeetingWindow against a fake SDK, from placing or receiving a call to its end, and
 * checks what the user sees, what the SDK is asked and what the window's owner is told. Call
 * states are fed in as adaptor signals through _state() and _connected(); results are read from
 * pages, toolbar buttons, toasts, cache keys, recorded requests and sigMeetingFinished. The
 * adaptor, the cache and the toast are singletons shared by the whole run, so init() clears
 * requests and resume keys and cleanup() deletes the window. Several tests also put back names or
 * settings they change, and the tests that need a signed-in user come last because that login
 * stays.
 */
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkEventBus.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingBehaviourController.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingCallStateController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingNoticeController.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "meeting/features/InfoShow.h"
#include "meeting/features/MeetingSettings.h"
#include "sdk/AudioManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkServiceBackend.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "support/NoticeStripView.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QIcon>
#include <QImage>
#include <QToolButton>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <QStackedWidget>

namespace {
// The pre-meeting page the stack shows.
int shownPage(const QWidget* pages)
{
    // The tests meet index 0 as the calling page, 1 as the invitation, 2 as the page for an ended
    // call and 3 as the password page. The result of findChild() is used unchecked, so the stack
    // has to keep this object name.
    return pages->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
}
} // namespace

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The question the alert asks, read from what it shows: its subtitle and,
// for the two leave questions, whether it offers to end for everyone.
int askedType(CloseMeetingAlert* alert)
{
    const QString subtitle = alert->form()->lb_subTitle_p1->text();
    if (subtitle == QStringLiteral("退出会议"))
        return CloseMeetingAlert::AlertLeave;
    if (subtitle == QStringLiteral("加入会议"))
        return CloseMeetingAlert::AlertJoinNewMeeting;
    // An unknown subtitle gives -1, so a changed text fails the comparison in the test instead of
    // passing for one of the questions.
    if (subtitle != QStringLiteral("离开会议"))
        return -1;
    return alert->findChildren<ZkDialogButton*>().size() == 3 ? CloseMeetingAlert::AlertEnd
                                                                 : CloseMeetingAlert::AlertPWHostLeave;
}

// Keys for FakeKorvSdk::requests(), one for each kind of SDK call the tests count. They have to
// match the fake's numbering: with a wrong key, every check for zero requests would pass
// unnoticed.
constexpr int kMakeCallSlot = 51;
constexpr int kDropCallSlot = 52;
constexpr int kEndMeetingSlot = 53;
constexpr int kAcceptCallSlot = 54;
constexpr int kRejectCallSlot = 55;
constexpr int kConflictQuerySlot = 58;
constexpr int kSetMicMuteSlot = 130;
constexpr int kStartAudioCaptureSlot = 77;
constexpr int kLogSlot = 138;

// Builds one call state report. The tests use state 2 on the way to a connection, 0 for connected
// and 1 for ended; the error code and the reason matter only with state 1. The defaults describe a
// conference at 90001, so pass the remote number when the call was placed to another one.
ZkCallStateInfo callState(int state, int sdkError = 0, const char* reason = "", const char* remote = "90001")
{
    ZkCallStateInfo info;
    info.callState = state;
    info.errorCode = sdkError;
    info.disconnectReason = ZkString(reason);
    info.remoteNumber = ZkString(remote);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// Keeps the requests in the order they came, so a test can tell "on, then off" from the reverse or
// from a repeated one. The rest of the navigator's behaviour is inherited from the recording base.
class AwakeNavigator : public ZkTest::RecordingNavigator
{
public:
    void keepDisplayAwake(bool on) override { awake.append(on); }

    QList<bool> awake;
};
} // namespace

// The meeting window's calls, call states, end reasons and leave roads.
class TestMeetingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shellPaintsItsDarkBackground();
    void bubbleStandsOverItsToolbarButton_data();
    void bubbleStandsOverItsToolbarButton();
    void resumeKeysFollowTheCall();
    void closingByTheCreatorEndsNothing();
    void endReasons_data();
    void endReasons();
    void fourthWrongPasswordFinishes();
    void passwordPageRetriesWithTheEnteredPassword();
    void leaveRoads_data();
    void leaveRoads();
    void hostIsAskedWithTheEndChoice();
    void incomingCallAcceptedOrDeclined_data();
    void incomingCallAcceptedOrDeclined();
    void longCallerNamesKeepToTheWindow_data();
    void longCallerNamesKeepToTheWindow();
    void invitationDuringMeetingSurvivesWithdrawal();
    void contentOnlyWindowRefusesInvitations();
    void callingPageNamesTheCalleeOnceTheServiceTells();
    void streamListNamesTheSignedInUser();
    void infoPopupAndMeetingTimeEvents();
    void sleepEndsTheMeeting();
    void quitClosesWithoutDeleting();
    void schemeLinkAsksThenJoinsWithoutSwitchingOnTheCamera();
    void microphoneAndCameraButtons();
    void durationText_data();
    void durationText();
    void durationCountsTheTicks();
    void annotationEntryFollowsTheTick_data();
    void annotationEntryFollowsTheTick();
    void networkLevelsKeepTheirValue();
    void joinReminderReachesTheStrip();
    void audioDeviceChangeIsToldAndCaptureRestarts_data();
    void storedSettingKeepsTheToolbarShown_data();
    void storedSettingKeepsTheToolbarShown();
    void pressOnTheWindowHidesTheMoreMenu_data();
    void pressOnTheWindowHidesTheMoreMenu();
    void audioDeviceChangeIsToldAndCaptureRestarts();
    void cameraChangeShowsAnEmptyToast();
    void audioOnlyModeDisablesTheCamera();
    void displayStaysAwakeWhileTheWindowLives();
    void windowOffItsScreenIsPinnedUntilBack();
    void hiddenWindowTakesItsStripAlong();
    void callCentrePageShowsAndHides();
    void maximiseButtonIsItsPictureAlone();
    void formKeepsItsProportions();
    void entryToneFollowsTheSessionCount_data();
    void entryToneFollowsTheSessionCount();
    // Signs a user in for the user's store: keep last.
    void placedCallTakesStoredOrSharingMutes_data();
    void placedCallTakesStoredOrSharingMutes();
    void placedCallNamesTheLocalTileOnlyWithoutAUserName_data();
    void placedCallNamesTheLocalTileOnlyWithoutAUserName();

private:
    MeetingWindow* _connected(const char* number = "90001");
    void _state(const ZkCallStateInfo& info);

    // The adaptor keeps using this object through the address given in initTestCase(), so it has
    // to outlive every window made by the tests.
    FakeKorvSdk m_sdk;
    // Guarded, since a window can go before cleanup() runs: some tests delete it themselves. The
    // pointer is then null and the second delete does nothing.
    QPointer<MeetingWindow> m_window;
};

void TestMeetingWindow::initTestCase()
{
    // The fake has to be in place before init(), which must report 0, before any window starts to
    // talk to the adaptor.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Written straight into the adaptor's sign-in record, with no login. resumeKeysFollowTheCall()
    // expects to find this account among the resume keys.
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingWindow::init()
{
    m_sdk.clearRequests();
    // These keys outlive a window. An end reason such as STATE:200 left by the test before would
    // let the next check of the stored reason pass on old data.
    ZkCache::instance()->remove(QStringList{ZkCacheKey::meetingResumeNum(), ZkCacheKey::meetingResumeAccount(),
                                            ZkCacheKey::meetingResumeEndReason(),
                                            ZkCacheKey::meetingResumeLastTime()});
}

void TestMeetingWindow::cleanup()
{
    delete m_window;
}

void TestMeetingWindow::_state(const ZkCallStateInfo& info)
{
    // Emitted by the adaptor itself and not through the fake's callbacks, so no other thread is
    // involved and the tests can read most results right after the call.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(info);
}

// Creates a window, places a call and reports state 2 and then 0, the order a placed call goes
// through. Requests recorded on the way are kept, so a test that counts must clear them first. The
// window stays with m_window; the returned pointer is borrowed.
MeetingWindow* TestMeetingWindow::_connected(const char* number)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QString::fromLatin1(number), QStringLiteral("Ann"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    _state(callState(2));
    _state(callState(0, 0, "", number));
    return m_window;
}

void TestMeetingWindow::shellPaintsItsDarkBackground()
{
    MeetingWindow* window = _connected();
    // Qt paints a style sheet background on a plain QWidget subclass only with this attribute set.
    // Without it the dark background would be missing from the picture grabbed below.
    QVERIFY(window->testAttribute(Qt::WA_StyledBackground));
    const QImage shot = window->grab().toImage();
    // Away from the title bar and the toolbar: the window's own background.
    const QColor centre = shot.pixelColor(shot.width() / 2, 80);
    // The sample is taken 80 pixels down, clear of the 32 pixel title bar. Lightness runs from 0
    // to 255, so below 60 accepts a range of dark colours.
    QVERIFY2(centre.lightness() < 60, qPrintable(centre.name()));
    // The toolbar band between its buttons is the bar's own dark blue.
    const QColor band = shot.pixelColor(shot.width() / 2, shot.height() - 20);
    // Taken 20 pixels above the bottom edge, inside the bar. Here the exact colour counts, as a
    // bar painted by something else could well be dark too.
    QVERIFY2(band == QColor(36, 41, 54), qPrintable(band.name()));
}

void TestMeetingWindow::bubbleStandsOverItsToolbarButton_data()
{
    QTest::addColumn<bool>("barShown");
    QTest::newRow("bar shown") << true;
    QTest::newRow("bar hidden") << false;
}

void TestMeetingWindow::bubbleStandsOverItsToolbarButton()
{
    QFETCH(bool, barShown);
    MeetingWindow* window = _connected();
    window->resize(960, 628);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* bubble = new QWidget(window);
    bubble->resize(200, 66);
    // Starts in the corner, so that both coordinates have to change for the final comparison to
    // hold.
    bubble->move(0, 0);
    bubble->show();
    window->toolBarVisible(barShown);
    window->refreshOnBottomBarBubblePos(bubble, ZkToolBarButton::ButtonMore);
    // Its arrow's x comes from the bar, whatever place it had; it stands on
    // the bar, or on the window's bottom edge while the bar is hidden.
    const int x = int(window->toolBarController()->toolBar()->getXDependingOnArrow(ZkToolBarButton::ButtonMore));
    QVERIFY(x > 0);
    const int holder = window->findChild<QWidget*>(QStringLiteral("bottom_bar_holder"))->height();
    // The bubble is 66 pixels high and keeps a gap of 4. In a window 628 high its top is at 628 -
    // 66 - 4 = 558 with the bar hidden; with the bar shown the height of its holder comes off as
    // well, so a holder of 56 would give 502.
    QCOMPARE(bubble->pos(), QPoint(x, window->height() - 66 - (barShown ? holder : 0) - 4));
}

void TestMeetingWindow::resumeKeysFollowTheCall()
{
    ZkCache* cache = ZkCache::instance();
    // Taken before the call connects, so the time stored on connecting can be equal to it or
    // later, but never earlier.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    MeetingWindow* window = _connected();
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeNum()), QStringLiteral("90001"));
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeAccount()), QStringLiteral("ann@mivolane.test"));
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeEndReason()), QString());
    // Compared with "not earlier" instead of "equal", because the clock may pass into the next
    // second between the two readings.
    QVERIFY(cache->getInt64(ZkCacheKey::meetingResumeLastTime(), 0) >= before);
    QCOMPARE(window->stateWidget()->isVisible(), false);
    // Waits for the first tick of the real timer. The polling is much finer than a second, so the
    // value 1 is seen before the next tick turns it into 2.
    QTRY_COMPARE(window->concerns().notices().durationSeconds(), qint64(1));
    QCOMPARE(window->concerns().notices().meetingTimeText(), QStringLiteral("00:01"));

    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    _state(callState(1, 0, "SIG:496"));
    // The reason is stored while the report is being handled, before the owner hears of the end.
    // It is read without any wait.
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeEndReason()), QStringLiteral("SIG:496"));
    // The tick runs through the disconnection until the window goes.
    const qint64 ticks = window->concerns().notices().durationSeconds();
    // The owner is told only after a delay, so the event loop has to run; 3 seconds is the limit,
    // not the expected time.
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().value(0).toString(), QStringLiteral("SIG:496"));
    QTRY_VERIFY(window->concerns().notices().durationSeconds() > ticks);
}

void TestMeetingWindow::closingByTheCreatorEndsNothing()
{
    // Kept out of m_window on purpose: the window has to delete itself here, and the guard below
    // is what sees it go.
    auto* window = ZkMeetingWindow::create(false, nullptr);
    window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                     ZkCallMode(0));
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    QPointer<ZkMeetingWindow> guard(window);
    // Closing in this way is the creator's own decision, so it is not reported back as a finished
    // meeting and sends no drop request. The window then deletes itself through the event loop.
    window->closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseByHome);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
    QTRY_VERIFY(guard.isNull());
}

void TestMeetingWindow::endReasons_data()
{
    // Each row is one report of state 1. Error code and reason go in; the rest is expected: the
    // page shown, whether the meeting counts as finished at once, the delay before the owner is
    // told, the text on the page and the toast. The meeting column tells whether the call was
    // connected first.
    QTest::addColumn<int>("sdkError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("finishedAtOnce");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("tipText");
    QTest::addColumn<QString>("toast");

    // delay -1: an alert or an answer decides, no timed end. Toast "*": any
    // text; empty: none.
    QTest::newRow("1002") << 1002 << "" << false << 2 << true << 3000 << "" << "*";
    QTest::newRow("1006 (a wrong number)") << 1006 << "SIG:404" << false << 2 << true << 2000 << ""
                                           << "无效的号码，请重新输入";
    // Compare with the next row: the reason alone ends the call after 2 seconds, but together with
    // error code 1005 the code decides and the password page comes up with no end at all.
    QTest::newRow("SIG:491") << 0 << "SIG:491" << false << 2 << true << 2000 << "" << "已在其他终端处理";
    QTest::newRow("1005 with SIG:491 retries the password") << 1005 << "SIG:491" << false << 3 << false << -1 << ""
                                                            << "";
    // With neither code nor reason the state page itself carries the text, so no toast is expected
    // on top of it.
    QTest::newRow("empty") << 0 << "" << false << 2 << true << 3000 << "号码不正确" << "";
    // This row and the next two leave the calling page in place with no timed end. SIG:402 and
    // CHARGE:671 have a dialog pending instead, and CHARGE:670 sends a conflict query to the SDK.
    QTest::newRow("SIG:402") << 0 << "SIG:402" << false << 0 << false << -1 << "" << "";
    QTest::newRow("CHARGE:670") << 0 << "CHARGE:670" << false << 0 << false << -1 << "" << "";
    QTest::newRow("CHARGE:671") << 0 << "CHARGE:671" << false << 0 << false << -1 << "" << "";
    // The meeting does not yet count as finished when the report has been handled, though the end
    // follows after 1 millisecond, with nothing shown to the user.
    QTest::newRow("SIG:422") << 0 << "SIG:422" << false << 0 << false << 1 << "" << "";
    // The same reason gives two delays: a call that never connected ends after 1 millisecond, a
    // connected meeting after 1000. Neither shows a text, as this is the ordinary end of a call.
    QTest::newRow("STATE:200 point to point") << 0 << "STATE:200" << false << 0 << true << 1 << "" << "";
    QTest::newRow("STATE:200 meeting") << 0 << "STATE:200" << true << 0 << true << 1000 << "" << "";
    // Stands for the reasons without a rule of their own: the state page, some toast text, and the
    // end after 2 seconds.
    QTest::newRow("other") << 0 << "SIG:403" << false << 2 << true << 2000 << "" << "*";
}

void TestMeetingWindow::endReasons()
{
    QFETCH(int, sdkError);
    QFETCH(QString, reason);
    QFETCH(bool, meeting);
    QFETCH(int, page);
    QFETCH(bool, finishedAtOnce);
    QFETCH(int, delayMs);
    QFETCH(QString, tipText);
    QFETCH(QString, toast);

    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    // Only the rows marked as a meeting connect first; the others get the end while the call is
    // still being placed. That is why _connected() is not used here.
    if (meeting)
        _state(callState(0));
    QSignalSpy finished(m_window.data(), &ZkMeetingWindow::sigMeetingFinished);
    QElapsedTimer clock;
    clock.start();
    _state(callState(1, sdkError, reason.toUtf8().constData()));
    // Read before the event loop runs, so it shows what the report itself did and not what a timer
    // did afterwards.
    QCOMPARE(m_window->isMeetingFinish(), finishedAtOnce);
    // The password page may come up through the event loop, so it gets time. The other pages have
    // to be right as soon as the report is handled.
    if (page == 3)
        QTRY_COMPARE(shownPage(m_window->stateWidget()), 3);
    else
        QCOMPARE(shownPage(m_window->stateWidget()), page);
    if (!tipText.isEmpty())
        QCOMPARE(m_window->stateWidget()->findChild<QLabel*>(QStringLiteral("tv_toast_tips"))->text(), tipText);
    if (!toast.isEmpty()) {
        // The reason is where the user looks: shown, over the state page.
        ZkToastDialog* shown = ZkToast::instance()->currentToast();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        if (toast == QLatin1String("*"))
            QVERIFY(!shown->label()->text().trimmed().isEmpty());
        else
            QCOMPARE(shown->label()->text(), toast);
        // childAt() returns the topmost child at the toast's centre. That has to be the toast or
        // something inside it, such as its label; any other widget would mean a page lies over the
        // text.
        QWidget* top = m_window->childAt(shown->geometry().center());
        QVERIFY(top && (top == shown || shown->isAncestorOf(top)));
    }
    if (reason == QLatin1String("CHARGE:670"))
        QCOMPARE(m_sdk.requests(kConflictQuerySlot).size(), 1);
    if (delayMs < 0) {
        // Lets the event loop run so that a short timed end, like the 1 millisecond ones above,
        // would have come by now. The dialog or the SDK's answer has to decide instead.
        QTest::qWait(600);
        QCOMPARE(finished.count(), 0);
        if (reason == QLatin1String("SIG:402") || reason == QLatin1String("CHARGE:671"))
            QVERIFY(m_window->concerns().callStates().pendingDialog());
        return;
    }
    // Delay 3000: up to 5000 milliseconds are allowed, and nothing before 3000 * 94 / 100 = 2820
    // is accepted. Delay 1: the whole-number division gives 0, so only the upper limit counts.
    QVERIFY(finished.wait(delayMs + 2000));
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= delayMs * 94 / 100, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(m_window->isMeetingFinish());
    // A second announcement already queued gets a moment to arrive before the count of exactly one
    // is checked.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);
}

void TestMeetingWindow::fourthWrongPasswordFinishes()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90002"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    QSignalSpy finished(m_window.data(), &ZkMeetingWindow::sigMeetingFinished);
    // Three wrong passwords bring the password page back with the owner told nothing; the fourth
    // shows the page too but also finishes the meeting. The count is therefore 0, 0, 0, 1 over the
    // rounds, and it belongs to the one window that lives through the loop.
    for (int i = 1; i <= 4; ++i) {
        // Puts the calling page back, so that reaching page 3 below proves this round's report and
        // not the page left from the round before.
        m_window->stateWidget()->setMeetingState(MeetingStateWidget::StateOutgoing);
        // The error code stays 0: the reason alone has to lead to the password page.
        _state(callState(1, 0, "InvalidConfPasswd", "90002"));
        QTRY_COMPARE(shownPage(m_window->stateWidget()), 3);
        QCOMPARE(finished.count(), i == 4 ? 1 : 0);
    }
    QCOMPARE(finished.first().value(0).toString(), QStringLiteral("InvalidConfPasswd"));
}

void TestMeetingWindow::passwordPageRetriesWithTheEnteredPassword()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90002"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    _state(callState(1, 1005, "InvalidConfPasswd", "90002"));
    QTRY_COMPARE(shownPage(m_window->stateWidget()), 3);
    // Drops the request of the first makeCall(), so the one counted below is the retry.
    m_sdk.clearRequests();
    auto* edit = m_window->stateWidget()->findChild<QLineEdit*>(QStringLiteral("et_password"));
    edit->setText(QStringLiteral("4321"));
    // Emits the line edit's own signal, which is what Enter in the field leads to, without needing
    // keyboard focus or a shown window.
    QMetaObject::invokeMethod(edit, "returnPressed");
    const QList<FakeKorvSdk::Request> calls = m_sdk.requests(kMakeCallSlot);
    QCOMPARE(calls.size(), 1);
    // The password may be recorded as bytes or as a string, and a QVariant of one type need not
    // equal the other, so either form is accepted. Its place among the arguments is left open.
    QVERIFY(calls.first().arguments.contains(QVariant(QByteArray("4321"))) ||
            calls.first().arguments.contains(QVariant(QStringLiteral("4321"))));
}

void TestMeetingWindow::leaveRoads_data()
{
    // The road names the way the user or the service ends a connected call. An alert type of -1
    // means the road leaves without asking; the last two columns are the end reason kept for the
    // next start and the number of drop requests.
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("alertType");
    QTest::addColumn<QString>("storedReason");
    QTest::addColumn<int>("drops");

    QTest::newRow("hang-up button") << "hangup" << -1 << "from close dialog" << 1;
    // The only road that asks first. Type 0 is the leave question, the same one
    // hostIsAskedWithTheEndChoice() meets after onCloseAction().
    QTest::newRow("title close button") << "title" << 0 << "from close dialog" << 1;
    QTest::newRow("window manager close") << "wm" << -1 << "from close dialog" << 1;
    QTest::newRow("closed with no form") << "close" << -1 << "from close dialog" << 1;
    QTest::newRow("waiting room leave") << "waiting" << -1 << "from close dialog" << 1;
    // Hanging up on the calling page stores the ordinary end reason, although the request sent to
    // the SDK is the same single drop.
    QTest::newRow("calling page hang-up") << "outgoing" << -1 << "STATE:200" << 1;
    // The service has already ended the call here, so there is nothing left to drop.
    QTest::newRow("call ended by the service") << "ended" << -1 << "STATE:200" << 0;
}

void TestMeetingWindow::leaveRoads()
{
    QFETCH(QString, road);
    QFETCH(int, alertType);
    QFETCH(QString, storedReason);
    QFETCH(int, drops);

    MeetingWindow* window = _connected();
    m_sdk.clearRequests();
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    if (road == QLatin1String("hangup")) {
        // A click on the real button, so the way from the toolbar to the window is part of the
        // test.
        ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonHangup)->click();
    } else if (road == QLatin1String("title")) {
        window->onCloseAction();
    } else if (road == QLatin1String("wm")) {
        // Alt+F4 or a task list: the close comes from outside the application.
        QCloseEvent close;
        // Qt marks events from the window system as spontaneous and offers no public setter. This
        // class from the Qt Test headers can set the mark, which tells this road from close()
        // called in the program.
        QSpontaneKeyEvent::setSpontaneous(&close);
        // event() is protected in QWidget but public in QObject, hence the cast. The call is
        // virtual and still reaches the window's own handler.
        static_cast<QObject*>(window)->event(&close);
        QVERIFY(close.isAccepted());
    } else if (road == QLatin1String("close")) {
        window->close();
    } else if (road == QLatin1String("waiting")) {
        // The waiting room page is brought up first, so that its leave button is clicked from the
        // state it belongs to. The calling page gets the same treatment below.
        window->stateWidget()->setMeetingState(MeetingStateWidget::StateWaitingRoom);
        window->stateWidget()->findChild<QPushButton*>(QStringLiteral("bt_leave_meeting"))->click();
    } else if (road == QLatin1String("outgoing")) {
        window->stateWidget()->setMeetingState(MeetingStateWidget::StateOutgoing);
        window->stateWidget()->findChild<QPushButton*>(QStringLiteral("bt_outgoing_drop"))->click();
    } else {
        _state(callState(1, 0, "STATE:200"));
    }
    if (alertType >= 0) {
        QVERIFY(window->closeAlert());
        QCOMPARE(askedType(window->closeAlert()), alertType);
        // While the question is open nothing may have been announced; the answer 1 that follows
        // confirms the leave, as 0 cancels it.
        QCOMPARE(finished.count(), 0);
        window->closeAlert()->btnClickAction(1);
    }
    QTRY_COMPARE(finished.count(), 1);
    // Read after the owner was told, so a later step of the closing that overwrote the reason
    // would show here.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::meetingResumeEndReason()), storedReason);
    // The call's own end after a leave reaches the owner no second time.
    _state(callState(1, 0, "STATE:200"));
    // In endReasons() a connected meeting that ends with STATE:200 is announced after 1000
    // milliseconds. Waiting 1200 gives a second announcement, if there were one, time to arrive.
    QTest::qWait(1200);
    QCOMPARE(finished.count(), 1);
    // The owner hears STATE:200 on every road. The text about the close dialog goes only into the
    // resume key.
    QCOMPARE(finished.first().value(0).toString(), QStringLiteral("STATE:200"));
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), drops);
    QVERIFY(window->isMeetingFinish());
}

void TestMeetingWindow::hostIsAskedWithTheEndChoice()
{
    MeetingWindow* window = _connected();
    // A cancelled question leaves the meeting running.
    window->onCloseAction();
    QCOMPARE(askedType(window->closeAlert()), int(CloseMeetingAlert::AlertLeave));
    // Answer 0 cancels: the meeting is not marked as finished and no drop request goes out.
    window->closeAlert()->btnClickAction(0);
    QVERIFY(!window->isMeetingFinish());
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
}

void TestMeetingWindow::incomingCallAcceptedOrDeclined_data()
{
    // The last three columns are counts of what one click causes: accept requests together with
    // the accepted signal, reject requests, and announced ends. Declining the only call ends the
    // window's meeting, hence one reject and one end.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("rejects");
    QTest::addColumn<int>("ends");
    QTest::newRow("accept") << "bt_invite_accept" << 1 << 0 << 0;
    QTest::newRow("decline") << "bt_invite_drop" << 0 << 1 << 1;
}

void TestMeetingWindow::incomingCallAcceptedOrDeclined()
{
    QFETCH(QString, button);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->show();
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    // The caller's name travels as base64. The tags in it would vanish in a label that takes its
    // text for rich text, so the comparison with the full text below proves they stay as typed.
    info.callerName = ZkString(QByteArray("Alice <b>Chen</b>").toBase64().constData());
    info.text3 = ZkString("90001");
    // No call is running, so the invitation takes the window's own page 1.
    // invitationDuringMeetingSurvivesWithdrawal() passes false in place of the true and gets a
    // separate dialog.
    m_window->onMeetingInvited(QStringLiteral("Ann"), info, true, false);
    QCOMPARE(shownPage(m_window->stateWidget()), 1);
    auto* name = m_window->stateWidget()->findChild<QLabel*>(QStringLiteral("tv_invite_name"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // The name stands between the Unicode isolates U+2068 and U+2069, so its writing direction
    // cannot disturb the words that follow it.
    QCOMPARE(name->text(), QChar(0x2068) + QStringLiteral("Alice <b>Chen</b>") + QChar(0x2069) + QStringLiteral("邀请您视频通话"));
    QVERIFY(m_window->concerns().calls().isRinging());
    QSignalSpy accepted(m_window.data(), &ZkMeetingWindow::sigAcceptedCall);
    QSignalSpy finished(m_window.data(), &ZkMeetingWindow::sigMeetingFinished);
    m_window->stateWidget()->findChild<QPushButton*>(button)->click();
    // QTEST compares with the column of that name in the current row. The accepted signal is held
    // to the same column, as it goes with the request.
    QTEST(m_sdk.requests(kAcceptCallSlot).size(), "accepts");
    QTEST(accepted.count(), "accepts");
    QTEST(m_sdk.requests(kRejectCallSlot).size(), "rejects");
    QTEST(finished.count(), "ends");
    // Accepting leaves the pages to the call states: never back to the calling page.
    if (m_window && !finished.count())
        QVERIFY(shownPage(m_window->stateWidget()) != 0);
    // Either answer has to stop the ringing, whichever page the window shows afterwards.
    QVERIFY(!m_window->concerns().calls().isRinging());
}

void TestMeetingWindow::longCallerNamesKeepToTheWindow_data()
{
    QTest::addColumn<QString>("caller");
    // The three names break lines differently: words can wrap at spaces, the run of W offers no
    // place to wrap, and CJK text may break between most characters. Each has to fit without the
    // window growing.
    QTest::newRow("600 Latin characters in words") << QStringLiteral("Alexandra ").repeated(60);
    QTest::newRow("600 Latin characters, no space") << QString(600, QLatin1Char('W'));
    QTest::newRow("300 CJK characters") << QStringLiteral("陈").repeated(300);
}

void TestMeetingWindow::longCallerNamesKeepToTheWindow()
{
    QFETCH(QString, caller);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // A label's size hint follows its text, so a name this long could widen the window through its
    // layout and push the buttons off the screen. The width is noted before the name arrives.
    const int widthBefore = m_window->width();
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    // Base64 is taken over the UTF-8 bytes, so a name outside Latin script survives the way as
    // well.
    info.callerName = ZkString(caller.toUtf8().toBase64().constData());
    info.text3 = ZkString("90001");
    m_window->onMeetingInvited(QStringLiteral("Ann"), info, true, false);
    QCOMPARE(shownPage(m_window->stateWidget()), 1);
    auto* name = m_window->stateWidget()->findChild<QLabel*>(QStringLiteral("tv_invite_name"));
    QTRY_VERIFY(name->isVisible());
    // The label holds the whole name, and the window keeps its width.
    QCOMPARE(name->text(), QChar(0x2068) + caller + QChar(0x2069) + QStringLiteral("邀请您视频通话"));
    QCOMPARE(m_window->width(), widthBefore);
    QVERIFY(name->toolTip().isEmpty());
    const QRect screen = m_window->screen()->geometry();
    for (const char* button : {"bt_invite_accept", "bt_invite_drop"}) {
        auto* widget = m_window->stateWidget()->findChild<QPushButton*>(QLatin1String(button));
        // mapToGlobal() of a null point is the button's top left corner on the screen. Window and
        // screen are both checked, as a window could itself reach over the screen's edge.
        const QRect onScreen(widget->mapToGlobal(QPoint()), widget->size());
        QVERIFY2(screen.contains(onScreen) && m_window->geometry().contains(onScreen), button);
    }
}

void TestMeetingWindow::invitationDuringMeetingSurvivesWithdrawal()
{
    MeetingWindow* window = _connected();
    ZkCallInfo info;
    info.callerNumber = ZkString("200002");
    info.callerName = ZkString("Bob");
    // During a meeting the invitation must not replace the meeting's page. It comes as a dialog of
    // its own, with no parent, so findChild() on the window finds nothing.
    window->onMeetingInvited(QStringLiteral("Ann"), info, false, false);
    QPointer<QWidget> first = window->findChild<QWidget*>(QStringLiteral("InvitedCallingDialog"));
    QVERIFY(!first);
    // The dialog has no parent: find it among the top-level widgets.
    QWidget* dialog = nullptr;
    // Hidden widgets with the same name are passed over, since a closed dialog may still wait for
    // its deletion.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("InvitedCallingDialog") && widget->isVisible())
            dialog = widget;
    QVERIFY(dialog);
    QPointer<QWidget> guard(dialog);
    window->onMeetingInvited(QStringLiteral("Ann"), info, false, false);
    // A second invitation replaces the first dialog. The guard is read without running the event
    // loop, so the old dialog has to be deleted directly and not later.
    QVERIFY(guard.isNull());
    emit KorvSdkAdaptor::getInstance()->sigInvitedCanceled();
    QTRY_VERIFY(!window->concerns().calls().isRinging());
    // Withdrawn again after the dialogs are gone: nothing left to touch.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit KorvSdkAdaptor::getInstance()->sigInvitedCanceled();
    // Withdrawing an invitation concerns only the invitation: the running meeting stays, and its
    // own call is not dropped.
    QVERIFY(!window->isMeetingFinish());
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
}

void TestMeetingWindow::contentOnlyWindowRefusesInvitations()
{
    // The content-only window is created with true and calls with mode 6. Both belong together, as
    // in placedCallTakesStoredOrSharingMutes().
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(true, nullptr));
    m_window->makeCall(QStringLiteral("90004"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(6));
    _state(callState(0, 0, "", "90004"));
    m_sdk.clearRequests();
    QSignalSpy finished(m_window.data(), &ZkMeetingWindow::sigMeetingFinished);
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    m_window->onMeetingInvited(QStringLiteral("Ann"), info, false, false);
    // One reject answers the invitation, and no drop is sent: mixing the two up would end the
    // window's own call. Nothing rings and the owner hears nothing.
    QCOMPARE(m_sdk.requests(kRejectCallSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!m_window->concerns().calls().isRinging());
    QVERIFY(!m_window->isMeetingFinish());
}

void TestMeetingWindow::placedCallTakesStoredOrSharingMutes_data()
{
    // useDefaults switches the stored mute choices on; mode 6 is the content-only call. The last
    // two columns are the mutes that have to reach the SDK.
    QTest::addColumn<bool>("useDefaults");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sentCameraMuted");
    QTest::addColumn<bool>("sentMicMuted");
    // Asked for: camera on, microphone muted. Stored defaults: camera off, microphone on.
    QTest::newRow("as asked") << false << 0 << false << true;
    // The stored pair replaces the asked one: camera on and microphone muted turn into camera
    // muted and microphone on.
    QTest::newRow("stored defaults") << true << 0 << true << false;
    // A content-only call sends neither picture nor sound, so both mutes are set whatever was
    // asked. The last row shows that this wins over the stored defaults too, where the microphone
    // would be on.
    QTest::newRow("content only") << false << 6 << true << true;
    QTest::newRow("content only over defaults") << true << 6 << true << true;
}

void TestMeetingWindow::placedCallTakesStoredOrSharingMutes()
{
    QFETCH(bool, useDefaults);
    QFETCH(int, mode);
    // The choices live in the signed-in user's store.
    if (KorvSdkAdaptor::getInstance()->getUserId() != 7) {
        // The login is reported through the SDK's callback on a foreign thread, so the adaptor
        // takes over the user id in its own way. It is needed once; later rows find id 7 already
        // there.
        m_sdk.fire(
            [](IKorvSDKCallbacks& callbacks) {
                ZkAccountInfo account;
                account.userId = 7;
                callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
            },
            FakeKorvSdk::Thread::Foreign);
        // The report crosses threads, so the id changes only once the event loop has run. Storing
        // the choices before that would put them where the window does not look.
        QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getUserId(), 7LL);
    }
    ZkCache* cache = ZkCache::instance();
    // The choices have to be stored before makeCall(), which settles the mutes of the call it
    // places.
    cache->set(useDefaults, ZkCacheKey::useMicCameraMuteDefault());
    cache->set(true, ZkCacheKey::cameraMuteDefault());
    cache->set(false, ZkCacheKey::micMuteDefault());
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(mode == 6, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, true, QString(), QString(),
                       ZkCallMode(mode));
    // Removed before the first check, because a failing check returns at once and would leave the
    // defaults in the store for the next row.
    cache->remove(QStringList{ZkCacheKey::useMicCameraMuteDefault(), ZkCacheKey::cameraMuteDefault(),
                              ZkCacheKey::micMuteDefault()});
    const QList<FakeKorvSdk::Request> calls = m_sdk.requests(kMakeCallSlot);
    QCOMPARE(calls.size(), 1);
    // Positions 6 and 7 of the recorded call hold the camera and the microphone mute. In the first
    // row they are false and true, just as passed to makeCall().
    QTEST(calls.first().arguments.value(6).toBool(), "sentCameraMuted");
    QTEST(calls.first().arguments.value(7).toBool(), "sentMicMuted");
    // The same two flags are kept for the waiting room, so they have to agree with what was sent
    // and not with what was asked.
    QTEST(cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false), "sentCameraMuted");
    QTEST(cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false), "sentMicMuted");
    QVERIFY(m_window->isVisible());
    QCOMPARE(shownPage(m_window->stateWidget()), 0);
    // An outgoing call counts as ringing until it is answered, so the calling page and the ring go
    // together.
    QVERIFY(m_window->concerns().calls().isRinging());
}

void TestMeetingWindow::placedCallNamesTheLocalTileOnlyWithoutAUserName_data()
{
    // userName is the name the adaptor keeps, accountName the one in the sign-in record, tileName
    // the one expected on the local tile. The call itself is always placed as Ann.
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("tileName");
    // The adaptor's kept user name decides, not the sign-in record's name.
    QTest::newRow("no user name") << QString() << QStringLiteral("Signed In") << QStringLiteral("Ann");
    QTest::newRow("user name kept") << QStringLiteral("Demo User") << QString() << QStringLiteral("Demo User");
}

void TestMeetingWindow::placedCallNamesTheLocalTileOnlyWithoutAUserName()
{
    QFETCH(QString, userName);
    QFETCH(QString, accountName);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Both names belong to the shared adaptor, so they are noted here and put back before the
    // check.
    const QString userBefore = sdk->getUserName();
    const QString accountBefore = sdk->signedInAccount().displayName;
    sdk->setUserName(userName);
    sdk->signedInAccount().displayName = accountName;
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    // Copied out first and compared last: a failing QTEST returns from the function and would
    // otherwise skip putting the names back.
    const QString shown = QString::fromUtf8(m_window->call().localStream.displayName.c_str());
    sdk->setUserName(userBefore);
    sdk->signedInAccount().displayName = accountBefore;
    QTEST(shown, "tileName");
}

void TestMeetingWindow::callingPageNamesTheCalleeOnceTheServiceTells()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    QCOMPARE(shownPage(m_window->stateWidget()), 0);
    auto* name = m_window->stateWidget()->findChild<QLabel*>(QStringLiteral("tv_outgoing_name"));
    QVERIFY(name);
    // Placing the call knows only a number. Until the service has answered, the page must not
    // claim to be calling anybody by name.
    QVERIFY2(!name->text().contains(QStringLiteral("正在呼叫")), qPrintable(name->text()));
    ZkCallUserInfo info;
    // As used here, text2 is the number, text4 the name and text6 the kind of number. The number
    // is the one that was dialled, so the answer belongs to this call.
    info.text2 = ZkString("90001");
    info.text4 = ZkString("Weekly sync");
    info.text6 = ZkString("CONFERENCE");
    m_window->onUserInfoByNumber(info);
    QVERIFY2(name->text().startsWith(QStringLiteral("正在呼叫")), qPrintable(name->text()));
    QVERIFY(name->text().contains(QStringLiteral("Weekly sync")));

    // A long name is elided on the right to 260 pixels of the label's font,
    // whatever the label's own width; no name, no number: the number shows.
    const QString longName = QString(40, QLatin1Char('W')) + QStringLiteral("tail");
    const QByteArray longUtf8 = longName.toUtf8();
    info.text4 = ZkString(longUtf8.constData());
    m_window->onUserInfoByNumber(info);
    QVERIFY2(name->text().startsWith(QStringLiteral("正在呼叫") + QChar(0x2068) + QStringLiteral("WWW")),
             qPrintable(name->text()));
    // U+2026 is the ellipsis. Finding it while the word at the end of the name is gone shows the
    // text was cut on the right.
    QVERIFY2(name->text().contains(QChar(0x2026)), qPrintable(name->text()));
    QVERIFY(!name->text().contains(QStringLiteral("tail")));
    const int shown = QFontMetrics(name->font()).horizontalAdvance(name->text());
    // The whole line is measured, prefix and isolates included. The upper limit is the rule; the
    // lower one makes sure the text was cut close to the limit and not far short of it.
    QVERIFY2(shown <= 260 && shown > 200, qPrintable(QString::number(shown)));
    QVERIFY(name->toolTip().isEmpty());
    // With an empty name the page falls back on the number from the same record, so the user still
    // sees who is being called.
    info.text4 = ZkString("");
    m_window->onUserInfoByNumber(info);
    QVERIFY2(name->text().contains(QStringLiteral("90001")), qPrintable(name->text()));
}

void TestMeetingWindow::streamListNamesTheSignedInUser()
{
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString before = sdk->getUserName();
    sdk->setUserName(QStringLiteral("Demo User"));
    // An empty stream list is enough: the title is made anew from the user name the adaptor holds
    // at that moment, which was changed after the call had connected.
    emit sdk->sigStreamChanged({});
    // The title, then the signed-in user: not the name this call was placed with.
    const QString ident = window->concerns().windowIdentText();
    QVERIFY2(ident.endsWith(QStringLiteral("-Demo User")), qPrintable(ident));
    QVERIFY2(!ident.contains(QStringLiteral("Ann")), qPrintable(ident));
    sdk->setUserName(before);
}

void TestMeetingWindow::infoPopupAndMeetingTimeEvents()
{
    MeetingWindow* window = _connected();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* info = window->findChild<QToolButton*>(QStringLiteral("bt_info_show"));
    // Two QIcon objects cannot be compared by content, so both sides are drawn at 16 by 16 and
    // compared as images.
    const auto picture = [info] { return info->icon().pixmap(QSize(16, 16)).toImage(); };
    const auto file = [](const char* path) {
        return QIcon(QString::fromLatin1(path)).pixmap(QSize(16, 16)).toImage();
    };
    const QImage normal = file(":/res/meeting/icon_info_normal.png");
    // A picture that failed to load would be null and equal to any other null one. This check and
    // the next make sure the comparisons further down can tell the two pictures apart.
    QVERIFY(!normal.isNull());
    QVERIFY(normal != file(":/res/meeting/icon_info_hover.png"));
    // The button has its picture before the pointer ever reaches it.
    QCOMPARE(picture(), normal);
    QEvent enter(QEvent::HoverEnter);
    // Sent straight to the button, so the test does not depend on where the real pointer is.
    QCoreApplication::sendEvent(info, &enter);
    QPointer<InfoShow> popup = window->infoPopup();
    QVERIFY(popup && popup->isVisible());
    window->updateBtnShowInfoHoverState(true);
    QCOMPARE(picture(), file(":/res/meeting/icon_info_hover.png"));
    // Leaving the button gives the pointer time to reach the popup: it closes later, not at once.
    QEvent leave(QEvent::HoverLeave);
    QCoreApplication::sendEvent(info, &leave);
    // Still there right after the pointer left. Closing at once would make the popup impossible to
    // reach with the mouse.
    QVERIFY(popup);
    QTRY_VERIFY(!window->infoPopup());
    QCOMPARE(picture(), normal);

    // A right double click on the meeting time opens the debug panel and goes on to the label;
    // a left one is taken.
    auto* time = window->findChild<QLabel*>(QStringLiteral("tv_meeting_time"));
    // eventFilter() is public in QObject, so it is called through the base type, whatever access
    // the window gives its own version.
    QObject* filter = window;
    QMouseEvent right(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // The return value is Qt's rule for filters: false lets the event go on to the label, true
    // stops it here.
    QVERIFY(!filter->eventFilter(time, &right));
    QMouseEvent left(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(filter->eventFilter(time, &left));
}

void TestMeetingWindow::sleepEndsTheMeeting()
{
    MeetingWindow* window = _connected();
    m_sdk.clearRequests();
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    // True stands for going to sleep, false for waking. The request count runs on over both, so it
    // is 1 here and 2 after waking.
    window->onDormancyStateChanged(true);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
    // Waking ends it again; its owner hears of the end once.
    window->onDormancyStateChanged(false);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 2);
    QCOMPARE(finished.count(), 1);
}

void TestMeetingWindow::quitClosesWithoutDeleting()
{
    MeetingWindow* window = _connected();
    m_sdk.clearRequests();
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    // Unlike a close by the creator, which deletes the window, this one only closes it: the call
    // is dropped, the owner is told nothing and the object stays.
    window->closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseBySelf);
    // Carries out deletions asked for with deleteLater(). If the window had asked for one, the
    // guarded pointer below would be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window);
    QVERIFY(!window->isVisible());
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
    QCOMPARE(finished.count(), 0);
    // The SDK goes down before its disconnect report: the next start must
    // not offer to rejoin the meeting the user quit.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::meetingResumeEndReason()), QStringLiteral("STATE:200"));
}

void TestMeetingWindow::schemeLinkAsksThenJoinsWithoutSwitchingOnTheCamera()
{
    // The mute defaults live in the store of a signed-in user, so one is opened first; it is
    // closed again at the end of the test.
    ZkCache::instance()->initWithUserId(4242);
    ZkCache::instance()->set(true, ZkCacheKey::cameraMuteDefault());
    ZkCache::instance()->set(true, ZkCacheKey::micMuteDefault());
    KorvSdkAdaptor::getInstance()->signedInAccount().displayName = QStringLiteral("Signed In");
    MeetingWindow* window = _connected();
    window->show();
    // Sends the window the event a clicked link leads to. The URL and the setters state the same
    // wishes, and both have to agree because either could be read.
    const auto send = [window](ZkAwakeType type, const QString& number) {
        // The link asks for the camera and the microphone on.
        auto* event = new ZkAwakeEvent(QStringLiteral("mivolane://joinmeeting?number=") + number +
                                           QStringLiteral("&autoVideoMute=0&autoAudioMute=0"),
                                       type);
        event->setNumber(number);
        event->setDisplayName(QStringLiteral("Link Guest"));
        event->setAutoVideoMute(false);
        event->setAutoAudioMute(false);
        // sendEvent() handles the event before it returns and does not take it over, so the event
        // is deleted right after. postEvent() would take ownership and make that a double delete.
        QCoreApplication::sendEvent(window, event);
        delete event;
    };
    // A wake-up that is no join asks nothing.
    const QPointer<CloseMeetingAlert> before = window->closeAlert();
    // Compared with the alert that was there before, since the test only asks that no new question
    // appears and that none is visible.
    send(ZkAwakeType(1), QStringLiteral("90002"));
    QCOMPARE(window->closeAlert(), before.data());
    QVERIFY(!window->closeAlert() || !window->closeAlert()->isVisible());

    // A link to the meeting that runs asks like any other.
    send(ZkAwakeTypeJoinMeeting, QStringLiteral("90001"));
    // Has to be a new alert, not the one noted before the first event.
    QVERIFY(window->closeAlert() && window->closeAlert() != before);
    QCOMPARE(askedType(window->closeAlert()), int(CloseMeetingAlert::AlertJoinNewMeeting));
    m_sdk.clearRequests();
    // Cancelled: no call is placed. The requests were cleared just before, so the call that
    // connected the window is not counted.
    window->closeAlert()->btnClickAction(0);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 0);

    send(ZkAwakeTypeJoinMeeting, QStringLiteral("90002"));
    CloseMeetingAlert* alert = window->closeAlert();
    QVERIFY(alert);
    QCOMPARE(askedType(alert), int(CloseMeetingAlert::AlertJoinNewMeeting));
    // The alert hangs on the strip over the window, not on the window itself.
    QCOMPARE(alert->parentWidget(), static_cast<QWidget*>(window->notifyWidget()));
    bool asked = false;
    for (QLabel* label : alert->findChildren<QLabel*>()) {
        // None of the alert's labels may give away the number from the link, which is why every
        // one of them is looked at.
        QVERIFY(!label->text().contains(QLatin1String("90002")));
        asked |= label->text() == QStringLiteral("您已经在会议中，是否离开当前会议，加入新会议");
    }
    QVERIFY(asked);

    m_sdk.clearRequests();
    QSignalSpy accepted(window, &ZkMeetingWindow::sigSchemeMeetingAccept);
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    // Agreeing places the new call at once, while the old one has not been reported as ended yet.
    alert->btnClickAction(1);
    const QList<FakeKorvSdk::Request> calls = m_sdk.requests(kMakeCallSlot);
    QCOMPARE(calls.size(), 1);
    // The link's name joins, not the signed-in one.
    const QVariantList args = calls.first().arguments;
    // Position 0 of the recorded call is the number and position 3 the display name, both held as
    // bytes.
    QCOMPARE(args.value(0).toByteArray(), QByteArray("90002"));
    QCOMPARE(args.value(3).toByteArray(), QByteArray("Link Guest"));
    // The link asked for camera and microphone on; the stored choices keep them off.
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera), QStringLiteral("打开摄像头"));
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonMic),
             QStringLiteral("取消静音"));

    // The old call ends, the link's connects: the same window runs it whole,
    // with its toolbar.
    _state(callState(1, 0, "STATE:200"));
    // The link counts as accepted once the old call has ended. That end belongs to the change of
    // meetings, so the toolbar goes away for a while but the owner is not told of a finished
    // meeting.
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("bottom_bar"))->isVisible());
    _state(callState(2, 0, "", "90002"));
    _state(callState(0, 0, "", "90002"));
    // Still zero after the second call has connected: for the owner one window has run on without
    // a break.
    QCOMPARE(finished.count(), 0);
    // A layout other than the initial one shows that the second call went through the same set-up
    // as a first call.
    QVERIFY(window->meetingLayout()->currentLayoutMode() != MeetingLayout::kInitialLayoutMode);
    QVERIFY(!window->stateWidget()->isVisible());
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("bottom_bar"))->isVisible());
    // The link's call ends like any other.
    _state(callState(1, 0, "STATE:200", "90002"));
    // The end of the second call is an ordinary end: no further acceptance, and now the owner is
    // told.
    QCOMPARE(accepted.count(), 1);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first().value(0).toString(), QStringLiteral("STATE:200"));
    // Name and mute defaults belong to shared objects. They are reset while the user's store is
    // still open, as closing it would take away the place they are stored in.
    KorvSdkAdaptor::getInstance()->signedInAccount().displayName.clear();
    ZkCache::instance()->set(false, ZkCacheKey::cameraMuteDefault());
    ZkCache::instance()->set(false, ZkCacheKey::micMuteDefault());
    ZkCache::instance()->closeUserCache();
}

void TestMeetingWindow::microphoneAndCameraButtons()
{
    MeetingWindow* window = _connected();
    ZkToolBar* bar = window->toolBarController()->toolBar();
    m_sdk.clearRequests();
    ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonMic)->click();
    // One click, one request to the SDK. The button's text names what the next click does, so
    // after muting it offers to unmute.
    QCOMPARE(m_sdk.requests(kSetMicMuteSlot).size(), 1);
    QCOMPARE(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonMic)->text(), QStringLiteral("取消静音"));
    ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonMic)->click();
    QCOMPARE(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonMic)->text(), QStringLiteral("静音"));
    // Whether the camera starts on or off is left open; the test only asks that a click changes
    // the offer.
    const QString before = ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->text();
    ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->click();
    QVERIFY(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->text() != before);
}

void TestMeetingWindow::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "00:00";
    QTest::newRow("59") << qint64(59) << "00:59";
    // The last second written without hours: 59 * 60 + 59 = 3599. One second more adds the hour
    // field and starts the minutes again.
    QTest::newRow("3599") << qint64(3599) << "59:59";
    QTest::newRow("3600") << qint64(3600) << "01:00:00";
    QTest::newRow("36000") << qint64(36000) << "10:00:00";
    // Hours are not turned into days and grow past two digits: 360000 / 3600 = 100.
    QTest::newRow("360000") << qint64(360000) << "100:00:00";
}

void TestMeetingWindow::durationText()
{
    QFETCH(qint64, seconds);
    QTEST(MeetingNoticeController::durationText(seconds), "text");
}

void TestMeetingWindow::durationCountsTheTicks()
{
    MeetingWindow* window = _connected();
    // The real timer is stopped so that only the ticks made by hand below are counted.
    window->concerns().meetingTimer()->stop();
    MeetingNoticeController& notices = window->concerns().notices();
    const qint64 start = notices.durationSeconds();
    // Each tick is one second, however soon it follows the last.
    for (int i = 0; i < 3; ++i)
        window->onTimerEvent();
    QCOMPARE(notices.durationSeconds(), start + 3);
    QCOMPARE(notices.meetingTimeText(), MeetingNoticeController::durationText(start + 3));
    // The resume time is stored on every thirtieth tick, not between.
    ZkCache* cache = ZkCache::instance();
    // With the key removed, reading it gives the default 0, which the loop below takes as proof
    // that nothing was written.
    cache->remove(QStringList{ZkCacheKey::meetingResumeLastTime()});
    // Stops one tick short of the next multiple of 30. From 3 seconds it ticks up to 29 and checks
    // each time that the key stays unset; the single tick after the loop makes 30 and has to write
    // the time.
    while ((notices.durationSeconds() + 1) % 30 != 0) {
        window->onTimerEvent();
        QCOMPARE(cache->getInt64(ZkCacheKey::meetingResumeLastTime(), 0), qint64(0));
    }
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    window->onTimerEvent();
    QVERIFY(cache->getInt64(ZkCacheKey::meetingResumeLastTime(), 0) >= before);
}

void TestMeetingWindow::annotationEntryFollowsTheTick_data()
{
    QTest::addColumn<bool>("sharing");
    QTest::addColumn<bool>("annotationBanned");
    QTest::addColumn<int>("layoutMode");
    QTest::addColumn<bool>("enabled");
    // The entry is enabled only when content is shared, the host has not banned annotation and the
    // layout shows the content. The rows below break one of these at a time, and the last one
    // shows that layout 8 is as good as 0.
    QTest::newRow("content shown") << true << false << 0 << true;
    QTest::newRow("no content") << false << false << 0 << false;
    QTest::newRow("banned by the host") << true << true << 0 << false;
    QTest::newRow("gallery") << true << false << 1 << false;
    QTest::newRow("locked tile") << true << false << 8 << true;
}

void TestMeetingWindow::annotationEntryFollowsTheTick()
{
    QFETCH(bool, sharing);
    QFETCH(bool, annotationBanned);
    QFETCH(int, layoutMode);
    MeetingWindow* window = _connected();
    auto* entry = window->meetingSettings()->findChild<QToolButton*>(QStringLiteral("bt_notice"));
    QVERIFY(entry);
    ZkConfInfo info;
    // Two people in the call, so the rows differ only in content, ban and layout.
    info.totalPeople = info.totalEndpoints = info.peopleShown = 2;
    info.contentPresent = sharing ? 1 : 0;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    ZkConfMgmtInfo mgmt;
    mgmt.annotationDisabled = annotationBanned;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(mgmt);
    window->meetingLayout()->setLayoutMode(layoutMode);
    // The entry is set again from the meeting's state at each second's tick.
    entry->setEnabled(!entry->isEnabled());
    // The entry was just switched to the opposite, so the expected state can come only from the
    // tick. The window connected to the timer before this spy did, so its handler has run by the
    // time the wait ends.
    QSignalSpy ticked(window->concerns().meetingTimer(), &QTimer::timeout);
    QVERIFY(ticked.wait());
    QTEST(entry->isEnabled(), "enabled");
    // Enabled or not, the menu never offers it.
    QVERIFY(entry->isHidden());
}

void TestMeetingWindow::networkLevelsKeepTheirValue()
{
    MeetingWindow* window = _connected();
    MeetingNoticeController& notices = window->concerns().notices();
    // Level, the tip, and the icon shown: a level outside 1-4 shows the best picture.
    const struct
    {
        int level;
        const char* tip;
        const char* icon;
    } levels[] = {{1, "网络质量不佳", ":/res/meeting/meeting_net_1.png"},
                  {2, "网络质量不佳", ":/res/meeting/meeting_net_2.png"},
                  {4, "网络连接正常", ":/res/meeting/meeting_net_4.png"},
                  {0, "网络连接正常", ":/res/meeting/meeting_net_4.png"},
                  {9, "网络连接正常", ":/res/meeting/meeting_net_4.png"},
                  {-3, "网络连接正常", ":/res/meeting/meeting_net_4.png"}};
    auto* indicator = window->findChild<ImageButton*>(QStringLiteral("bt_net_level"));
    QVERIFY(indicator);
    // Runs through one window, so each level also has to replace the picture of the level before
    // it.
    for (const auto& level : levels) {
        emit KorvSdkAdaptor::getInstance()->sigNetworkIndicatorLevel(level.level);
        // The number is kept exactly as reported, even where tip and picture fall back. Level 9
        // reads back as 9 while the indicator shows the picture of level 4.
        QCOMPARE(notices.networkLevel(), level.level);
        QCOMPARE(notices._getNetworkTips(), QString::fromUtf8(level.tip));
        QCOMPARE(indicator->icon(), QString::fromLatin1(level.icon));
    }
}

void TestMeetingWindow::joinReminderReachesTheStrip()
{
    MeetingWindow* window = _connected();
    ZkInOutInfo info;
    // Here text1 is the person's name and text2 the direction, with "in" for joining; the strip
    // makes one line of the two.
    info.text1 = ZkString("Carol Wang");
    info.text2 = ZkString("in");
    emit KorvSdkAdaptor::getInstance()->sigInOutReminder({info});
    InoutReminderView* reminders = NoticeStripView::reminders(window->notifyWidget());
    QVERIFY(reminders);
    QCOMPARE(NoticeStripView::reminderLines(reminders), QStringList{QStringLiteral("Carol Wang 加入了会议")});
}

void TestMeetingWindow::audioDeviceChangeIsToldAndCaptureRestarts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("restarts");
    // Only the microphone is being captured, so only its change has to start the capture again:
    // one request for a microphone and none for the speaker.
    QTest::newRow("microphone") << int(ZkMediaDevMicrophone) << QByteArray("USB 麦克风")
                                << QStringLiteral("设备已切换为: 麦克风(USB 麦克风)") << 1;
    // A QByteArray made without arguments is null, which the test passes on as a null name. The
    // text then names the system default instead of showing empty brackets.
    QTest::newRow("microphone without name") << int(ZkMediaDevMicrophone) << QByteArray()
                                             << QStringLiteral("设备已切换为: 麦克风(系统默认)") << 1;
    QTest::newRow("speaker") << int(ZkMediaDevSpeaker) << QByteArray("Headset")
                             << QStringLiteral("设备已切换为: 扬声器(Headset)") << 0;
}

void TestMeetingWindow::audioDeviceChangeIsToldAndCaptureRestarts()
{
    QFETCH(int, type);
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    QFETCH(int, restarts);
    MeetingWindow* window = _connected();
    window->show();
    m_sdk.clearRequests();

    // The device record only holds pointers into these arrays, so they have to stay alive until
    // the signal has been handled.
    QByteArray id("dev-1");
    ZkMediaDevInfo device;
    device.deviceId = id.data();
    device.deviceName = name.isNull() ? nullptr : name.data();
    ZkArray<ZkMediaDevInfo> devices;
    emit AudioManager::shareInstance()->sigDeviceChangedForMeeting(ZkMediaDevType(type), device, devices);

    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    // The toast sits on the strip over the window, where it stays visible above the meeting's
    // content.
    QCOMPARE(toast->parentWidget(), window->notifyWidget());
    QCOMPARE(toast->label()->text(), text);
    QCOMPARE(m_sdk.requests(kStartAudioCaptureSlot).size(), restarts);
}

void TestMeetingWindow::cameraChangeShowsAnEmptyToast()
{
    MeetingWindow* window = _connected();
    window->show();
    m_sdk.clearRequests();
    // Puts up another text first, so the empty text below proves that the camera's signal replaced
    // it and was not simply ignored.
    ZkToast::instance()->show(window->notifyWidget(), QStringLiteral("earlier"));

    QByteArray id("cam-1");
    QByteArray name("USB Camera");
    ZkMediaDevInfo device;
    device.deviceId = id.data();
    device.deviceName = name.data();
    ZkArray<ZkMediaDevInfo> devices;
    emit AudioManager::shareInstance()->sigDeviceChangedForMeeting(ZkMediaDevCamera, device, devices);

    // A camera has no text of its own: the toast tells nothing, and the microphone keeps capturing.
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QCOMPARE(toast->label()->text(), QString());
    QCOMPARE(m_sdk.requests(kStartAudioCaptureSlot).size(), 0);
}

void TestMeetingWindow::storedSettingKeepsTheToolbarShown_data()
{
    // An invalid QVariant stands for a user who never made the choice. The key is then removed
    // instead of set, and the toolbar has to hide by itself as with false.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("policy");
    QTest::newRow("always shown") << QVariant(true) << int(ZkToolBarAlwaysShow);
    QTest::newRow("auto-hide") << QVariant(false) << int(ZkToolBarAutoHide);
    QTest::newRow("never set") << QVariant() << int(ZkToolBarAutoHide);
}

void TestMeetingWindow::storedSettingKeepsTheToolbarShown()
{
    QFETCH(QVariant, stored);
    QFETCH(int, policy);
    // The setting lives in the signed-in user's store.
    struct UserStore
    {
        // Opens the user's store, and the destructor clears and closes it. A failing check returns
        // from the test early, and only a destructor still runs then.
        UserStore() { ZkCache::instance()->initWithUserId(4242); }
        ~UserStore()
        {
            ZkCache::instance()->remove(ZkCacheKey::alwaysShowToolbar());
            ZkCache::instance()->closeUserCache();
        }
    } userStore;
    ZkCache* cache = ZkCache::instance();
    if (stored.isValid())
        cache->set(stored.toBool(), ZkCacheKey::alwaysShowToolbar());
    else
        cache->remove(ZkCacheKey::alwaysShowToolbar());
    // The window is made after the setting is stored, since the toolbar has to take it up on its
    // own.
    MeetingWindow* window = _connected();
    window->show();
    ZkToolBar* bar = window->toolBarController()->toolBar();
    QCOMPARE(ZkTest::toolBarAutoHides(bar), policy == ZkToolBarAutoHide);

    // Full screen and back keep the user's choice.
    window->toolBarClickEvent(ZkToolBarButton::ButtonFullScreen);
    QCOMPARE(ZkTest::toolBarAutoHides(bar), policy == ZkToolBarAutoHide);
    // The second click leaves full screen again. The choice is checked on both sides, as either
    // change could reset the toolbar to a fixed behaviour.
    window->toolBarClickEvent(ZkToolBarButton::ButtonFullScreen);
    QCOMPARE(ZkTest::toolBarAutoHides(bar), policy == ZkToolBarAutoHide);
    // Deleted here and not in cleanup(), so the window goes while the user's store is still open;
    // the store closes when this function returns.
    delete m_window;
}

void TestMeetingWindow::pressOnTheWindowHidesTheMoreMenu_data()
{
    // Both buttons hide the menu. They differ in whether the toolbar learns of it, which shows
    // only when its own hiding time comes.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toolBarHides");
    QTest::newRow("left button") << int(Qt::LeftButton) << true;
    // The toolbar is not told of the right button's hiding: it still takes the menu for shown and stays.
    QTest::newRow("right button") << int(Qt::RightButton) << false;
}

void TestMeetingWindow::pressOnTheWindowHidesTheMoreMenu()
{
    QFETCH(int, button);
    QFETCH(bool, toolBarHides);
    MeetingWindow* window = _connected();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The menu waits for the more button: it does not come up with the window.
    QVERIFY(window->meetingSettings()->isHidden());
    window->toolBarClickEvent(ZkToolBarButton::ButtonMore);
    MeetingSettings* menu = window->meetingSettings();
    QVERIFY(menu && menu->isVisible());
    // The toolbar takes the menu for shown until it is told otherwise.
    window->toolBarController()->toolBar()->setMeetingSettingShow(true);
    // Half way across and 300 pixels down: below the title bar and well above the toolbar, so the
    // press falls on the window's own area.
    const QPoint at(window->width() / 2, 300);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::MouseButton(button), Qt::MouseButton(button),
                      Qt::NoModifier);
    // Press and release are sent to the window itself, so no child widget can take them first.
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::MouseButton(button), Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    QVERIFY(menu->isHidden());
    ZkToolBar* bar = window->toolBarController()->toolBar();
    // Checked before the timer function is called, because a bar set to stay would not hide in
    // either row and the result would say nothing about the menu.
    QVERIFY(ZkTest::toolBarAutoHides(bar));
    QVERIFY(bar->isVisible());
    // Runs the toolbar's hiding step directly instead of waiting for its timer. A bar that takes
    // the menu for shown does not hide.
    bar->autoHiddenTimerTimeOut();
    QCOMPARE(bar->isHidden(), toolBarHides);
}

void TestMeetingWindow::audioOnlyModeDisablesTheCamera()
{
    MeetingWindow* window = _connected();
    ZkToolBarButton* camera = ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera);
    emit KorvSdkAdaptor::getInstance()->sigNeedChangeCallMode(0, ZkCallMode(1), "SIG::717");
    // Mode 1 leaves only sound, so the camera cannot be switched on. The button is disabled and
    // offers "on", which shows the camera counts as off.
    QVERIFY(!camera->isEnabled());
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera), QStringLiteral("打开摄像头"));
    emit KorvSdkAdaptor::getInstance()->sigNeedChangeCallMode(0, ZkCallMode(0), "SIG::718");
    QVERIFY(camera->isEnabled());
    // Back in mode 0 the button works again, but the camera stays off until the user clicks it:
    // the offer is still to switch it on.
    QCOMPARE(ZkTest::toolBarTitle(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera), QStringLiteral("打开摄像头"));
}

void TestMeetingWindow::displayStaysAwakeWhileTheWindowLives()
{
    // The recording navigator lives on this function's stack, so the former one is noted to be put
    // back before the recorder goes away.
    ZkWindowNavigator* before = ZkWindowNavigator::instance();
    AwakeNavigator navigator;
    ZkWindowNavigator::install(&navigator);
    auto* window = ZkMeetingWindow::create(false, nullptr);
    QCOMPARE(navigator.awake, QList<bool>{true});
    // The window has to be deleted while the recorder is still installed, or the request to let
    // the display sleep would go to the other navigator.
    delete window;
    ZkWindowNavigator::install(before);
    const QList<bool> expected{true, false};
    // Exactly one request on creation and one on deletion, in this order. Checked after the former
    // navigator is back, so a failure here leaves no pointer to a local object behind.
    QCOMPARE(navigator.awake, expected);
}

void TestMeetingWindow::windowOffItsScreenIsPinnedUntilBack()
{
    MeetingWindow* window = _connected();
    window->show();
    const QRect available = window->screen()->availableGeometry();
    // Leaves only about 100 pixels of the window inside the screen on the right. The wait that
    // follows allows for a pin set later than the change itself.
    window->move(available.right() - 100, available.top() + 40);
    window->onGeometryChanged();
    QTRY_VERIFY(window->concerns().behaviour().isWindowSizeForced());
    QCOMPARE(window->geometry(), available);
    // The pin is a size limit as well as a new place: the maximum size equals the free area of the
    // screen.
    QCOMPARE(window->maximumSize(), available.size());

    // Inside again: the next change lifts the pin and nothing pins it anew.
    window->onGeometryChanged();
    QVERIFY(!window->concerns().behaviour().isWindowSizeForced());
    // No minimum, and Qt's largest size as the maximum, are a widget's defaults, so the user can
    // resize the window freely again.
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Called directly with the window back inside: it must find nothing to pin, or the window
    // would be caught once more.
    window->forceSetWindowSize();
    QVERIFY(!window->concerns().behaviour().isWindowSizeForced());
}

void TestMeetingWindow::hiddenWindowTakesItsStripAlong()
{
    // Sends log lines to the SDK, where the fake records them. hideLines() below counts the hide
    // events by searching those records.
    KorvSdkServiceBackend::install();
    MeetingWindow* window = _connected();
    window->show();
    QTRY_VERIFY(window->notifyWidget()->isVisible());
    const auto hideLines = [this] {
        int n = 0;
        for (const FakeKorvSdk::Request& request : m_sdk.requests(kLogSlot))
            n += request.arguments.value(0).toByteArray().contains("line: 4831, func: hideEvent") ? 1 : 0;
        return n;
    };
    const int before = hideLines();
    // The strip must be hidden by the time hide() returns. The log line may be recorded later, so
    // it gets time, and the count is compared with the one before because earlier hides may have
    // logged too.
    window->hide();
    QVERIFY(window->notifyWidget()->isHidden());
    QTRY_COMPARE(hideLines(), before + 1);
    // Shown again, the strip comes back with the window.
    window->show();
    QTRY_VERIFY(window->notifyWidget()->isVisible());
}

void TestMeetingWindow::callCentrePageShowsAndHides()
{
    MeetingWindow* window = _connected();
    MeetingStateWidget* pages = window->stateWidget();
    ZkToolBarController* toolbar = window->toolBarController();
    ZkToolBar* bar = toolbar->toolBar();
    // isHidden() tells whether the button itself was hidden, even while a parent is not shown;
    // isVisible() would mix the two up.
    const auto hidden = [bar](ZkToolBarButton::ZkToolBarButtonType type) { return ZkTest::toolBarButton(bar, type)->isHidden(); };
    QSignalSpy nextButton(window, &MeetingWindow::flagNextButton);
    // The page shows with the toolbar in its call-centre mode, the microphone not yet offered.
    window->showWebView();
    QCOMPARE(shownPage(pages), int(MeetingStateWidget::StateCallCenter));
    QVERIFY(!pages->isHidden());
    // While the call centre page is up, the microphone is held back and the mode is not yet a
    // connected one. Hiding the page turns both round.
    QVERIFY(hidden(ZkToolBarButton::ButtonMic) && !toolbar->isConnectedCCCMode());
    // Gone: the call centre is connected, its page buttons locked.
    window->hideWebView();
    QVERIFY(pages->isHidden());
    QVERIFY(!hidden(ZkToolBarButton::ButtonMic) && toolbar->isConnectedCCCMode());
    // Showing the page emits nothing; hiding it reports once that there is no next page to offer.
    QCOMPARE(nextButton.count(), 1);
    QCOMPARE(nextButton.last().first().toBool(), false);
    window->showWebView();
    // The other way for the page to go. It also hides the page, and showing and removing together
    // add exactly one more signal.
    window->destoryCallCenterView();
    QVERIFY(pages->isHidden());
    QCOMPARE(nextButton.count(), 2);
}

void TestMeetingWindow::maximiseButtonIsItsPictureAlone()
{
    // Full screen and back is looked at on the X server; here the button's
    // make-up for the states the window goes through.
    MeetingWindow* window = _connected();
    auto* maximise = window->findChild<ImageButton*>(QStringLiteral("bt_max"));
    QVERIFY(maximise);
    // Text and picture are checked together: a text beside the icon would widen the button in the
    // title bar.
    const auto looksLike = [maximise](const QString& path) {
        return maximise->text().isEmpty() && maximise->icon() == path;
    };
    QVERIFY(looksLike(QStringLiteral(":/res/meeting/meeting_max.png")));
    // The state change reaches the window as an event, so the picture is waited for and not read
    // at once.
    window->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(looksLike(QStringLiteral(":/res/meeting/ic_meeting_over.png")));
    window->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(looksLike(QStringLiteral(":/res/meeting/meeting_max.png")));
    // The form leaves the other two buttons without text: their pictures come from the style sheet.
    for (const char* name : {"bt_min", "bt_close"})
        QVERIFY2(window->findChild<ImageButton*>(QLatin1String(name))->text().isEmpty(), name);
}

void TestMeetingWindow::formKeepsItsProportions()
{
    MeetingWindow* window = _connected();
    window->show();
    for (const char* name : {"bt_net_level", "bt_lock", "bt_min", "bt_max", "bt_close"})
        QVERIFY2(window->findChild<ImageButton*>(QString::fromLatin1(name)), name);
    QVERIFY(window->findChild<QToolButton*>(QStringLiteral("bt_info_show")));
    QCOMPARE(window->findChild<ImageButton*>(QStringLiteral("bt_close"))->size(), QSize(32, 32));
    QVERIFY(window->minimumWidth() >= 960 && window->minimumHeight() >= 628);
    auto* titlebar = window->findChild<QWidget*>(QStringLiteral("titlebar"));
    auto* strip = window->findChild<QWidget*>(QStringLiteral("bottom_bar_holder"));
    auto* sidebar = window->findChild<QWidget*>(QStringLiteral("wgt_sidebar"));
    auto* call = window->findChild<QWidget*>(QStringLiteral("wgt_call"));
    // The smallest size the window allows and a larger one: fixed heights have to stay, and only
    // the call area may take the extra room.
    for (const QSize& size : {QSize(960, 628), QSize(1400, 900)}) {
        window->resize(size);
        QTRY_COMPARE(titlebar->height(), 32);
        QVERIFY(strip->maximumHeight() <= 56);
        // An empty side panel takes no width: the call spans the window.
        QCOMPARE(sidebar->width(), 0);
        // Compared with the parent and not with a number, so the check holds at both sizes.
        QCOMPARE(call->width(), call->parentWidget()->width());
    }
    // The three title groups share the width equally.
    auto* groups = titlebar->layout();
    QCOMPARE(groups->count(), 3);
    const int left = groups->itemAt(0)->geometry().width();
    // A width that does not divide by three leaves the groups a pixel apart: 1400 would split into
    // 466, 467 and 467.
    QVERIFY(qAbs(left - groups->itemAt(2)->geometry().width()) <= 1);
    QVERIFY(qAbs(left - groups->itemAt(1)->geometry().width()) <= 1);
}

void TestMeetingWindow::entryToneFollowsTheSessionCount_data()
{
    QTest::addColumn<bool>("enterSound");
    // One digit per conference report, 1 where the tone played and 0 where it did not, so a
    // failure shows at a glance which step went wrong.
    QTest::addColumn<QString>("played");
    // One conference report per step: plays, silent, re-arms, plays.
    QTest::newRow("enter sound on") << true << QStringLiteral("1001");
    QTest::newRow("enter sound off") << false << QStringLiteral("0000");
}

// The tone counts the report's session records; its text list says nothing
// about who is in the call, so it is given other lengths here.
void TestMeetingWindow::entryToneFollowsTheSessionCount()
{
    QFETCH(bool, enterSound);
    QFETCH(QString, played);
    // Set before the reports arrive; with the setting off the same four reports must stay silent.
    ZkCache::instance()->set(enterSound, ZkCacheKey::enterSound());
    MeetingWindow* window = _connected();
    const MeetingCallController& calls = window->concerns().calls();
    // The entry tone is a new player of the window's, playing the file once.
    const auto entryTone = [&calls](const QSoundEffect* before) {
        // A tone counts only if the player is not the one from before the report, plays once and
        // uses the alert file. A ringing player or one left from an earlier step therefore does
        // not count.
        const QSoundEffect* player = calls.ringPlayer();
        return player && player != before && player->loopCount() == 1 &&
               player->source() == QUrl::fromLocalFile(ZkConfig::alertResPath());
    };
    // Step by step: the first session plays the tone, a second report with the same count stays
    // silent, zero sessions are silent but make the tone ready again, and the next session plays
    // it. That gives 1001.
    const int sessions[] = {1, 1, 0, 1};
    // Chosen to go against the sessions. A tone that followed these lengths would stay silent in
    // the first step, where the list is empty, and give another pattern.
    const int texts[] = {0, 2, 1, 0};
    QString heard;
    for (int step = 0; step < 4; ++step) {
        const QSoundEffect* before = calls.ringPlayer();
        ZkConfInfo info;
        info.totalPeople = info.totalEndpoints = info.peopleShown = 2;
        info.sessions.resize(size_t(sessions[step]));
        info.texts = ZkArray<ZkString>(texts[step]);
        emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
        heard += entryTone(before) ? QLatin1Char('1') : QLatin1Char('0');
    }
    // Removed before the comparison, which returns from the test if it fails and would leave the
    // setting to the tests after it.
    ZkCache::instance()->remove(QStringList{ZkCacheKey::enterSound()});
    QCOMPARE(heard, played);
}

ZK_TEST_MAIN(TestMeetingWindow)
#include "tst_meetingwindow.moc"
