/*
 * Checks the toolbar shown during a share: which buttons are visible, which codes user actions
 * report, how the bar hides itself, how the strip looks when paused and where the bar is placed.
 * One fake SDK is installed in initTestCase() and serves the whole class, while each later test
 * builds its own ShareToolbar. Setters such as updateCameraState() or forceMute() bring in state
 * from the program, and QTest mouse events stand for the user. Tests that compare eventReport
 * codes as a list check their order and repetition too. Some tests wait for real timers and take
 * several seconds.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareMoreWidget.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ShareToolbarInfoWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QtTest>

namespace {
// Fixed answers with one switch: iconic is false by default, so pausing is possible unless a test
// sets it.
class Provider : public ShareToolbarMeetingInfoProvider
{
public:
    QString toolbarEncryptInfo() override { return QStringLiteral("encrypted"); }
    QString toolbarNetworkInfo() override { return QStringLiteral("network good"); }
    QString toolbarMeetingNumber() override { return QStringLiteral("90001"); }
    bool isSharedAppIconic() override { return iconic; }
    bool iconic = false;
};

// Takes the first argument of each recorded emission in order, so that a test can compare one
// list; further arguments are ignored.
QList<int> reports(const QSignalSpy& spy)
{
    QList<int> codes;
    for (const QList<QVariant>& call : spy)
        codes << call.at(0).toInt();
    return codes;
}
} // namespace

class TestShareToolbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyThreeButtonsAfterConstruction();
    void reportCodes_data();
    void reportCodes();
    void stripReportsStopPauseResume();
    void iconicAppBlocksPause();
    void moreOptionsReport();
    void autoHideCollapsesAfterFiveSeconds();
    void enterAndLeaveReportAndRestartTheTimer();
    void enableWithTypeAppliesTheType();
    void waitingRoomBadge_data();
    void waitingRoomBadge();
    void pauseShowsPausedStripAndCollapses();
    void placedTopCentreOfTheScreen();

private:
    // The adaptor gets the address of this object in initTestCase() and the later tests still run
    // against it, so it has to live as long as the test object.
    ZkTest::FakeKorvSdk m_sdk;
};

// The fake goes in before init(), so that the adaptor is initialised against it. When a check
// fails here, Qt Test does not run the test functions that follow.
void TestShareToolbar::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Goes through slots 0 to 6. Slot 4, the record button, appears only after
// setRecordBtnVisible(true), so a test that presses it has to call that first.
void TestShareToolbar::onlyThreeButtonsAfterConstruction()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    // isVisible() is false for a child of a window that is not shown, so the toolbar is shown
    // before the slots are read.
    toolbar.show();
    QList<int> visible;
    for (int slot = 0; slot < 7; ++slot) {
        if (toolbar.buttonAt(slot)->isVisible())
            visible << slot;
    }
    QCOMPARE(visible, (QList<int>{2, 5, 6}));
    toolbar.setRecordBtnVisible(true);
    QVERIFY(toolbar.buttonAt(4)->isVisible());
    QCOMPARE(toolbar.buttonAt(2)->buttonType(), STBTypeParticipants);
    QCOMPARE(toolbar.buttonAt(6)->buttonType(), STBTypeMicrophone);
}

// Which operation sets the slot up before the user presses and releases it.
enum Setup
{
    CameraOn,
    CameraOff,
    MicOn,
    MicMuted,
    RecordIdle,
    Recording,
    HandMayAsk,
    HandPending,
    HandAllowed,
    Participants,
    Host,
};

// A code is the button's type plus a state. Camera and microphone report the state asked for: a
// camera that is on has state 0 and reports 32 + 1 = 33. Record and hand report the state they
// had: a pending hand has state 2 and reports 128 + 2 = 130.
void TestShareToolbar::reportCodes_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("stateAfter");
    // Camera and hand show their new state on release; the microphone only
    // asks: with nobody confirming, its state stays.
    QTest::newRow("camera on") << int(CameraOn) << 5 << QList<int>{33} << 1;
    QTest::newRow("camera off") << int(CameraOff) << 5 << QList<int>{32} << 0;
    // The code asks for muting, 64 + 1 = 65, yet the button stays at state 0 until someone
    // confirms.
    QTest::newRow("microphone on") << int(MicOn) << 6 << QList<int>{65} << 0;
    QTest::newRow("microphone muted") << int(MicMuted) << 6 << QList<int>{64} << 1;
    QTest::newRow("record idle") << int(RecordIdle) << 4 << QList<int>{16} << 1;
    QTest::newRow("recording") << int(Recording) << 4 << QList<int>{17} << 0;
    // A hand that may ask goes from 0 to pending, 2; a pending or allowed hand goes back to 0.
    QTest::newRow("hand may ask") << int(HandMayAsk) << 6 << QList<int>{128} << 2;
    QTest::newRow("hand pending") << int(HandPending) << 6 << QList<int>{130} << 0;
    QTest::newRow("hand allowed") << int(HandAllowed) << 6 << QList<int>{131} << 0;
    QTest::newRow("participants") << int(Participants) << 2 << QList<int>{4} << 1;
    QTest::newRow("host") << int(Host) << 2 << QList<int>{5} << 1;
}

// Brings the button into the row's state through the toolbar's own setters, then presses and
// releases it. The spy is made after the setup, so anything reported before the press sequence
// stays out of the list.
void TestShareToolbar::reportCodes()
{
    QFETCH(int, setup);
    QFETCH(int, slot);
    QFETCH(QList<int>, codes);
    QFETCH(int, stateAfter);
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    // Done for each row, so that the rows for slot 4 need no case of their own.
    toolbar.setRecordBtnVisible(true);
    switch (setup) {
    case CameraOn: toolbar.updateCameraState(true); break;
    case CameraOff: toolbar.updateCameraState(false); break;
    case MicOn: toolbar.updateMicState(true); break;
    case MicMuted: toolbar.updateMicState(false); break;
    case RecordIdle: toolbar.updateRecordState(false); break;
    case Recording: toolbar.updateRecordState(true); break;
    case HandMayAsk: toolbar.forceMute(MicForceMayAsk); break;
    case HandPending: toolbar.forceMute(MicForcePending); break;
    case HandAllowed: toolbar.forceMute(MicForceAllowed); break;
    case Participants: toolbar.updateParticipantsNumber(3, false); break;
    case Host: toolbar.updateParticipantsNumber(3, true); break;
    }
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    ShareToolbarButton* button = toolbar.buttonAt(slot);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QList<int> seen = reports(spy);
    // Enter and leave codes depend on where the real pointer happens to be, so they are taken out
    // before the button's own code is compared.
    seen.removeAll(ShareEventEnterToolbar);
    seen.removeAll(ShareEventLeaveToolbar);
    QCOMPARE(seen, codes);
    QCOMPARE(button->buttonState(), stateAfter);
}

// Strip buttons act on the press, so no release is sent. The pause button alternates: the first
// press reports 133 and turns it into resume, the second reports 134. Stop reports 132 and keeps
// its type.
void TestShareToolbar::stripReportsStopPauseResume()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    Provider provider;
    toolbar.meetingInfoProvider(&provider);
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    ShareToolbarInfoWidget* strip = toolbar.infoWidget();
    QTest::mousePress(strip->pauseButton(), Qt::LeftButton);
    QCOMPARE(strip->pauseButton()->operationType(), OperationResume);
    // The paused notice takes the place of the meeting number in the same label.
    QCOMPARE(strip->meetingNumberLabel()->text(), QStringLiteral("您的屏幕共享已暂停"));
    QTest::mousePress(strip->pauseButton(), Qt::LeftButton);
    QTest::mousePress(strip->stopButton(), Qt::LeftButton);
    QCOMPARE(reports(spy), (QList<int>{133, 134, 132}));
    QCOMPARE(strip->stopButton()->operationType(), OperationStop);

    // With a pen in hand the strip swallows presses and moves: stop stays silent.
    toolbar.transparentInputMouseEvent(true);
    // The real pointer is moved as well, and its position is polled because the move may take
    // effect late.
    const QPoint over = strip->stopButton()->mapToGlobal(strip->stopButton()->rect().center());
    QCursor::setPos(over);
    QTRY_COMPARE(QCursor::pos(), over);
    QTest::mousePress(strip->stopButton(), Qt::LeftButton);
    QTest::mouseMove(strip->stopButton());
    // The list is the same as before; one more 132 at its end would mean that the press got
    // through.
    QCOMPARE(reports(spy), (QList<int>{133, 134, 132}));
    // Neither the press nor the move may have started the auto-hide timer again.
    QVERIFY(!toolbar.isAutoHideRunning());
    // The pen put down, stop answers again.
    toolbar.transparentInputMouseEvent(false);
    QTest::mousePress(strip->stopButton(), Qt::LeftButton);
    QCOMPARE(reports(spy), (QList<int>{133, 134, 132, 132}));
}

// A minimised application cannot be paused: the press reports nothing, and the button goes on
// offering pause instead of switching to resume.
void TestShareToolbar::iconicAppBlocksPause()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    Provider provider;
    provider.iconic = true;
    toolbar.meetingInfoProvider(&provider);
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    QTest::mousePress(toolbar.infoWidget()->pauseButton(), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(toolbar.infoWidget()->pauseButton()->operationType(), OperationPause);

    // Kinds without pause hide the button; 3 also hides the annotate slot.
    ShareToolbar noPause(nullptr, QString(), annotationPauseHiddenNoAnnotate, false);
    // This toolbar is not shown, so isVisible() would be false for every child and prove nothing;
    // isHidden() asks for the button's own flag.
    QVERIFY(noPause.infoWidget()->pauseButton()->isHidden());
}

// The option ids 9 to 12 are also the codes reported. Chat is 12 and appears twice, because it is
// clicked once enabled and once disabled.
void TestShareToolbar::moreOptionsReport()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    toolbar.enableIM(true);
    ShareMoreWidget* more = toolbar.moreWidget();
    for (int option : {9, 10, 11, 12})
        more->optionButton(ShareMoreOption(option))->click();
    // The disabled look still reports its click.
    toolbar.enableIM(false);
    more->optionButton(ShareMoreChat)->click();
    QCOMPARE(reports(spy), (QList<int>{9, 10, 11, 12, 12}));
}

// The clock starts before the toolbar is built, so the time measured can only be longer than the
// hide delay. The limit of 4900 ms leaves some room for a timer that fires early, and 20000 ms
// merely ends the wait on a slow machine.
void TestShareToolbar::autoHideCollapsesAfterFiveSeconds()
{
    QElapsedTimer clock;
    clock.start();
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    toolbar.show();
    QVERIFY(toolbar.isBarShown());
    QVERIFY(toolbar.isAutoHideRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isBarShown(), 20000);
    QVERIFY2(clock.elapsed() >= 4900, qPrintable(QString::number(clock.elapsed())));
}

// Turning on mouse transparency stops the timer and collapses the bar, which gives the Enter event
// something to unfold. Enter reports 258 and leaves the timer stopped while the pointer is inside;
// Leave reports 259 and starts it.
void TestShareToolbar::enterAndLeaveReportAndRestartTheTimer()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    toolbar.show();
    toolbar.transparentInputMouseEvent(true);
    QVERIFY(!toolbar.isAutoHideRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isBarShown(), 5000);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&toolbar, &enter);
    QVERIFY(!toolbar.isAutoHideRunning());
    QTRY_VERIFY_WITH_TIMEOUT(toolbar.isBarShown(), 5000);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&toolbar, &leave);
    QVERIFY(toolbar.isAutoHideRunning());
    QCOMPARE(reports(spy), (QList<int>{258, 259}));
    // A level while the bar is out does not lengthen the running period.
    toolbar.updatePeak(0.5f);
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isBarShown(), 20000);
}

// enableWithType() gives the type to its slot and also enables or disables it. Participants and
// host share slot 2, so asking for one replaces the other.
void TestShareToolbar::enableWithTypeAppliesTheType()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    toolbar.updateParticipantsNumber(12, true);
    QCOMPARE(toolbar.buttonAt(2)->buttonType(), STBTypeHost);
    // The type asked for replaces the host's look.
    toolbar.enableWithType(STBTypeParticipants, true);
    QCOMPARE(toolbar.buttonAt(2)->buttonType(), STBTypeParticipants);
    toolbar.enableWithType(STBTypeParticipants, false);
    QCOMPARE(toolbar.buttonAt(2)->currentEvent(), STBEventDisabled);

    toolbar.updateCameraState(false);
    toolbar.enableWithType(STBTypeCamera, false);
    // Off is state 1, and disabling the button must not reset it to 0.
    QCOMPARE(toolbar.buttonAt(5)->buttonState(), 1);
    QCOMPARE(toolbar.buttonAt(5)->currentEvent(), STBEventDisabled);
    // A disabled button ignores the mouse.
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    QTest::mousePress(toolbar.buttonAt(5), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);

    toolbar.forceMute(MicForcePending);
    toolbar.enableWithType(STBTypeRaiseHand, false);
    // The hand button is an exception: asked to be disabled while its request is pending, it stays
    // normal.
    QCOMPARE(toolbar.buttonAt(6)->currentEvent(), STBEventNormal);
}

// An empty text stands for a hidden badge. 999 is the last count shown in full.
void TestShareToolbar::waitingRoomBadge_data()
{
    QTest::addColumn<unsigned int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0u << QString();
    QTest::newRow("999") << 999u << QStringLiteral("999");
    QTest::newRow("1000") << 1000u << QStringLiteral("999+");
}

void TestShareToolbar::waitingRoomBadge()
{
    QFETCH(unsigned int, count);
    QFETCH(QString, text);
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    toolbar.show();
    toolbar.updateWaitingRoomNumber(count);
    QCOMPARE(toolbar.waitingRoomBadge()->isVisible(), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(toolbar.waitingRoomBadge()->text(), text);
        QCOMPARE(toolbar.waitingRoomBadge()->height(), 14);
        // With the height fixed at 14, this keeps a badge with a single digit from being narrower
        // than it is high.
        QVERIFY(toolbar.waitingRoomBadge()->width() >= 14);
    }
}

// pauseShare() and resumeShare() are called by the program, not the user, so unlike a press on the
// strip they must not emit eventReport: the spy stays at 0 to the end.
void TestShareToolbar::pauseShowsPausedStripAndCollapses()
{
    ShareToolbar toolbar(nullptr, QString(), annotationPauseShown, false);
    toolbar.updateMeetingNumber(QStringLiteral("90001"));
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    toolbar.pauseShare();
    QCOMPARE(toolbar.infoWidget()->pauseButton()->operationType(), OperationResume);
    // The strip's colour tells the state: #FFAD52 while paused, #2394DC while sharing.
    QVERIFY(toolbar.infoWidget()->meetingInfoContainer()->styleSheet().contains(QStringLiteral("#FFAD52")));
    // The limit of 4000 ms is shorter than the five seconds of the auto-hide timer, so the bar
    // must have collapsed because of the pause.
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isBarShown(), 4000);
    toolbar.resumeShare();
    // The number set before the pause comes back, so it has to be kept while the notice covers it.
    QCOMPARE(toolbar.infoWidget()->meetingNumberLabel()->text(), QStringLiteral("90001"));
    QVERIFY(toolbar.infoWidget()->meetingInfoContainer()->styleSheet().contains(QStringLiteral("#2394DC")));
    QCOMPARE(spy.count(), 0);
}

// A screen name that matches nothing falls back to the primary screen.
void TestShareToolbar::placedTopCentreOfTheScreen()
{
    ShareToolbar toolbar(nullptr, QStringLiteral("no such screen"), annotationPauseShown, false);
    toolbar.show();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The two halves are rounded down separately, and the toolbar has to do the same. With a width
    // of 1920 and a bar of 501 this gives 960 - 250 = 710, while (1920 - 501) / 2 would give 709.
    QCOMPARE(toolbar.x(), available.left() + available.width() / 2 - toolbar.width() / 2);
    // With the strip embedded the bar touches the top of the available area; otherwise 10 pixels
    // stay free above it.
    QCOMPARE(toolbar.y(), available.top() + (toolbar.isStripEmbedded() ? 0 : 10));
    if (!toolbar.isStripEmbedded()) {
        // A separate strip hangs directly below the bar, and the effective area covers both.
        QCOMPARE(toolbar.infoWidget()->y(), toolbar.y() + toolbar.height());
        QCOMPARE(toolbar.effectiveArea().height(), toolbar.height() + toolbar.infoWidget()->height());
    }
}

ZK_TEST_MAIN(TestShareToolbar)
#include "tst_sharetoolbar.moc"
