/*
 * Drives a real MeetingWindow on top of a fake SDK and checks what appears when shared content
 * waits for the host. _connected() brings up a window in a conference with a chosen role and
 * broadcast mode, and _waiting() or a content state signal then plays the event under test. The
 * events enter through the fake's callbacks or the adaptor's signals, so initTestCase() must have
 * put the fake in place first. The window and the host role outlive a single test function, so
 * cleanup() resets both. The counting rule and the tip's texts are checked directly, without a
 * window.
 */
#include "app/ZkCache.h"
#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "chat/ZkChatMessage.h"
#include "meeting/ContentOnHoldReminder.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingWaitingRoomController.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "ui/widgets/ZkDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// Content that waits for the host's broadcast: when the host hears of it, the
// notice a share brings while broadcasting is on, and the tip on the frame
// round one's own shared screen.
class TestMeetingContentOnHold : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests, and cleanup() after each test function
    // and after each row of a table.
    void initTestCase();
    void cleanup();
    void reminderRule();
    void liveTip_data();
    void liveTip();
    void hostHearsOfWaitingContent();
    void othersAndQuietModesHearNothing();
    void sharingBringsTheNotice_data();
    void sharingBringsTheNotice();

private:
    MeetingWindow* _connected(bool host, bool broadcastMode);
    void _waiting(int count, bool flag = false);
    static QStringList _buttons(QWidget* widget);

    // The adaptor is given a pointer to this object, so it has to live as long as the whole run.
    FakeKorvSdk m_sdk;
    // Becomes null by itself when the window is deleted, so cleanup() may delete it again after a
    // test that has already done so.
    QPointer<MeetingWindow> m_window;
};

// The fake has to be set before init(), so that init() works on the fake and not on a real SDK.
void TestMeetingContentOnHold::initTestCase()
{
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkCache::instance()->initWithUserId(4646);
}

// The window goes first, so it does not see the role change. The role is then taken back because
// the SDK side is shared, and the next test would otherwise start as host.
void TestMeetingContentOnHold::cleanup()
{
    delete m_window;
    m_sdk.callbacks()->onHostAuthorityChanged(false);
}

// Returns a window that is in a conference and showing live content. m_window keeps the only
// lasting pointer to it, so an earlier window must be deleted before the next call, and the
// returned pointer is dead after that.
MeetingWindow* TestMeetingContentOnHold::_connected(bool host, bool broadcastMode)
{
    // The role is announced before the window exists, so the window starts out with it.
    m_sdk.callbacks()->onHostAuthorityChanged(host);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->resize(960, 628);
    m_window->makeCall(QStringLiteral("90098"), QStringLiteral("Ann"), QString(), false, true, QString(), QString(),
                       ZkCallMode(0));
    // Plays the service's answer to the call above, with the same number. The type CONFERENCE
    // makes it a meeting and not a call between two people.
    ZkCallStateInfo connected;
    connected.callState = 0;
    connected.remoteNumber = ZkString("90098");
    connected.numberType = ZkString("CONFERENCE");
    connected.displayName = ZkString("Content review");
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connected);
    m_window->show();
    // Content is live in both modes, so tests that differ in broadcastMode differ in nothing else.
    ZkConfProperty property;
    property.contentLive = true;
    property.contentBroadcastMode = broadcastMode;
    m_sdk.callbacks()->onConfPropertyChanged(property);
    return m_window;
}

// Sends a member record for three people in which only the waiting count and its mark vary. The
// adaptor's signal is emitted directly, without passing through the fake's callbacks.
void TestMeetingContentOnHold::_waiting(int count, bool flag)
{
    ZkConfInfo info;
    info.totalPeople = 3;
    info.totalEndpoints = 3;
    info.peopleShown = 3;
    info.contentOnHold = count;
    info.contentHoldFlag = flag;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
}

// Collects the captions a user can read, leaving out buttons without text. isVisible() is false
// while a parent is hidden, so this must be called while the widget is on screen.
QStringList TestMeetingContentOnHold::_buttons(QWidget* widget)
{
    QStringList texts;
    for (QPushButton* button : widget->findChildren<QPushButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// One reminder object goes through all the steps, because each answer depends on the count kept
// from the step before. The order of the steps therefore matters.
void TestMeetingContentOnHold::reminderRule()
{
    ContentOnHoldReminder reminder;
    struct Step
    {
        int count;
        bool flag;
        bool broadcastMode;
        bool reminded;
    };
    const Step steps[] = {
        {2, false, true, true},
        {2, false, true, false}, // the same count again
        {3, false, false, false}, // broadcasting off
        {0, false, true, false},  // nothing waits
        {1, true, true, false},   // one marked share
        {1, false, true, false},  // unchanged from the marked one
        {4, true, true, true},    // the mark counts for one share only
    };
    for (const Step& step : steps) {
        // A loop has no row name to show in a failure, so the step's inputs are put into the
        // message.
        const QString where = QStringLiteral("count %1 flag %2 mode %3").arg(step.count).arg(step.flag).arg(step.broadcastMode);
        QVERIFY2(reminder.onCount(step.count, step.flag, step.broadcastMode) == step.reminded, qPrintable(where));
        // The count is kept even when no reminder comes. That is why 1 without the mark stays
        // silent after 1 with it: the number has not changed.
        QCOMPARE(reminder.count(), step.count);
    }
}

// An empty sender means that nobody's content is chosen. The name and text of hidden rows are not
// compared.
void TestMeetingContentOnHold::liveTip_data()
{
    QTest::addColumn<bool>("broadcastMode");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("viewed");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString self = QStringLiteral("100001@mivolane.test");
    const QString other = QStringLiteral("200001@mivolane.test");
    // While broadcasting is on, the tip shows even without a sender and tells the user to wait.
    // With broadcasting off it needs both a viewer and a sender.
    QTest::newRow("broadcast, nobody chosen") << true << QString() << false << false << QString()
                                              << QStringLiteral("等待主持人指定内容共享");
    QTest::newRow("broadcast, own share") << true << self << false << false << QStringLiteral("你")
                                          << QStringLiteral("的共享正在被远端查看");
    QTest::newRow("broadcast, another's") << true << other << false << false << QStringLiteral("Alice")
                                          << QStringLiteral("的共享正在被广播");
    QTest::newRow("not broadcasting, unseen") << false << self << false << true << QString() << QString();
    QTest::newRow("not broadcasting, own share seen") << false << self << true << false << QStringLiteral("你")
                                                      << QStringLiteral("的共享正在被远端查看");
    QTest::newRow("not broadcasting, another's seen") << false << other << true << false << QStringLiteral("Alice")
                                                      << QStringLiteral("的共享正在被广播");
    QTest::newRow("not broadcasting, seen, nobody named") << false << QString() << true << true << QString()
                                                          << QString();
}

// "Alice" is passed as the display name in each row, so a row expecting "你" shows that one's own
// address replaces the name given.
void TestMeetingContentOnHold::liveTip()
{
    QFETCH(bool, broadcastMode);
    QFETCH(QString, sender);
    QFETCH(bool, viewed);
    const ContentOnHoldReminder::Tip tip = ContentOnHoldReminder::liveTip(
        broadcastMode, sender, QStringLiteral("Alice"), QStringLiteral("100001@mivolane.test"), viewed);
    QTEST(tip.hidden, "hidden");
    if (!tip.hidden) {
        QTEST(tip.name, "name");
        QTEST(tip.text, "text");
    }
}

// Follows one bubble through its life: it appears, stands over the host button, moves with the
// toolbar, survives a repeated count and is dismissed for good. Each part relies on the state left
// by the part before.
void TestMeetingContentOnHold::hostHearsOfWaitingContent()
{
    MeetingWindow* window = _connected(true, true);
    _waiting(2);
    // The bubble must exist as soon as the signal returns, but it may take a moment to show, so
    // only its visibility is polled.
    QVERIFY(window->concerns().contentOnHoldBubble());
    QTRY_VERIFY(window->concerns().contentOnHoldBubble()->isVisible());
    ZkMeetingBubbleView* bubble = window->concerns().contentOnHoldBubble();
    // With the strip as its parent, the bubble's geometry is in the strip's coordinates, which the
    // height check below relies on.
    QVERIFY(bubble->parentWidget() == window->notifyWidget());
    QString tips = bubble->findChild<QLabel*>(QStringLiteral("lb_tips"))->text();
    // The label holds rich text, so tags and spaces are removed and only the wording is compared.
    tips.remove(QRegularExpression(QStringLiteral("<[^>]*>|\\s")));
    QCOMPARE(tips, QStringLiteral("有2人发起了内容共享"));
    QVERIFY(_buttons(bubble).contains(QStringLiteral("查看")));

    // Its arrow over the host button, a toolbar's height up from the strip's
    // bottom while the toolbar shows.
    ZkToolBar* bar = window->toolBarController()->toolBar();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a strip 200 high
    // and a bar 60 high, bottom() must be 139.
    const auto onTheToolbar = [bubble, bar, window] {
        return bubble->geometry().bottom() + 1 == window->notifyWidget()->height() - bar->height();
    };
    QVERIFY(onTheToolbar());
    // The bubble and the button have different parents, so both are mapped to the window before
    // their positions are compared.
    const QRect bubbleRect(bubble->mapTo(window, QPoint(0, 0)), bubble->size());
    QWidget* host = ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonHost);
    QVERIFY(host);
    const int hostCentre = host->mapTo(window, QPoint(host->width() / 2, 0)).x();
    // The arrow is taken to be 22 pixels from the bubble's left edge and may miss the button's
    // centre by up to 12.
    const int arrowTip = bubbleRect.x() + 22;
    QVERIFY2(qAbs(arrowTip - hostCentre) <= 12,
             qPrintable(QStringLiteral("arrow at %1, host button at %2").arg(arrowTip).arg(hostCentre)));

    // With the toolbar gone the bubble goes down to the strip's bottom, and back up after.
    window->toolBarVisible(false);
    QTRY_COMPARE(bubble->geometry().bottom() + 1, window->notifyWidget()->height());
    window->toolBarVisible(true);
    QTRY_VERIFY(onTheToolbar());

    // The same count again keeps the one bubble; no new one comes.
    _waiting(2);
    // findChildren() also counts hidden widgets, so a second bubble would be noticed even if it
    // were not showing.
    QCOMPARE(window->findChildren<ZkMeetingBubbleView*>(QStringLiteral("ContentOnHoldBubble")).size(), 1);

    // "不再提醒" keeps it away for the rest of the meeting.
    QPushButton* never = bubble->findChild<QPushButton*>(QStringLiteral("btn_never_prompt"));
    QVERIFY(never);
    never->click();
    QVERIFY(!bubble->isVisible());
    // 5 is a new count and would normally bring a reminder. The wait after it gives a late bubble
    // time to show before its absence is checked.
    _waiting(5);
    QTest::qWait(700);
    QVERIFY(!bubble->isVisible());
}

// Three windows are opened in turn, one for each reason to stay silent: not the host, broadcasting
// off, and a single marked share.
void TestMeetingContentOnHold::othersAndQuietModesHearNothing()
{
    MeetingWindow* guest = _connected(false, true);
    _waiting(2);
    QTest::qWait(700);
    // For a guest a bubble may exist as long as it stays hidden, whereas the two host cases below
    // expect none to be created.
    QVERIFY(!guest->concerns().contentOnHoldBubble() || !guest->concerns().contentOnHoldBubble()->isVisible());
    // Needed before _connected() puts a new window into m_window. The role is also reset, so that
    // becoming host is a real change again.
    delete m_window;
    m_sdk.callbacks()->onHostAuthorityChanged(false);

    MeetingWindow* quiet = _connected(true, false);
    _waiting(3);
    QTest::qWait(700);
    QVERIFY(!quiet->concerns().contentOnHoldBubble());
    delete m_window;

    // One share the service marks needs no reminder.
    MeetingWindow* marked = _connected(true, true);
    _waiting(1, true);
    QTest::qWait(700);
    QVERIFY(!marked->concerns().contentOnHoldBubble());
}

// The host is offered a way to the settings, while a participant can only acknowledge. ending is
// the part of the message that differs between them.
void TestMeetingContentOnHold::sharingBringsTheNotice_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("ending");
    QTest::newRow("host") << true << QStringList{QStringLiteral("取消"), QStringLiteral("去设置")}
                          << QStringLiteral("请打开会控进行设置");
    QTest::newRow("participant") << false << QStringList{QStringLiteral("知道了")}
                                 << QStringLiteral("请等待主持人指定内容共享");
}

void TestMeetingContentOnHold::sharingBringsTheNotice()
{
    QFETCH(bool, host);
    QFETCH(QStringList, buttons);
    QFETCH(QString, ending);
    MeetingWindow* window = _connected(host, true);
    // The notice runs modally: what it shows is read from inside its loop,
    // and the share's end then takes it away.
    struct Seen
    {
        bool shown = false;
        bool modal = false;
        int height = 0;
        bool onTop = false;
        QStringList buttons;
        QString message;
    } seen;
    QTimer probe;
    probe.setInterval(20);
    connect(&probe, &QTimer::timeout, this, [&seen, &probe, window, this] {
        ZkDialog* dialog = window->concerns().waitingRoom().contentOnHoldDialog();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before anything else, so that the signal emitted below cannot lead to a second
        // run of this lambda.
        probe.stop();
        seen.shown = true;
        seen.modal = QApplication::activeModalWidget() == dialog;
        seen.height = dialog->height();
        seen.onTop = dialog->windowFlags() & Qt::WindowStaysOnTopHint;
        seen.buttons = _buttons(dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("需要主持人广播才能收看内容共享")))
                seen.message = label->text();
        // State 0 ends the share that state 1 starts below, and the notice must close without a
        // button being pressed.
        emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(0));
    });
    // Has to start before the share does: the next emit may not return while the notice is open,
    // and without the timer nothing would close it.
    probe.start();
    emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(1));
    QTRY_VERIFY(seen.shown);
    // Polled because the dialog may be destroyed a little later than it closes.
    QTRY_VERIFY(!window->concerns().waitingRoom().contentOnHoldDialog());
    QVERIFY(seen.modal);
    QCOMPARE(seen.height, 176);
    QVERIFY(seen.onTop);
    // The order of findChildren() need not match the order on screen, so both lists are sorted and
    // only their contents count.
    seen.buttons.sort();
    buttons.sort();
    QCOMPARE(seen.buttons, buttons);
    QVERIFY2(seen.message.contains(ending), qPrintable(seen.message));

    // Without broadcasting a share brings no notice.
    ZkConfProperty quiet;
    quiet.contentLive = true;
    m_sdk.callbacks()->onConfPropertyChanged(quiet);
    emit KorvSdkAdaptor::getInstance()->sigContentStateChanged(ZkContentState(1));
    QTest::qWait(500);
    QVERIFY(!window->concerns().waitingRoom().contentOnHoldDialog());
}

ZK_TEST_MAIN(TestMeetingContentOnHold)
#include "tst_meetingcontentonhold.moc"
