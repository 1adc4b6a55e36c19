/*
 * Runs the meeting toolbar, the notice strip with its join and leave reminders, and the
 * pre-meeting pages as real widgets over a fake SDK. initTestCase puts the fake behind the adaptor
 * once; after that a test builds its own widgets, drives them through setters, clicks or direct
 * slot calls, and reads the result from child widgets, signals or recording delegates. The
 * adaptor, the chat manager and the cache are singletons, so state in them outlives a single test
 * and is set or drained where it matters. Toolbar setters may replace the button objects, which is
 * why buttons are looked up again after a change. The call-centre tests load a page from a local
 * web server and talk to the widgets over a web channel.
 */
#include "app/ErrorCodeHelper.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "chat/IMManager.h"
#include "meeting/CallCenterWebViewDelegate.h"
#include "meeting/InoutReminderView.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ChatTestPage.h"
#include "support/FakeKorvSdk.h"
#include "support/NoticeStripView.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/ToolBarLooks.h"
#include "web/ZkWebView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <QStackedWidget>

namespace {
// The pre-meeting page the stack shows.
int shownPage(const QWidget* pages)
{
    // The index compares directly with a MeetingStateWidget state cast to int. The stack is found
    // by object name and used without a check, so renaming it in the form breaks this helper.
    return pages->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
}
} // namespace

using ZkTest::FakeKorvSdk;

namespace {
// Stands in for the meeting window behind the toolbar controller and keeps what it is told in
// order of arrival, so a test can check sequence and repetition as well as the last value.
class RecordingDelegate : public ZkToolBarControllerDelegate
{
public:
    void toolBarClickEvent(ZkToolBarButton::ZkToolBarButtonType type) override { clicks.append(type); }
    void toolBarVisible(bool visible) override { visibility.append(visible); }

    // Button types are kept as plain ints so that the list compares with a literal such as {1, 2,
    // 3}.
    QList<int> clicks;
    // One entry per report, repeats included, so a needless second report of the same state shows
    // up as an extra entry.
    QList<bool> visibility;
};

// Writes down the calls that reach the call centre's owner as words, in order. Comparing the whole
// list also proves that no other call came.
class RecordingCallCenter : public CallCenterWebViewDelegate
{
public:
    void destoryCallCenterView() override { calls.append(QStringLiteral("destroy")); }
    void hideWebView() override { calls.append(QStringLiteral("hide")); }
    void showWebView() override { calls.append(QStringLiteral("show")); }

    QStringList calls;
};
} // namespace

// The bottom toolbar and its controller, the notification strip, the join
// and leave reminders, and the pre-meeting pages.
class TestMeetingToolbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesFollowTheFlags_data();
    void titlesFollowTheFlags();
    void hiddenAndEnabledButtons();
    void moreButtonBadgeCountsUnreadChat_data();
    void moreButtonBadgeCountsUnreadChat();
    void microphoneLevelRefreshesOnlyOnChange();
    void clicksReachTheDelegateByType();
    void barHidesAfterThePointerRests();
    void visibilityIsToldOnChangeOrToTheHolder();
    void buttonsAreDeletedOnReload();
    void remindersKeepFourLinesAndVanish();
    void reminderKindsAndEscaping_data();
    void reminderKindsAndEscaping();
    void reminderLanguageChangeSetsFormTexts();
    void listeningForbiddenNoticeDrawsItsSpeaker();
    void remindersTakeTheStripsBottomRow();
    void stripNoticesAndPageButtons();
    void toolBarButtonWidthsAndCorners();
    void passwordPageShowsTheErrorOnRetry();
    void waitingRoomChoicesTipAndHangUp();
    void waitingRoomTopicFromRoomInfo();
    void waitingRoomTextsStayPlain();
    void secondLoadingReusesTheRing();
    void callCentrePageReachesTheBridge();
    void callCentrePageReachesOnlyItsCalls();

private:
    void _nameServicePage(const QUrl& page);

    // Shared by the whole run: the adaptor is given its address in initTestCase, so it has to live
    // as long as the test object and not just for one test.
    FakeKorvSdk m_sdk;
};

// Delivers a server configuration whose text3 holds the page's address, through the same callback
// the SDK would use. The tests build the pages and load right after this returns, without waiting
// for the configuration. The address is captured by value, so the callback does not depend on the
// caller's argument.
void TestMeetingToolbar::_nameServicePage(const QUrl& page)
{
    m_sdk.fire(
        [page](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkServerConfig config;
            config.text3 = KorvSDK::ZkString(page.toString().toUtf8().constData());
            callbacks.onServerConfigChanged(config);
        },
        FakeKorvSdk::Thread::Calling);
}

// The fake has to be in place before init, because init works on the SDK instance the adaptor
// holds at that moment.
void TestMeetingToolbar::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// The setter column is a small code read by the test: empty leaves the controller at its defaults,
// and "mic" followed by a digit carries the microphone status number. The expected titles
// therefore also pin down the defaults, such as a closed camera and an unmuted microphone.
void TestMeetingToolbar::titlesFollowTheFlags_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("host default") << "" << int(ZkToolBarButton::ButtonHost) << "参会者(0)";
    QTest::newRow("host") << "host" << int(ZkToolBarButton::ButtonHost) << "主持会议(3)";
    QTest::newRow("live beats host") << "live" << int(ZkToolBarButton::ButtonHost) << "主持直播(3)";
    QTest::newRow("record start") << "" << int(ZkToolBarButton::ButtonRecord) << "开始录制";
    QTest::newRow("record stop") << "recording" << int(ZkToolBarButton::ButtonRecord) << "停止录制";
    QTest::newRow("camera closed") << "" << int(ZkToolBarButton::ButtonCamera) << "打开摄像头";
    QTest::newRow("camera open") << "camera" << int(ZkToolBarButton::ButtonCamera) << "关闭摄像头";
    QTest::newRow("mic unmuted") << "" << int(ZkToolBarButton::ButtonMic) << "静音";
    QTest::newRow("mic muted") << "mic1" << int(ZkToolBarButton::ButtonMic) << "取消静音";
    QTest::newRow("hand up") << "mic2" << int(ZkToolBarButton::ButtonMic) << "举手发言";
    QTest::newRow("hand down") << "mic3" << int(ZkToolBarButton::ButtonMic) << "取消举手";
    QTest::newRow("hang up") << "" << int(ZkToolBarButton::ButtonHangup) << "挂断";
    QTest::newRow("leave") << "leave" << int(ZkToolBarButton::ButtonHangup) << "离开";
    QTest::newRow("full screen") << "" << int(ZkToolBarButton::ButtonFullScreen) << "全屏";
    QTest::newRow("more") << "" << int(ZkToolBarButton::ButtonMore) << "更多";
}

// Applies one setter code to a fresh controller and checks the title and size of the button
// concerned. A row with an empty code falls through the whole chain and checks the default title.
void TestMeetingToolbar::titlesFollowTheFlags()
{
    QFETCH(QString, setter);
    QFETCH(int, type);
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    if (setter == QLatin1String("host") || setter == QLatin1String("live")) {
        controller.setHostNumber(3);
        controller.setIsHost(true);
        // Live is set on top of host, not instead of it, so the row shows which title wins when
        // both flags are on.
        if (setter == QLatin1String("live"))
            controller.setIsLive(true);
    } else if (setter == QLatin1String("recording")) {
        // The flag tells what the button offers, not what is going on: false gives the title for
        // stopping a recording.
        controller.setRecordstart(false);
    } else if (setter == QLatin1String("camera")) {
        // Same sense as the recording flag: false means the button no longer offers to open the
        // camera, so its title becomes the one for closing it.
        controller.setOpenCamera(false);
    } else if (setter.startsWith(QLatin1String("mic"))) {
        // The digit after "mic" is the status value: "mic2" gives "2", then 2, and the row expects
        // the raise-hand title.
        controller.setMicButtonStatus(ZkMicButtonStatus(setter.mid(3).toInt()));
    } else if (setter == QLatin1String("leave")) {
        controller.setHangupIsLeave(true);
    }
    // Looked up after the setters, since a setter can rebuild the bar and a pointer taken earlier
    // would then refer to a deleted button.
    ZkToolBarButton* button = ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ZkToolBarButtonType(type));
    QVERIFY(button);
    QTEST(button->text(), "title");
    QCOMPARE(button->height(), 41);
    QVERIFY(button->width() >= 50);
}

// Walks one controller through the modes that hide buttons, then through the settings that gray
// them. A mode is switched off again before the next one starts, so a hidden button can be put
// down to a single cause.
void TestMeetingToolbar::hiddenAndEnabledButtons()
{
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    ZkToolBar* bar = controller.toolBar();
    // Finds the button anew on each call because the setters in between may have replaced it.
    // isHidden() is used since the window is not shown here, which makes isVisible() false for
    // every button.
    const auto hidden = [bar](ZkToolBarButton::ZkToolBarButtonType type) { return ZkTest::toolBarButton(bar, type)->isHidden(); };
    controller.setIsContentShare(true);
    QVERIFY(hidden(ZkToolBarButton::ButtonMore) && hidden(ZkToolBarButton::ButtonCamera) &&
            hidden(ZkToolBarButton::ButtonMic) && hidden(ZkToolBarButton::ButtonRecord));
    QVERIFY(!hidden(ZkToolBarButton::ButtonShare) && !hidden(ZkToolBarButton::ButtonHangup));
    controller.setIsContentShare(false);
    // The first flag turns the mode on and the second picks its variant: with false the microphone
    // is hidden and hang-up stays, with true the microphone is back and share is hidden.
    controller.setCCCMode(true, false);
    QVERIFY(hidden(ZkToolBarButton::ButtonMic) && !hidden(ZkToolBarButton::ButtonHangup));
    controller.setCCCMode(true, true);
    QVERIFY(!hidden(ZkToolBarButton::ButtonMic) && hidden(ZkToolBarButton::ButtonShare));
    controller.setCCCMode(false, false);
    controller.setIsLive(true);
    QVERIFY(hidden(ZkToolBarButton::ButtonHangup));
    controller.setIsLive(false);
    // The record-visibility setter hides the record button.
    controller.setRecordHidden(true);
    QVERIFY(hidden(ZkToolBarButton::ButtonRecord));
    controller.setRecordHidden(false);
    QVERIFY(!hidden(ZkToolBarButton::ButtonRecord));

    // Share turns gray only when both content and whiteboard are disabled.
    KorvSDK::ZkConfMgmtInfo info;
    // The same info object is sent twice and keeps this flag, so the second call carries both
    // restrictions while the first carries one.
    info.contentSharingDisabled = true;
    controller.onConfMgmtChanged(info);
    QVERIFY(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonShare)->isEnabled());
    info.whiteboardDisabled = true;
    controller.onConfMgmtChanged(info);
    QVERIFY(!ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonShare)->isEnabled());
    QCOMPARE(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonShare)->icon(), QStringLiteral(":/res/meeting/share_disable.png"));

    controller.setCameraEnabled(false);
    QVERIFY(!ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->isEnabled());
    // Reporting the camera as open or closed also touches the enabled state: false leaves the
    // disabled button disabled, while true below enables it again without another setCameraEnabled
    // call.
    controller.setOpenCamera(false);
    QVERIFY(!ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->isEnabled());
    controller.setOpenCamera(true);
    QVERIFY(ZkTest::toolBarButton(bar, ZkToolBarButton::ButtonCamera)->isEnabled());
}

// The badge needs both an unread count above zero and the flag. A count of 100 is the first that
// no longer shows as a number.
void TestMeetingToolbar::moreButtonBadgeCountsUnreadChat_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<bool>("badgeFlag");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two unread") << 2 << true << "2";
    QTest::newRow("over 99") << 100 << true << "...";
    QTest::newRow("flag clear") << 2 << false << "";
    QTest::newRow("none unread") << 0 << true << "";
}

// Brings the shared chat manager to a known unread count, refreshes the toolbar and reads the
// badge off the More button. The manager is a singleton, so the count is drained first and the
// chat is closed at the end.
void TestMeetingToolbar::moreButtonBadgeCountsUnreadChat()
{
    QFETCH(int, unread);
    QFETCH(bool, badgeFlag);
    QFETCH(QString, shown);
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    // The button reads the count from the chat when it is refreshed.
    IMManager* chat = IMManager::instance();
    // The chat is set up just when no window exists yet. Rows that reach the end close it again,
    // so the next row comes through here with a fresh one.
    if (!chat->chatWindow()) {
        chat->configMeeting({{"url", chatTestPageUrl()}, {"isHost", "false"}, {"id", "windows:42"},
                             {"meetingNumber", "9001"}, {"meetingId", "M1"}, {"isHold", "false"}, {"version", "1.0"}});
        chat->loadIM();
    }
    // Messages counted earlier would add to this row's number. A withdrawal takes one off the
    // count, so the loop ends at zero.
    while (chat->getUnreadCount() > 0)
        chat->onWithdrawMsg(QStringLiteral("{}"));
    for (int i = 0; i < unread; ++i)
        chat->onMessageFromH5(QStringLiteral("{}"));
    // Has to follow the messages: this call refreshes the button, and the refresh is when the
    // count is read.
    controller.setIMCornViewVisible(badgeFlag);
    // The bar rebuilds the button on each change: look at the one it holds now.
    const QLabel* badge = ZkTest::toolBarBadge(ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ButtonMore));
    QCOMPARE(!badge->isHidden(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(badge->text(), shown);
    // The window goes away through the event loop, not inside this call. Waiting for it keeps the
    // next row from finding a chat that is about to close.
    chat->exitMeeting();
    QTRY_VERIFY(!chat->chatWindow());
}

void TestMeetingToolbar::microphoneLevelRefreshesOnlyOnChange()
{
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    // Held across the whole loop, unlike in the tests that call setters: a volume update changes
    // the icon on the existing button and must not rebuild the bar, or this pointer would dangle.
    ZkToolBarButton* mic = ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ButtonMic);
    // The level is the volume divided by ten and rounded down: 9 gives 0, 95 gives 9, and 100
    // gives 10, so there are eleven pictures and not ten.
    const QList<QPair<int, QString>> levels{{9, QStringLiteral("0")}, {95, QStringLiteral("9")},
                                            {100, QStringLiteral("10")}};
    for (const auto& level : levels) {
        controller.updateVolume(level.first);
        QCOMPARE(mic->icon(), QStringLiteral(":/res/meeting/mic_normal_lev%1@2x.png").arg(level.second));
    }
}

void TestMeetingToolbar::clicksReachTheDelegateByType()
{
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    RecordingDelegate delegate;
    // Before a delegate is set a click goes nowhere.
    ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ButtonMic)->click();
    controller.setDelegate(&delegate);
    // Relies on the button types being consecutive numbers from ButtonMore to ButtonHangup. A type
    // added between them needs a button on the bar and one more entry in the expected list.
    for (int type = ZkToolBarButton::ButtonMore; type <= ZkToolBarButton::ButtonHangup; ++type)
        ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ZkToolBarButtonType(type))->click();
    // Nine entries and no extra one for the microphone, so the click made before the delegate was
    // set was dropped and not kept for later delivery.
    QCOMPARE(delegate.clicks, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Uses the real pointer and real timers on an exposed window, so the steps depend on each other:
// the pointer position set by one step is where the next one starts. Waits poll with a limit
// because the hiding delay runs in the event loop.
void TestMeetingToolbar::barHidesAfterThePointerRests()
{
    QWidget window;
    window.resize(600, 400);
    ZkToolBarController controller(nullptr, &window);
    RecordingDelegate delegate;
    controller.setDelegate(&delegate);
    ZkToolBar* bar = controller.toolBar();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Puts the bar at y 300, well below the resting point at y 100, so the pointer is inside the
    // window yet off the bar.
    bar->move(0, 300);
    // Resting inside the watched window but off the bar.
    QCursor::setPos(window.mapToGlobal(QPoint(300, 100)));
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::toolBarHideTimerArmed(bar), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isHidden(), 5000);
    QCOMPARE(delegate.visibility.last(), false);
    // A slightly different point than before, because it takes a movement to bring the bar back.
    QCursor::setPos(window.mapToGlobal(QPoint(310, 120)));
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 2000);
    QCOMPARE(delegate.visibility.last(), true);
    // Resting on the bar keeps it; moving off it hides it again.
    QCursor::setPos(bar->mapToGlobal(bar->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkTest::toolBarHideTimerArmed(bar), 2000);
    // Calls the rest handler by hand instead of waiting. With the pointer on the bar, even
    // repeated calls must neither hide it nor arm the hide timer.
    bar->mouseMoveTimeOut();
    bar->mouseMoveTimeOut();
    QVERIFY(bar->isVisible());
    QVERIFY(!ZkTest::toolBarHideTimerArmed(bar));
    QCursor::setPos(window.mapToGlobal(QPoint(300, 100)));
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::toolBarHideTimerArmed(bar), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isHidden(), 5000);
    // Shown by the window rather than the pointer, it hides again by itself.
    bar->show();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isHidden(), 5000);
    // Always shown: no timers at all.
    bar->setHiddenPolicy(ZkToolBarAlwaysShow);
    // A fixed wait, since something that must not happen cannot be polled for. The bar was hidden
    // just before, so its being visible afterwards also shows that the policy change brought it
    // back.
    QTest::qWait(3600);
    QVERIFY(bar->isVisible());
    QVERIFY(!ZkTest::toolBarHideTimerArmed(bar));
}

// Checks when the delegate hears about the bar and when it does not. The timeout slots are called
// directly, so no real delay is involved, and the growing list shows which step added an entry.
void TestMeetingToolbar::visibilityIsToldOnChangeOrToTheHolder()
{
    QWidget holder;
    QWidget window(&holder);
    ZkToolBarController controller(nullptr, &window);
    RecordingDelegate delegate;
    controller.setDelegate(&delegate);
    ZkToolBar* bar = controller.toolBar();
    holder.show();
    // Shown again under a shown holder: nothing new to tell.
    bar->reloadAutoHidden();
    QCOMPARE(delegate.visibility, QList<bool>());
    // The holder went away: the bar's showing is told even though the bar did not change.
    holder.hide();
    bar->reloadAutoHidden();
    QCOMPARE(delegate.visibility, QList<bool>{true});
    bar->autoHiddenTimerTimeOut();
    QCOMPARE(delegate.visibility, (QList<bool>{true, false}));
    // Hidden again under a hidden holder: nothing.
    bar->autoHiddenTimerTimeOut();
    QCOMPARE(delegate.visibility, (QList<bool>{true, false}));
    // The setting menu's flag keeps the bar up when the timer fires.
    bar->reloadAutoHidden();
    bar->setMeetingSettingShow(true);
    bar->autoHiddenTimerTimeOut();
    // isHidden() and not isVisible(): the holder is hidden at this point, so Qt reports the bar as
    // not visible even though nobody hid the bar itself.
    QVERIFY(!bar->isHidden());
    // The third entry comes from reloadAutoHidden. The timeout under the menu flag adds none,
    // because the bar stays as it was.
    QCOMPARE(delegate.visibility, (QList<bool>{true, false, true}));
}

// A QPointer turns null when its object is destroyed. It is checked straight after click() without
// running the event loop, so a deferred deletion of the old button would fail here.
void TestMeetingToolbar::buttonsAreDeletedOnReload()
{
    QWidget window;
    ZkToolBarController controller(nullptr, &window);
    QPointer<ZkToolBarButton> old = ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ButtonMic);
    // Even a reload from the button's own click replaces it at once.
    connect(old.data(), &QPushButton::clicked, &controller, [&controller] { controller.setIsContentShare(false); });
    old->click();
    QVERIFY(old.isNull());
    QVERIFY(ZkTest::toolBarButton(controller.toolBar(), ZkToolBarButton::ButtonMic));
}

// Follows one reminder view through filling, collapsing, expanding and timing out. The timeout is
// triggered by calling its slot, so the test does not wait for the timer.
void TestMeetingToolbar::remindersKeepFourLinesAndVanish()
{
    QWidget holder;
    InoutReminderView view(&holder);
    holder.show();
    view.show();
    auto* hideTimer = view.findChild<QTimer*>();
    QVERIFY(hideTimer);
    // Five reminders go into four lines, so the oldest is pushed out and the list runs from Guest
    // 2 to Guest 5.
    for (int i = 1; i <= 5; ++i)
        view.loadInoutData(QStringLiteral("Guest %1").arg(i), QStringLiteral("in"));
    const QStringList shown = NoticeStripView::reminderLines(&view);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.first(), QStringLiteral("Guest 2 加入了会议"));
    QCOMPARE(shown.last(), QStringLiteral("Guest 5 加入了会议"));
    QVERIFY(hideTimer->isActive());
    // Collapsed, only the tab shows, yet new lines are kept.
    QSignalSpy toggled(&view, &InoutReminderView::sigShowHideAction);
    view.showHideAction();
    // The signal carries the new state: false for collapsed.
    QCOMPARE(toggled.takeFirst().value(0).toBool(), false);
    view.loadInoutData(QStringLiteral("Guest 6"), QStringLiteral("out"));
    QVERIFY(NoticeStripView::reminderLines(&view).isEmpty());
    view.showHideAction();
    // Guest 6 arrived while the view was collapsed and took the place of the oldest line, so the
    // count is still four after expanding.
    QCOMPARE(NoticeStripView::reminderLines(&view).size(), 4);
    QCOMPARE(NoticeStripView::reminderLines(&view).last(), QStringLiteral("Guest 6 离开了会议"));
    // Gone and cleared; the next reminder starts a fresh list.
    view.onInoutTimerEvent();
    QVERIFY(view.isHidden());
    QVERIFY(!hideTimer->isActive());
    view.show();
    view.loadInoutData(QStringLiteral("Guest 7"), QStringLiteral("in"));
    QCOMPARE(NoticeStripView::reminderLines(&view), QStringList{QStringLiteral("Guest 7 加入了会议")});
}

// Only the exact lower-case "out" counts as leaving; the other kinds tried here, upper case and
// empty among them, read as joining. The expected text is a fragment, since the line also holds
// the name.
void TestMeetingToolbar::reminderKindsAndEscaping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("out") << "Ann" << "out" << "离开了会议";
    QTest::newRow("OUT") << "Ann" << "OUT" << "加入了会议";
    QTest::newRow("empty") << "Ann" << "" << "加入了会议";
    QTest::newRow("markup") << "<img src=x>" << "in" << "&lt;img src=x&gt;";
}

void TestMeetingToolbar::reminderKindsAndEscaping()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QWidget holder;
    InoutReminderView view(&holder);
    holder.show();
    view.show();
    view.loadInoutData(name, kind);
    // Reads the label's own text because the escaping is what matters here: the entities must be
    // present in the string the label is given.
    const QString line = view.findChild<QLabel*>(QStringLiteral("lb_1"))->text();
    QVERIFY2(line.contains(expected), qPrintable(line));
    QVERIFY(!line.contains(QLatin1String("<img")));
}

// A language change resets the texts set in the form, including the tab's caption, whichever state
// the view is in. Anything that must survive a language change has to be set again afterwards.
void TestMeetingToolbar::reminderLanguageChangeSetsFormTexts()
{
    QWidget holder;
    InoutReminderView view(&holder);
    holder.show();
    view.show();
    auto* tab = view.findChild<QPushButton*>(QStringLiteral("bt_showHide"));
    view.loadInoutData(QStringLiteral("Ann"), QStringLiteral("in"));
    // The form's texts come back in either state: the collapsed tab too, and the lines go.
    for (bool expanded : {true, false}) {
        // Brings the view to the state this round needs: it starts expanded, so the first round
        // toggles nothing and the second collapses it.
        if (view.findChild<QWidget*>(QStringLiteral("widget_inout"))->isVisible() != expanded)
            view.showHideAction();
        QEvent change(QEvent::LanguageChange);
        // sendEvent handles the event before it returns, so the checks can follow directly.
        QCoreApplication::sendEvent(&view, &change);
        QCOMPARE(tab->text(), QStringLiteral("隐藏"));
        QCOMPARE(view.windowTitle(), QStringLiteral("Form"));
        QVERIFY(view.findChild<QLabel*>(QStringLiteral("lb_1"))->text().isEmpty());
    }
}

// A missing picture can still yield a valid but blank icon, so the test renders it and counts the
// pixels that are more than half opaque.
void TestMeetingToolbar::listeningForbiddenNoticeDrawsItsSpeaker()
{
    QWidget holder;
    MeetingNotifyWidget strip(&holder, false);
    strip.addNotify(MeetingNotifyWidget::NotifyMuteSpeaker);
    QWidget* notice = NoticeStripView::item(&strip, QStringLiteral("您已被主持人禁止收听"));
    QVERIFY(notice);
    auto* icon = notice->findChild<QToolButton*>();
    QVERIFY(icon);
    const QImage picture = icon->icon().pixmap(icon->iconSize()).toImage();
    QVERIFY(!picture.isNull());
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
    }
    // Asks for more than one full row's worth of opaque pixels: a picture 20 pixels wide needs at
    // least 21. A stray dot or line is not enough.
    QVERIFY2(inked > picture.width(), qPrintable(QString::number(inked)));
}

void TestMeetingToolbar::remindersTakeTheStripsBottomRow()
{
    QWidget holder;
    MeetingNotifyWidget strip(&holder, false);
    strip.resize(960, 540);
    holder.show();
    strip.show();
    strip.onInOutReminder(QStringLiteral("Ann"), QStringLiteral("in"));
    InoutReminderView* view = NoticeStripView::reminders(&strip);
    QVERIFY(view);
    const QWidget* row = strip.findChild<QWidget*>(QStringLiteral("widget_3"));
    // Laid into the row as its layout places it: across the row, in its middle.
    QCOMPARE(view->parentWidget(), row);
    // Polled because the layout sets the width when its events are processed, not when the view is
    // added.
    QTRY_COMPARE(view->width(), row->width());
    // One pixel of slack, since the centre of an even height is rounded.
    QVERIFY(qAbs(view->geometry().center().y() - row->rect().center().y()) <= 1);
}

// Covers adding, repeating, updating and removing notices, then the lock on the page buttons, then
// the reset. The order counts, as later checks build on the notices and the lock state left by
// earlier ones.
void TestMeetingToolbar::stripNoticesAndPageButtons()
{
    QWidget holder;
    MeetingNotifyWidget strip(&holder, true);
    strip.addNotify(MeetingNotifyWidget::NotifyMainVenue);
    strip.addNotify(MeetingNotifyWidget::NotifyMainVenue);
    QCOMPARE(NoticeStripView::texts(&strip), QStringList{QStringLiteral("主会场模式")});
    // Type 0 stands for no notice: adding it leaves the list as it was, as does the repeated type
    // above.
    strip.addNotify(MeetingNotifyWidget::NotifyType(0));
    QCOMPARE(NoticeStripView::items(&strip).size(), 1);
    // The spy can record the enum argument only when its type is known to the meta-type system, so
    // this comes before the spy is created.
    qRegisterMetaType<MeetingNotifyWidget::NotifyType>();
    QSignalSpy clicked(&strip, &MeetingNotifyWidget::sigNotifyBtnClicked);
    strip.addNotify(MeetingNotifyWidget::NotifyScreenLocked);
    NoticeStripView::item(&strip, QStringLiteral("主屏已锁定"))->findChild<QToolButton*>()->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().value(0).toInt(), int(MeetingNotifyWidget::NotifyScreenLocked));
    // A notice text is never read as markup.
    strip.addNotify(MeetingNotifyWidget::NotifyCommonHint);
    strip.updateNotify(MeetingNotifyWidget::NotifyCommonHint, QStringLiteral("<b>x</b>"), QString(), QString());
    QCOMPARE(NoticeStripView::item(&strip, QStringLiteral("<b>x</b>"))->findChild<QLabel*>()->textFormat(),
             Qt::PlainText);
    // New notices go below, whatever their type.
    QCOMPARE(NoticeStripView::texts(&strip),
             (QStringList{QStringLiteral("主会场模式"), QStringLiteral("主屏已锁定"), QStringLiteral("<b>x</b>")}));
    strip.removeNotify(MeetingNotifyWidget::NotifyMainVenue);
    QVERIFY(!NoticeStripView::shows(&strip, QStringLiteral("主会场模式")));

    // Locked page buttons may be hidden but not shown.
    holder.show();
    // isVisible() is true only when the parents are shown as well, so the holder and the strip
    // have to be up before the page buttons are checked.
    strip.show();
    strip.onNextButton(false);
    strip.onNextButton(true);
    QVERIFY(!strip.findChild<QToolButton*>(QStringLiteral("bt_next_page"))->isVisible());
    strip.setCCCLocked(false);
    strip.onNextButton(true);
    QVERIFY(strip.findChild<QToolButton*>(QStringLiteral("bt_next_page"))->isVisible());
    // Locking again does not block hiding: the false that follows still takes the button away.
    strip.setCCCLocked(true);
    strip.onNextButton(false);
    QVERIFY(!strip.findChild<QToolButton*>(QStringLiteral("bt_next_page"))->isVisible());

    strip.onInOutReminder(QStringLiteral("Carol Wang"), QStringLiteral("in"));
    QVERIFY(NoticeStripView::reminders(&strip));
    strip.reset();
    QVERIFY(NoticeStripView::items(&strip).isEmpty());
    // The notices are gone as soon as reset returns, while the reminder view is waited for because
    // it may go later through the event loop.
    QTRY_VERIFY(!NoticeStripView::reminders(&strip));
}

// Checks the button's size rules on single buttons outside a bar. With no layout to size them, the
// test resizes them itself where a corner label's position depends on it.
void TestMeetingToolbar::toolBarButtonWidthsAndCorners()
{
    // Has to match the font the button uses for its title; if that font changes, the widths
    // expected below change with it.
    QFont font;
    font.setPixelSize(11);
    font.setWeight(50);
    const QFontMetrics titleMetrics(font);
    // Finds a corner label by the text it shows at that moment. The pointer is then kept, because
    // later showNum calls change or hide the same label.
    const auto cornerLabel = [](const ZkToolBarButton& button, const QString& text) -> QLabel* {
        for (QLabel* label : button.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    };

    // A short title keeps 50 px, a long one is exactly as wide as its text;
    // the height is always 41.
    ZkToolBarButton narrow;
    narrow.setText(QStringLiteral("共享"));
    QCOMPARE(narrow.minimumWidth(), 50);
    QCOMPARE(narrow.maximumWidth(), 50);
    QCOMPARE(narrow.maximumHeight(), 41);
    ZkToolBarButton wide;
    const QString longTitle = QStringLiteral("Participants and hosts of the meeting");
    wide.setText(longTitle);
    QCOMPARE(wide.minimumWidth(), titleMetrics.horizontalAdvance(longTitle));
    QCOMPARE(wide.maximumWidth(), titleMetrics.horizontalAdvance(longTitle));
    QCOMPARE(wide.minimumHeight(), 41);

    // A number right of the icon widens a 50 px button until it fits.
    ZkToolBarButton numbered;
    numbered.setText(QStringLiteral("共享"));
    numbered.resize(50, 41);
    numbered.showNum(1234567, ZkToolBarButton::CornNumber);
    QLabel* number = cornerLabel(numbered, QStringLiteral("1234567"));
    QVERIFY(number && !number->isHidden());
    QVERIFY(numbered.maximumWidth() > 50);
    // right() is the last pixel inside the label, so being below the width means the number lies
    // fully within the button.
    QVERIFY(number->geometry().right() < numbered.maximumWidth());
    QCOMPARE(number->height(), 10);
    numbered.showNum(0, ZkToolBarButton::CornNumber);
    QVERIFY(number->isHidden());

    // The badge: never narrower than 18, "..." above 99, gone at 0; CornNone
    // hides it.
    ZkToolBarButton badged;
    badged.resize(50, 41);
    badged.showNum(5, ZkToolBarButton::CornBadge);
    QLabel* badge = cornerLabel(badged, QStringLiteral("5"));
    QVERIFY(badge && !badge->isHidden());
    QCOMPARE(badge->size(), QSize(18, 18));
    // Right-aligned and five pixels above the middle: 50 - 18 = 32 across, and (41 - 18) / 2 = 11
    // less 5 gives 6 down.
    QCOMPARE(badge->pos(), QPoint(50 - 18, (41 - 18) / 2 - 5));
    badged.showNum(100, ZkToolBarButton::CornBadge);
    QCOMPARE(badge->text(), QStringLiteral("..."));
    QVERIFY(badge->width() >= 18);
    badged.showNum(0, ZkToolBarButton::CornBadge);
    QVERIFY(badge->isHidden());
    badged.showNum(7, ZkToolBarButton::CornBadge);
    // CornNone hides the badge although the number is above zero, so the kind outranks the count.
    badged.showNum(3, ZkToolBarButton::CornNone);
    QVERIFY(badge->isHidden());
}

// Entering the password state a second time means the password was refused: the error then takes
// the place of the confirm button until the user types again.
void TestMeetingToolbar::passwordPageShowsTheErrorOnRetry()
{
    MeetingStateWidget pages;
    pages.show();
    auto* confirm = pages.findChild<QPushButton*>(QStringLiteral("bt_password_confirm"));
    auto* tips = pages.findChild<QLabel*>(QStringLiteral("tv_password_tips"));
    auto* edit = pages.findChild<QLineEdit*>(QStringLiteral("et_password"));
    QSignalSpy confirmed(&pages, &MeetingStateWidget::sigPasswordConfirm);
    pages.setMeetingState(MeetingStateWidget::StatePassword);
    QVERIFY(confirm->isVisible() && !tips->isVisible());
    QCOMPARE(edit->maxLength(), 6);
    // Emits the edit's own signal, as the return key would. The empty password is still passed on,
    // so the page leaves judging it to whoever handles the signal.
    QMetaObject::invokeMethod(edit, "returnPressed");
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.first().value(0).toString(), QString());
    pages.setMeetingState(MeetingStateWidget::StatePassword);
    QVERIFY(!confirm->isVisible() && tips->isVisible());
    QCOMPARE(tips->text(), QStringLiteral("密码输入有误, 请重新输入"));
    edit->setText(QStringLiteral("4"));
    QVERIFY(confirm->isVisible() && !tips->isVisible());
    // Another page: the return key confirms nothing.
    pages.setMeetingState(MeetingStateWidget::StateTips);
    QMetaObject::invokeMethod(edit, "returnPressed");
    QCOMPARE(confirmed.count(), 1);
    pages.setMeetingState(MeetingStateWidget::StateInMeeting);
    QVERIFY(pages.isHidden());
    // Being in the meeting has no page of its own: the whole widget hides and the stack stays on
    // the page shown before.
    QCOMPARE(shownPage(&pages), int(MeetingStateWidget::StateTips));
}

// Covers the waiting room's stored choices, the tip text and the outgoing hang-up. The choices
// live in the cache singleton, so they are first set through the page and then read back from the
// cache.
void TestMeetingToolbar::waitingRoomChoicesTipAndHangUp()
{
    ZkCache* cache = ZkCache::instance();
    // The choices are the signed-in user's settings.
    cache->initWithUserId(4747);
    MeetingStateWidget pages;
    auto* mic = pages.findChild<QPushButton*>(QStringLiteral("audioMuteButton"));
    auto* camera = pages.findChild<QPushButton*>(QStringLiteral("videoMuteButton"));

    // Two clicks on the microphone return the stored choice and the icon.
    pages.setMicMute(false);
    const QString unmutedLook = mic->styleSheet();
    mic->click();
    // The default passed to getBool is the opposite of what is expected, here and below, so a
    // value that was not stored fails the check instead of passing by luck.
    QVERIFY(cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false));
    QVERIFY(mic->styleSheet().contains(QStringLiteral("waitingroom_audio_mute_check.png")));
    mic->click();
    QVERIFY(!cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), true));
    QCOMPARE(mic->styleSheet(), unmutedLook);

    // A forced camera is stored on and cannot be switched off here.
    pages.setVideoMute(true);
    pages.setForceVideoOn(true);
    QVERIFY(!cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), true));
    QVERIFY(!camera->isEnabled());
    // Qt ignores click() on a disabled button, so the stored choice must stay as the forcing left
    // it.
    camera->click();
    QVERIFY(!cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), true));
    pages.setForceVideoOn(false);
    // Ending the force does not give the button back; it stays disabled on this page.
    QVERIFY(!camera->isEnabled());

    // A tip naming an error key shows the error's text.
    auto* tip = pages.findChild<QLabel*>(QStringLiteral("lb_tips"));
    const QString removed = ErrorCodeHelper::instance()->description(QStringLiteral("SIG:422"));
    // Without this, an unknown key with an empty description would let the comparison below pass
    // on two empty strings.
    QVERIFY(!removed.isEmpty());
    pages.setWaitInfoMap({{QStringLiteral("Tip"), QStringLiteral("SIG:422")}}, false);
    QCOMPARE(tip->text(), removed);

    // The outgoing hang-up forgets the current conference before it is told.
    cache->set(QStringLiteral("90001"), ZkCacheKey::currentConfNumber());
    cache->set(QStringLiteral("1700000000"), ZkCacheKey::currentConfTimestamp());
    bool forgottenFirst = false;
    // The lambda runs while the signal is being emitted, so it sees the cache as a receiver would.
    // A check after the click could not tell whether the conference was forgotten before or after
    // the signal.
    connect(&pages, &MeetingStateWidget::sigOutgoingHangup, this, [&] {
        forgottenFirst = !cache->containsKey(ZkCacheKey::currentConfNumber())
                         && !cache->containsKey(ZkCacheKey::currentConfTimestamp());
    });
    pages.findChild<QPushButton*>(QStringLiteral("bt_outgoing_drop"))->click();
    QVERIFY(forgottenFirst);
}

// The wait info has no title, so the topic comes from the room information, sent here by emitting
// the adaptor's signal by hand. Giving the same info twice must do no harm. The lower-case tip is
// shown as it stands.
void TestMeetingToolbar::waitingRoomTopicFromRoomInfo()
{
    MeetingStateWidget pages;
    const QVariantMap info{{QStringLiteral("MeetingId"), QStringLiteral("m1")},
                           {QStringLiteral("MeetingNumber"), QStringLiteral("90001")},
                           {QStringLiteral("Tip"), QStringLiteral("sig:491")}};
    pages.setWaitInfoMap(info, false);
    pages.setWaitInfoMap(info, false);
    auto* topic = pages.findChild<QLabel*>(QStringLiteral("lb_meeting_topic"));
    auto* tip = pages.findChild<QLabel*>(QStringLiteral("lb_tips"));
    QCOMPARE(tip->text(), QStringLiteral("sig:491"));
    KorvSDK::ZkMeetingRoomInfoForInstant answer;
    // The topic travels as Base64 of its UTF-8 bytes in entry 10 of the texts; the page decodes it
    // before showing it.
    answer.texts[10] = KorvSDK::ZkString(QByteArray("周会").toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(answer);
    QCOMPARE(topic->text(), QStringLiteral("周会"));
}

// QLabel's default format guesses whether a text is markup, so a meeting title with tags would be
// rendered. The labels must be set to plain text, both for the wait info and for a topic that
// arrives later.
void TestMeetingToolbar::waitingRoomTextsStayPlain()
{
    MeetingStateWidget pages;
    const QString markup = QStringLiteral("<b>周会</b><img src=\"http://x.test/a.png\">");
    pages.setWaitInfoMap({{QStringLiteral("Title"), markup},
                          {QStringLiteral("Tip"), markup},
                          {QStringLiteral("MeetingId"), QStringLiteral("m1")},
                          {QStringLiteral("MeetingNumber"), QStringLiteral("90001")}},
                         false);
    auto* topic = pages.findChild<QLabel*>(QStringLiteral("lb_meeting_topic"));
    auto* tip = pages.findChild<QLabel*>(QStringLiteral("lb_tips"));
    for (QLabel* label : {topic, tip}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), markup);
    }
    // A topic from the room information is plain as well.
    KorvSDK::ZkMeetingRoomInfoForInstant answer;
    answer.texts[10] = KorvSDK::ZkString(QByteArray("<i>x</i>").toBase64().constData());
    emit KorvSdkAdaptor::getInstance()->sigMeetingRoomInfoForInstant(answer);
    QCOMPARE(topic->text(), QStringLiteral("<i>x</i>"));
    QCOMPARE(topic->textFormat(), Qt::PlainText);
}

// Showing the loading ring twice must add one ring, not two: two avatar rings plus one makes
// three.
void TestMeetingToolbar::secondLoadingReusesTheRing()
{
    MeetingStateWidget pages;
    pages.resize(400, 300);
    // The two avatar rings are there from the start.
    QCOMPARE(pages.findChildren<AvatorRotataAnimationWidget*>().size(), 2);
    pages.showLoading();
    pages.showLoading();
    const QList<AvatorRotataAnimationWidget*> rings = pages.findChildren<AvatorRotataAnimationWidget*>();
    QCOMPARE(rings.size(), 3);
    QPointer<AvatorRotataAnimationWidget> loading = rings.last();
    // Centred at 50 by 50: in a page of 400 by 300 its corner is at 200 - 25 = 175 and 150 - 25 =
    // 125.
    QCOMPARE(loading->geometry(), QRect(pages.width() / 2 - 25, pages.height() / 2 - 25, 50, 50));
    pages.hideLoading();
    // Polled, because the ring may be deleted through the event loop and not within hideLoading.
    QTRY_VERIFY(loading.isNull());
}

// Goes the full way from a script in the loaded page, over the web channel, to the pages and on to
// their owner. The service address is named before the pages are built, and the call-centre page
// comes from the same local server.
void TestMeetingToolbar::callCentrePageReachesTheBridge()
{
    ZkTest::ForeignWebServer server;
    _nameServicePage(server.url(QStringLiteral("/meetings")));
    MeetingStateWidget pages;
    RecordingCallCenter owner;
    pages.setCCCConfig(&owner);
    pages.resize(400, 300);
    pages.setMeetingState(MeetingStateWidget::StateCallCenter);
    pages.show();
    // The view is there from the start, hidden until a page has loaded.
    auto* view = pages.findChild<ZkWebView*>();
    QVERIFY(view);
    QVERIFY(view->isHidden());
    // Created before the load starts, so that the finishing signal cannot be missed.
    QSignalSpy loaded(view, &ZkWebView::loadFinished);
    pages.loadCCCUrl(server.url(QStringLiteral("/ccc")).toString());
    QVERIFY(loaded.wait(20000));
    QVERIFY(view->isVisible());

    // The page's own calls, through the channel object it finds as "qtBridge".
    ZkTest::runScript(view->page(), QStringLiteral(
        "new QWebChannel(qt.webChannelTransport, function(c) { c.objects.qtBridge.showLoading(); });"));
    // The third ring is the loading ring, which shows that the page's call arrived. Calls over the
    // channel are asynchronous, hence the polling.
    QTRY_COMPARE(pages.findChildren<AvatorRotataAnimationWidget*>().size(), 3);
    ZkTest::runScript(view->page(), QStringLiteral(
        "new QWebChannel(qt.webChannelTransport, function(c) { c.objects.qtBridge.hideWebview(); });"));
    // The list holds just the hide call, so neither loading the page nor showing the ring was
    // reported to the owner.
    QTRY_COMPARE(owner.calls, QStringList{QStringLiteral("hide")});
    QVERIFY(view->isHidden());
}

// Asks from inside the page which members the bridge object has. What the channel does not publish
// has the type "undefined" there.
void TestMeetingToolbar::callCentrePageReachesOnlyItsCalls()
{
    ZkTest::ForeignWebServer server;
    _nameServicePage(server.url(QStringLiteral("/meetings")));
    MeetingStateWidget pages;
    auto* view = pages.findChild<ZkWebView*>();
    QSignalSpy loaded(view, &ZkWebView::loadFinished);
    pages.loadCCCUrl(server.url(QStringLiteral("/ccc")).toString());
    QVERIFY(loaded.wait(20000));
    // The pages' own widget slots (closing, hiding, restyling) are not the page's to call.
    ZkTest::runScript(view->page(), QStringLiteral(
        "new QWebChannel(qt.webChannelTransport, function(c) { var b = c.objects.qtBridge;"
        " document.title = [typeof b.showLoading, typeof b.close, typeof b.hide, typeof b.setStyleSheet,"
        " typeof b.setMeetingState].join(','); });"));
    // The script hands its answer back through the page title, which can be polled. The leading
    // "function" proves that the channel was up, so the four "undefined" entries mean members that
    // are not published and not a missing bridge.
    QTRY_COMPARE_WITH_TIMEOUT(view->page()->title(), QStringLiteral("function,undefined,undefined,undefined,undefined"),
                              10000);
}

ZK_TEST_MAIN(TestMeetingToolbar)
#include "tst_meetingtoolbar.moc"
