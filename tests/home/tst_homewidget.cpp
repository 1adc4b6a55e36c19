/*
 * Runs the real home window against a fake SDK and checks which requests it sends, which windows
 * it shows and what it forgets when a meeting or a session ends. SDK answers arrive in two ways:
 * _fire() sends a callback from a foreign thread, after which a test waits for the adaptor's
 * signal, while a plain emit of that signal reaches its receivers at once. The fake, the adaptor
 * and the cache live as long as the test class, so init() resets them before it builds a new
 * window. Several tests destroy that window themselves, which is why it is held by a QPointer.
 */
#include "app/UIConfig.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkEventBus.h"
#include "app/ZkStatisticsManager.h"
#include "home/ACEStatisticsDialog.h"
#include "settings/AudioSettingsPage.h"
#include "settings/CommonSettingsPage.h"
#include "settings/ConferenceSettingsPage.h"
#include "settings/MediaManualSettingPage.h"
#include "settings/RecordSettingsPage.h"
#include "home/HomeWidget.h"
#include "home/JoinMeetingPage.h"
#include "home/ShareScreenPage.h"
#include "home/StartMeetingPage.h"
#include "meeting/MeetingWindow.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "ui/framework/ZkUpgradeController.h"
#include "meeting/features/CloseMeetingAlert.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "upgrade/CoChairDialog.h"
#include "upgrade/DialogContext.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "web/AddressBookPage.h"
#include "web/CompereWindow.h"
#include "web/FolderPage.h"
#include "web/H5Manager.h"
#include "web/MyLivePage.h"
#include "web/MyMeetingsPage.h"
#include "web/ZkWebView.h"
#include "web/ZkOutLookService.h"

#include "ui_ACEStatisticsDialog.h"
#include "ui_HomeWidget.h"
#include "ui_JoinMeetingPage.h"
#include "ui_ShareScreenPage.h"
#include "ui_StartMeetingPage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The fake SDK files each recorded request under a number, and these must agree with its
// numbering. With a wrong number a check for zero requests would pass without testing anything.
constexpr int kMeetingRoomSlot = 42;
constexpr int kMakeCallSlot = 51;
constexpr int kDropCallSlot = 52;
constexpr int kAcceptCallSlot = 54;
constexpr int kRejectCallSlot = 55;
constexpr int kHostUrlSlot = 170;
constexpr int kEnableAudioDumpSlot = 143;
constexpr int kLogUploadSlot = 139;
const char kOwnRoom[] = "90009";
const char kOwnPassword[] = "9009";

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

struct CallArguments
{
    QString number;
    QString password;
    int mode = -1;
    QString displayName;
    QString liveId;
    QString scheduleId;
    bool videoMuted = false;
    bool micMuted = false;
};

// Reads the call's arguments by position, so the indexes have to follow the order in which the
// fake records them. QVariantList::value() gives an invalid QVariant past the end, so a shorter
// list leads to empty strings, 0 and false, not to a crash.
CallArguments callOf(const FakeKorvSdk::Request& request)
{
    const QVariantList& a = request.arguments;
    CallArguments call;
    call.number = QString::fromUtf8(a.value(0).toByteArray());
    call.password = QString::fromUtf8(a.value(1).toByteArray());
    call.mode = a.value(2).toInt();
    call.displayName = QString::fromUtf8(a.value(3).toByteArray());
    call.liveId = QString::fromUtf8(a.value(4).toByteArray());
    call.scheduleId = QString::fromUtf8(a.value(5).toByteArray());
    call.videoMuted = a.value(6).toBool();
    call.micMuted = a.value(7).toBool();
    return call;
}

// In these tests state 0 reports a call that is up, 1 its end together with a reason, and 2 comes
// before 0 when a new call is being set up.
ZkCallStateInfo callState(int state, const char* remote, const char* reason = "")
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString(remote);
    info.numberType = ZkString("CONFERENCE");
    info.disconnectReason = ZkString(reason);
    return info;
}

QList<QWidget*> visibleLoginWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Compared by class name, so the test needs no header of the login window. Hidden login
        // windows do not count.
        if (qstrcmp(widget->metaObject()->className(), "LoginWindow") == 0 && widget->isVisible())
            windows.append(widget);
    }
    return windows;
}
// Runs `onShow` when a widget of class `className` is shown, from inside whatever loop shows it.
class ShowWatcher : public QObject
{
public:
    // The class name is kept as a pointer and not copied, so it has to outlive the watcher; a
    // string literal does. Being a filter on the application, the watcher sees the events of all
    // objects in the main thread, and Qt drops the filter when the watcher is destroyed.
    ShowWatcher(const char* className, std::function<void(QWidget*)> onShow)
        : m_className(className)
        , m_onShow(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // inherits() also accepts subclasses of the named class. The isWidgetType() check is what
        // makes the static_cast below valid.
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->inherits(m_className))
            m_onShow(static_cast<QWidget*>(watched));
        // Returning false lets the event go on to its receiver, so watching a window does not keep
        // it from being shown.
        return false;
    }

private:
    const char* m_className;
    std::function<void(QWidget*)> m_onShow;
};
} // namespace

class TestHomeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndWindow();
    void noNoticeCentreWithoutTheEdition();
    void meetingEntriesReloadTheirWebPages_data();
    void meetingEntriesReloadTheirWebPages();
    void roads_data();
    void roads();
    void requestsThatStartNothing_data();
    void requestsThatStartNothing();
    void roomPasswordEvenWithoutARoomNumber();
    void linkRequestMayOnlyMute_data();
    void linkRequestMayOnlyMute();
    void contactsFolderAndCalendarAddIn();
    void reusedWindowEndsItsMeetingOnce();
    void meetingEndClosesTheHostConsole();
    void aMeetingStartClosesTheHomeConsole_data();
    void aMeetingStartClosesTheHomeConsole();
    void launchLinkInAMeetingKeepsTheNewCall();
    void kickOutEndsTheMeetingOnce();
    void shareAbortedBeforeItShows();
    void sharePageRefusalKeepsTheMeetingHidden();
    void endReasons_data();
    void endReasons();
    void echoLogUploadsAtMeetingEnd_data();
    void echoLogUploadsAtMeetingEnd();
    void conferenceInProgressIsRecorded_data();
    void conferenceInProgressIsRecorded();
    void meetingEndDismissesTheCoHostNotice_data();
    void meetingEndDismissesTheCoHostNotice();
    void removedByHostNoticeDoesNotBlock();
    void signOutForgetsTheRoom();
    void forcedOfflineDuringTheRejoinQuestion();
    void incomingCalls_data();
    void incomingCalls();
    void hostConsoleAddress();
    void oneConsoleAnswerPerRequest();
    void threeRightClicksTurnOnWebDebugging();
    void embeddedPagesStartThroughTheShell();
    void bankEditionShowsNoPasswordAlert();
    void audioDumpSwitchFromTheTitle();
    void preSalesCallFromTheFirstVideoOffer();
    void callWhileHostingFromTheMeetingWindow();
    void managementPageByItsHiddenEntry();
    void instantInfoOnlyOfTheOwnRoom();
    void forcedOfflineOpensTheLoginWindow_data();
    void forcedOfflineOpensTheLoginWindow();

private:
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        // The callback runs on another thread than the test's, so its effect is not there yet when
        // this returns. Callers wait for the matching adaptor signal with a QSignalSpy before they
        // check anything.
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    void _giveRoom(const char* number, const char* password);
    QList<CallArguments> _calls() const;

    FakeKorvSdk m_sdk;
    // Becomes null by itself when a forced offline, a sign-out or the test deletes the window,
    // which several tests check.
    QPointer<HomeWidget> m_home;
};

void TestHomeWidget::initTestCase()
{
    // The fake has to be in place before init(), so that the adaptor starts up on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestHomeWidget::init()
{
    // Everything down to the cache keys undoes what an earlier test may have left behind. The
    // window is built last, so it starts from the clean state.
    m_sdk.clearRequests();
    adaptor()->reUserInfo();
    adaptor()->signedInAccount().displayName = QStringLiteral("Ann");
    adaptor()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
    adaptor()->setNoDisturbInCall(false);
    adaptor()->setNoDisturbInHosting(false);
    ZkCache* cache = ZkCache::instance();
    // The mute defaults are set by roads(). A leftover resume account could make the new window
    // ask whether to rejoin a meeting.
    for (const QString& key : {ZkCacheKey::cameraMuteDefault(), ZkCacheKey::micMuteDefault(),
                               ZkCacheKey::meetingResumeAccount()})
        cache->remove(key);
    m_home = new HomeWidget(nullptr);
    m_home->show();
}

void TestHomeWidget::cleanup()
{
    // A console opened through the navigator is closed there first. Left open, it would make the
    // next test's window look as if its user were hosting.
    ZkWindowNavigator::instance()->closeHostConsole();
    ZkTest::deleteHomeAndMeetingWindows();
}

void TestHomeWidget::_giveRoom(const char* number, const char* password)
{
    // The spy is created before the callback is fired, so the answer cannot slip by before anyone
    // counts.
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    // The lambda takes byte arrays by value, so the text it reads on the other thread is its own
    // copy and does not depend on the caller's pointers.
    const QByteArray n(number);
    const QByteArray p(password);
    _fire([n, p](IKorvSDKCallbacks& callbacks) {
        ZkCloudMeetingRoomResult room;
        room.meetingNumber = ZkString(n.constData());
        room.password = ZkString(p.constData());
        room.displayName = ZkString("Ann's room");
        room.meetingControlPassword = ZkString("7777");
        callbacks.onMeetingRoomConfigResult(room);
    });
    // On a timeout this macro returns from the helper alone: the test is marked as failed, but the
    // calling function goes on.
    QTRY_COMPARE(rooms.count(), 1);
    QCoreApplication::processEvents();
}

QList<CallArguments> TestHomeWidget::_calls() const
{
    QList<CallArguments> calls;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(kMakeCallSlot))
        calls.append(callOf(request));
    return calls;
}

void TestHomeWidget::formAndWindow()
{
    Ui::HomeWidget* ui = m_home->form();
    QCOMPARE(m_home->windowTitle(), UIConfig::getInstance()->getAppName());
    // 1006x572 inside the band the frameless framework draws its border or shadow in.
    const QSize band = m_home->size() - QSize(1006, 572);
    // The extra size must be equal in both directions and at most 8: 1014x580 passes with a band
    // of 8x8, 1014x572 fails because the band is 8x0.
    QVERIFY2(band.width() == band.height() && band.width() >= 0 && band.width() <= 8,
             qPrintable(QStringLiteral("%1x%2").arg(m_home->width()).arg(m_home->height())));
    QCOMPARE(ui->outStackedWidget->count(), 4);
    QCOMPARE(ui->outStackedWidget->currentIndex(), 0);
    QCOMPARE(ui->confStackedWidget->count(), 6);
    QCOMPARE(ui->confStackedWidget->widget(0), static_cast<QWidget*>(m_home->joinPage()));
    QVERIFY(ui->ckbt_conf->isChecked());
    QVERIFY(ui->ckbt_conf_join->isChecked());
    QVERIFY(ui->live_L->isHidden());
    QVERIFY(ui->warningWidgetP1->isHidden());
    QCOMPARE(ui->ckbt_conf_join->labelText(), QStringLiteral("加入会议"));
    // The entry's caption lives on its child label. If the button had a text of its own as well,
    // the caption would be there twice.
    QVERIFY(ui->ckbt_conf_join->text().isEmpty());
    // The compiled-in bank edition renames two entries and hides the folder.
    QCOMPARE(ui->ckbt_conf_sponsor->labelText(), QStringLiteral("快速会议"));
    QCOMPARE(ui->ckbt_conf_me->labelText(), QStringLiteral("预约会议"));
    QVERIFY(ui->ckbt_folder->isHidden());
    // The bank edition's start page: its own title, and only the invitation text to copy.
    Ui::StartMeetingPage* start = m_home->startPage()->form();
    QCOMPARE(start->tv_title->text(), QStringLiteral("快速会议"));
    QVERIFY(start->bt_copy_join->isHidden());
    QVERIFY(start->shareByWechatBtn->isHidden());
    QVERIFY(!start->bt_copy_text->isHidden());

    // The module bar switches the outer stack; the settings page keeps sign-out.
    ui->ckbt_set->click();
    QCOMPARE(ui->outStackedWidget->currentIndex(), 3);
    QCOMPARE(ui->setStackedWidget->currentWidget(), static_cast<QWidget*>(m_home->commonSettingsPage()));
    QCOMPARE(ui->setStackedWidget->count(), 9);
    // The video-effects entry is there before the SDK says anything, and stays
    // when it says the effects cannot be used.
    QVERIFY(ui->ckbt_set_ai->isVisible());
    QCOMPARE(ui->ckbt_set_ai->labelText(), QStringLiteral("虚拟背景"));
    QSignalSpy usable(adaptor(), &KorvSdkAdaptor::sigCanUseVideoVirtualBackground);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCanUseVideoVirtualBackground(false); });
    // Waiting for the signal comes first: the entry is visible before the answer too, so checking
    // right away would prove nothing.
    QTRY_COMPARE(usable.count(), 1);
    QCoreApplication::processEvents();
    QVERIFY(ui->ckbt_set_ai->isVisible());
    // Entering the cloud meeting room page asks for the room; leaving it for
    // the recording page tells both.
    m_sdk.clearRequests();
    ui->ckbt_set_meeting->click();
    // Requests pile up in the fake from the clearRequests() above: entering the page makes one,
    // and the change to the recording page brings the total to two.
    QCOMPARE(m_sdk.requests(kMeetingRoomSlot).size(), 1);
    m_home->onSetRecordChange();
    QCOMPARE(m_sdk.requests(kMeetingRoomSlot).size(), 2);
    // The audio page's link to the professional options, and back.
    emit m_home->audioSettingsPage()->clickMediaManual(ZkMediaManualVideo);
    QCOMPARE(ui->setStackedWidget->currentWidget(), static_cast<QWidget*>(m_home->mediaManualSettingPage()));
    QCOMPARE(m_home->mediaManualSettingPage()->currentType(), ZkMediaManualVideo);
    // The argument is the audio type although the video options were opened, and the audio page is
    // what comes forward.
    emit m_home->mediaManualSettingPage()->mediaManualBack(ZkMediaManualAudio);
    QCOMPARE(ui->setStackedWidget->currentWidget(), static_cast<QWidget*>(m_home->audioSettingsPage()));
    ui->ckbt_conf->click();
    QCOMPARE(ui->outStackedWidget->currentIndex(), 0);

    // Closing only hides: the client goes on.
    ui->bt_close->click();
    QVERIFY(!m_home->isVisible());
    QVERIFY(!m_home.isNull());
}

void TestHomeWidget::meetingEntriesReloadTheirWebPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("live");
    // The meetings module and the live entry reload the live page; my meetings reloads its own.
    QTest::newRow("meetings module") << QStringLiteral("ckbt_conf") << true;
    QTest::newRow("live entry") << QStringLiteral("ckbt_conf_live") << true;
    QTest::newRow("my meetings") << QStringLiteral("ckbt_conf_me") << false;
}

void TestHomeWidget::meetingEntriesReloadTheirWebPages()
{
    QFETCH(QString, entry);
    QFETCH(bool, live);
    // Runs what building the window left in the queue before the spy exists, so that it is not
    // mistaken for a load caused by the click.
    QCoreApplication::processEvents();
    ZkWebView* view = live ? m_home->myLivePage()->webView() : m_home->myMeetingsPage()->webView();
    QVERIFY(view);
    QSignalSpy loads(view, &ZkWebView::loadStarted);
    auto* button = m_home->findChild<QAbstractButton*>(entry);
    QVERIFY(button);
    button->click();
    // The load may start inside click(). QSignalSpy::wait() answers true just for a signal that
    // comes after it is called, so the count is looked at first.
    QVERIFY(loads.count() > 0 || loads.wait());
}

void TestHomeWidget::roads_data()
{
    // A road is written as its kind followed by its arguments, separated by colons. The other
    // columns are what the single call to the SDK has to carry.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("liveId");
    QTest::addColumn<QString>("scheduleId");
    QTest::addColumn<bool>("videoMuted");
    QTest::addColumn<bool>("micMuted");

    // The join page's boxes are camera on (unchecked) and microphone muted (checked).
    QTest::newRow("join page, own room") << "join" << kOwnRoom << kOwnPassword << 0 << "" << "" << false << true;
    QTest::newRow("start, other number") << "start:80001" << "80001" << "" << 0 << "" << "" << false << true;
    QTest::newRow("scheduled id") << "schedule:80001:evt-9" << "80001" << "" << 0 << "" << "evt-9" << false << true;
    // The signed-in user has id 7 in this test, so uid=7 is the user's own room and gets its
    // password instead of the "pw" passed in. An empty or a different uid in the next rows keeps
    // "pw".
    QTest::newRow("address book, own uid") << "address:sip:uid=7" << "sip:uid=7" << kOwnPassword << 0 << "" << ""
                                           << false << true;
    QTest::newRow("address book, empty uid") << "address:sip:uid=" << "sip:uid=" << "pw" << 0 << "" << "" << false
                                             << true;
    QTest::newRow("address book, other uid") << "address:sip:uid=8" << "sip:uid=8" << "pw" << 0 << "" << "" << false
                                             << true;
    QTest::newRow("live") << "live:80002:live-5" << "80002" << "" << 0 << "live-5" << "" << false << true;
    // Sharing joins content-only with camera and microphone off.
    QTest::newRow("share screen") << "share:80003" << "80003" << "" << 6 << "" << "" << true << true;
    // An invitation the user answered joins with camera and microphone on.
    QTest::newRow("invitation") << "invited:80004" << "80004" << "" << 0 << "" << "" << false << false;
}

void TestHomeWidget::roads()
{
    QFETCH(QString, road);
    _giveRoom(kOwnRoom, kOwnPassword);
    adaptor()->signedInAccount().userId = 7;
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo account;
        account.userId = 7;
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
    });
    QTRY_COMPARE(adaptor()->getUserId(), 7LL);
    // The cached defaults are the exact opposite of the join page's boxes set below: camera muted
    // against camera on, microphone on against microphone muted. The rows that expect false and
    // true therefore show that the boxes decide and not the cache.
    ZkCache::instance()->set(true, ZkCacheKey::cameraMuteDefault());
    ZkCache::instance()->set(false, ZkCacheKey::micMuteDefault());
    Ui::JoinMeetingPage* join = m_home->joinPage()->form();
    join->cb_camera->setChecked(false);
    join->cb_mic->setChecked(true);
    // Dropped after the room and the sign-in have been set up, so that the requests counted below
    // come from the road alone.
    m_sdk.clearRequests();

    const QStringList parts = road.split(QLatin1Char(':'));
    const QString kind = parts.value(0);
    if (kind == QLatin1String("join")) {
        join->et_meeting_number->setText(QLatin1String(kOwnRoom));
        join->bt_join_meeting->click();
    } else if (kind == QLatin1String("start")) {
        m_home->onStartMeeting(parts.value(1));
    } else if (kind == QLatin1String("schedule")) {
        m_home->onStartScheduleMeeting(parts.value(1), parts.value(2));
    } else if (kind == QLatin1String("address")) {
        // The address contains colons itself, so it is cut out of the whole string: mid(8) of
        // "address:sip:uid=7" gives "sip:uid=7", while parts.value(1) would be just "sip".
        m_home->onAddressMeeting(road.mid(kind.size() + 1), QString(), QStringLiteral("pw"));
    } else if (kind == QLatin1String("live")) {
        m_home->onStartMeetingFromMyLive(parts.value(1), parts.value(2), QStringLiteral("https://live.test/m"));
    } else if (kind == QLatin1String("share")) {
        m_home->onStartShareScreenMeeting(parts.value(1), MeetingStartTypeStart);
    } else if (kind == QLatin1String("invited")) {
        m_home->onInvitedToMeeting(parts.value(1), QStringLiteral("Ann"));
    }

    const QList<CallArguments> calls = _calls();
    // Exactly one call: a road that dialled twice would fail here even if both calls were right.
    QCOMPARE(calls.size(), 1);
    const CallArguments call = calls.first();
    QTEST(call.number, "number");
    QTEST(call.password, "password");
    QTEST(call.mode, "mode");
    QTEST(call.liveId, "liveId");
    QTEST(call.scheduleId, "scheduleId");
    QTEST(call.videoMuted, "videoMuted");
    QTEST(call.micMuted, "micMuted");
    QCOMPARE(call.displayName, QStringLiteral("Ann"));
    QVERIFY(m_home->meetingWindow());
}

void TestHomeWidget::requestsThatStartNothing_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("service invitation during a meeting") << "invitation";
    QTest::newRow("plain wake-up") << "wake-up";
    QTest::newRow("join link without a number") << "link";
}

void TestHomeWidget::requestsThatStartNothing()
{
    QFETCH(QString, request);
    // Stays null unless the row needs a running meeting. The checks at the end use it for both
    // cases: the meeting window must be the same as before, and the home window is visible exactly
    // when there is none.
    ZkMeetingWindow* running = nullptr;
    if (request == QLatin1String("invitation")) {
        m_home->onStartMeeting(QStringLiteral("80001"));
        running = m_home->meetingWindow();
    }
    m_sdk.clearRequests();
    if (request == QLatin1String("invitation")) {
        emit adaptor()->sigInvitedToMeeting(QStringLiteral("80004"), QStringLiteral("Bob"));
    } else {
        const bool wakeUp = request == QLatin1String("wake-up");
        // The wake-up carries a joining link and a number but has the activating type, so a call
        // here would mean that the number was followed and not the type. The other event has the
        // joining type but no number.
        auto* event = wakeUp ? new ZkAwakeEvent(QStringLiteral("mivolane://joinmeeting?number=80005"),
                                                ZkAwakeTypeActivate)
                             : new ZkAwakeEvent(QStringLiteral("mivolane://joinmeeting?pwd=1"), ZkAwakeTypeJoinMeeting);
        if (wakeUp)
            event->setNumber(QStringLiteral("80005"));
        // postEvent() takes ownership of the event, which is why it is created on the heap and not
        // deleted here.
        QCoreApplication::postEvent(m_home, event);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(_calls().size(), 0);
    QCOMPARE(m_home->meetingWindow(), running);
    QCOMPARE(m_home->isVisible(), running == nullptr);
}

void TestHomeWidget::roomPasswordEvenWithoutARoomNumber()
{
    _giveRoom("", "room-pw");
    m_sdk.clearRequests();
    m_home->onAddressMeeting(QString(), QString(), QStringLiteral("pw"));
    const QList<CallArguments> calls = _calls();
    QCOMPARE(calls.size(), 1);
    // The called number is as empty as the room's own, and the room's password replaces the "pw"
    // that was passed in. Treating an empty room number as "no room" would lose it.
    QCOMPARE(calls.first().password, QStringLiteral("room-pw"));
}

void TestHomeWidget::linkRequestMayOnlyMute_data()
{
    // The expected value is boxMuted || (linkValid && linkMuted). The third row is the one that
    // matters most: a link asking for 0 must not switch on a camera or microphone that the user
    // has muted.
    QTest::addColumn<bool>("boxMuted");
    QTest::addColumn<bool>("linkValid");
    QTest::addColumn<bool>("linkMuted");
    QTest::addColumn<bool>("expected");

    QTest::newRow("box on, link silent") << false << false << false << false;
    QTest::newRow("box on, link mutes") << false << true << true << true;
    QTest::newRow("box muted, link unmutes") << true << true << false << true;
    QTest::newRow("box muted, link silent") << true << false << false << true;
}

void TestHomeWidget::linkRequestMayOnlyMute()
{
    QFETCH(bool, boxMuted);
    QFETCH(bool, linkValid);
    QFETCH(bool, linkMuted);
    Ui::JoinMeetingPage* join = m_home->joinPage()->form();
    join->cb_camera->setChecked(boxMuted);
    join->cb_mic->setChecked(boxMuted);
    m_sdk.clearRequests();

    QString url = QStringLiteral("mivolane://joinmeeting?number=80005&pwd=1");
    if (linkValid) {
        const QString value = linkMuted ? QStringLiteral("1") : QStringLiteral("0");
        url += QStringLiteral("&autoVideoMute=%1&autoAudioMute=%1").arg(value);
    }
    auto* request = new ZkAwakeEvent(url, ZkAwakeTypeJoinMeeting);
    // The event has fields of its own for the number and the mute wishes, next to the link text.
    // Both are filled with the same values here, so they cannot contradict each other.
    request->setNumber(QStringLiteral("80005"));
    if (linkValid) {
        request->setAutoVideoMute(linkMuted);
        request->setAutoAudioMute(linkMuted);
    }
    QCoreApplication::postEvent(m_home, request);
    // The event is only posted above; the event loop that this macro runs while waiting delivers
    // it.
    QTRY_COMPARE(_calls().size(), 1);
    const CallArguments call = _calls().first();
    QCOMPARE(call.number, QStringLiteral("80005"));
    QTEST(call.videoMuted, "expected");
    QTEST(call.micMuted, "expected");
}

void TestHomeWidget::noNoticeCentreWithoutTheEdition()
{
    // The compiled-in edition has no notice centre: no button, no windows, no
    // requests, and notices or counts from the service change nothing.
    QVERIFY(m_home->form()->ckbt_notice->isHidden());
    QVERIFY(!m_home->noticeListWindow() && !m_home->announcementPopup() && !m_home->spareNoticeDetail());
    QCOMPARE(m_sdk.requests(35).size(), 0);
    QCOMPARE(m_sdk.requests(162).size(), 0);
    QSignalSpy counts(adaptor(), &KorvSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse);
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onReceiveNotificationMsg("{\"extra\":\"{\\\"showType\\\":1}\"}");
        callbacks.onGetUnreadNotificationMsgsCountResult(3, "{\"msgType\":13}");
    }, FakeKorvSdk::Thread::Foreign);
    // The count signal proves that the callbacks have come through. Without this wait the checks
    // for "nothing happened" would pass before anything could happen.
    QTRY_COMPARE(counts.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_sdk.requests(35).size(), 0);
    QVERIFY(m_home->form()->ckbt_notice->isHidden());
    emit H5Manager::getInstance()->sigOpenNotificationCenter();
    QVERIFY(!m_home->noticeListWindow());
}

void TestHomeWidget::contactsFolderAndCalendarAddIn()
{
    Ui::HomeWidget* ui = m_home->form();
    AddressBookPage* contacts = m_home->addressBookPage();
    FolderPage* folder = m_home->folderPage();
    QVERIFY(contacts && folder);
    // Each page sits below the banner row of its module page.
    QCOMPARE(contacts->parentWidget(), ui->outpage2);
    QCOMPARE(folder->parentWidget(), ui->outpage3);
    // The signal's first argument is the index of the outer stack. The contacts and folder pages
    // are reported with -1 as the second one.
    QSignalSpy switches(m_home, &HomeWidget::sigStackCurrentIndexChanged);
    m_home->shareScreenPage()->form()->number_lineEdit->setText(QStringLiteral("80001"));
    ui->ckbt_adress->click();
    QCOMPARE(ui->outStackedWidget->currentIndex(), 1);
    // Every switch of the home window empties the share page's box.
    QVERIFY(m_home->shareScreenPage()->form()->number_lineEdit->text().isEmpty());
    QVERIFY(contacts->isVisible());
    QCOMPARE(switches.last(), (QVariantList{1, -1}));
    // The bank edition hides the folder's button; what it switches to is there all the same.
    ui->ckbt_folder->click();
    // click() also works on a hidden button, so the page behind the hidden entry can be reached in
    // this edition too.
    QCOMPARE(ui->outStackedWidget->currentIndex(), 2);
    QVERIFY(folder->isVisible() && !contacts->isVisible());
    QCOMPARE(switches.last(), (QVariantList{2, -1}));

    // The calendar add-in's start request brings the start page forward.
    ui->ckbt_conf->click();
    emit ZkOutLookService::getInstance()->startMeeting();
    QCOMPARE(ui->confStackedWidget->currentWidget(), static_cast<QWidget*>(m_home->startPage()));
    QVERIFY(ui->ckbt_conf_sponsor->isChecked());

    // A contact's call takes the address-book road, a contact's meeting the host console's.
    m_sdk.clearRequests();
    emit contacts->sigCompereStart(QStringLiteral("42"), QStringLiteral("900"), QString());
    // The contact's first signal asks for a console address and places no call; the count of one
    // call after the second signal confirms that.
    QCOMPARE(m_sdk.requests(kHostUrlSlot).size(), 1);
    emit contacts->sigMeetingStart(QStringLiteral("80007"), QStringLiteral("evt-7"), QStringLiteral("pw"), QString());
    QCOMPARE(_calls().size(), 1);
    QCOMPARE(_calls().first().number, QStringLiteral("80007"));
    QCOMPARE(_calls().first().password, QStringLiteral("pw"));
    QCOMPARE(_calls().first().scheduleId, QStringLiteral("evt-7"));
}

void TestHomeWidget::reusedWindowEndsItsMeetingOnce()
{
    // Guards against connecting to the same window twice. Two starts of one number share a window,
    // and a second connection to its finish signal would make this spy count 2.
    QSignalSpy ends(m_home, &HomeWidget::sigMeetingEnd);
    m_home->onStartMeeting(QStringLiteral("80001"));
    ZkMeetingWindow* window = m_home->meetingWindow();
    m_home->onStartMeeting(QStringLiteral("80001"));
    QCOMPARE(m_home->meetingWindow(), window);
    emit window->sigMeetingFinished(QStringLiteral("STATE:200"));
    QCOMPARE(ends.count(), 1);
    QVERIFY(!m_home->meetingWindow());
    QVERIFY(m_home->isVisible());
}

void TestHomeWidget::meetingEndClosesTheHostConsole()
{
    m_home->onStartMeeting(QStringLiteral("80001"));
    // A page asked for the console during the meeting.
    m_home->onCompereStart(QStringLiteral("42"), QStringLiteral("80001"), QString());
    // Stands for the SDK's answer to the request made just above. The console opens because the
    // home window is waiting for that answer.
    emit adaptor()->sigHostMeetingUrl(QStringLiteral("https://console.test/c?a=1&b=2"));
    QVERIFY(ZkWindowNavigator::instance()->isHostConsoleVisible());
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QVERIFY(!ZkWindowNavigator::instance()->isHostConsoleVisible());
    QVERIFY(m_home->isVisible());
}

void TestHomeWidget::launchLinkInAMeetingKeepsTheNewCall()
{
    QSignalSpy ends(m_home, &HomeWidget::sigMeetingEnd);
    m_home->onStartMeeting(QStringLiteral("80001"));
    // A QPointer, because the test has to tell a window that was kept from one that was deleted
    // and replaced.
    QPointer<MeetingWindow> window = qobject_cast<MeetingWindow*>(m_home->meetingWindow());
    QVERIFY(window);
    // Reports the first call as up, so the link below meets a running meeting and leads to the
    // closing question instead of joining directly.
    emit adaptor()->sigConfStateChanged(callState(0, "80001"));
    ZkCache::instance()->set(QStringLiteral("80001"), ZkCacheKey::currentConfNumber());
    m_sdk.clearRequests();

    ZkAwakeEvent link(QStringLiteral("mivolane://joinmeeting?number=80005"), ZkAwakeTypeJoinMeeting);
    link.setNumber(QStringLiteral("80005"));
    // sendEvent() is synchronous and does not take ownership, so an event on the stack is right
    // here and the alert exists when it returns.
    QCoreApplication::sendEvent(window, &link);
    QVERIFY(window->closeAlert());
    window->closeAlert()->btnClickAction(CloseMeetingAlert::ClickedLeave);
    // Leaving drops the old call and places the new one at once, without waiting for the old call
    // to report its end. That late end is what the next step sends.
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
    QCOMPARE(_calls().size(), 1);
    QCOMPARE(_calls().first().number, QStringLiteral("80005"));

    // The old call's end hands over to the new call, in the same window.
    emit adaptor()->sigConfStateChanged(callState(1, "80001", "STATE:200"));
    // Runs deletions that were scheduled with deleteLater(). A window that had wrongly been given
    // up on the old call's end would disappear here and fail the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QCOMPARE(m_home->meetingWindow(), static_cast<ZkMeetingWindow*>(window.data()));
    QVERIFY(window->isVisible());
    QVERIFY(!m_home->isVisible());
    // The old call's end must not be announced as a meeting end, since the home window would then
    // come back over the new call.
    QCOMPARE(ends.count(), 0);

    // The new call's own end is a meeting end again.
    emit adaptor()->sigConfStateChanged(callState(2, "80005"));
    emit adaptor()->sigConfStateChanged(callState(0, "80005"));
    emit adaptor()->sigConfStateChanged(callState(1, "80005", "SIG:422"));
    // One end in total for two calls, which shows that the hand-over was good for a single end and
    // did not stay in force.
    QTRY_COMPARE(ends.count(), 1);
    QVERIFY(!m_home->meetingWindow());
    QVERIFY(m_home->isVisible());
    QTRY_VERIFY(window.isNull());
}

void TestHomeWidget::kickOutEndsTheMeetingOnce()
{
    m_home->onStartMeeting(QStringLiteral("80001"));
    QPointer<ZkMeetingWindow> window = m_home->meetingWindow();
    // With the call reported as up there is something to hang up, so the kick-out has to send a
    // drop request.
    emit adaptor()->sigConfStateChanged(callState(0, "80001"));
    m_sdk.clearRequests();
    QSignalSpy ends(m_home, &HomeWidget::sigMeetingEnd);
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    // Login windows that are already open are remembered and taken out of the result, so that the
    // count covers those opened by the kick-out.
    const QList<QWidget*> loginsBefore = visibleLoginWindows();
    // The service may say it twice before the home window is gone.
    m_home->onkicKout(4003);
    m_home->onkicKout(4003);
    // The home window is not deleted inside onkicKout() but a little later, which leaves room for
    // the second report to arrive while it still exists.
    QTRY_VERIFY_WITH_TIMEOUT(m_home.isNull(), 3000);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(ends.count(), 1);
    QCOMPARE(finished.count(), 1);
    // Both reports together give one drop, one finished signal, one meeting end and one login
    // window.
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
    QList<QWidget*> logins = visibleLoginWindows();
    for (QWidget* before : loginsBefore)
        logins.removeAll(before);
    QCOMPARE(logins.size(), 1);
    // Nothing in this test would close the login window otherwise, and it would stay on for the
    // tests that follow.
    delete logins.first();
}

void TestHomeWidget::shareAbortedBeforeItShows()
{
    QSignalSpy ends(m_home, &HomeWidget::sigMeetingEnd);
    m_home->onStartShareScreenMeeting(QStringLiteral("80003"), MeetingStartTypeStart);
    QPointer<ZkMeetingWindow> window = m_home->meetingWindow();
    QVERIFY(window);
    // The window exists at once but is held back for a short delay, so that a refused call never
    // flashes up on the screen.
    QVERIFY(!window->isVisible());
    // The refusal comes as a second call of the same slot, with an empty number, while the delay
    // is still running.
    m_home->onStartShareScreenMeeting(QString(), MeetingStartTypeRefused);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 2000);
    QVERIFY(!m_home->meetingWindow());
    // The window may still be waiting for its deletion, so both gone and hidden are accepted;
    // visible is not.
    QVERIFY(window.isNull() || !window->isVisible());

    // Not aborted: after the delay the meeting window takes the place of the home window.
    m_home->onStartShareScreenMeeting(QStringLiteral("80003"), MeetingStartTypeStart);
    window = m_home->meetingWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 2000);
    QVERIFY(!m_home->isVisible());
    // Still 1: the second share is running, and the count comes from the aborted one.
    QCOMPARE(ends.count(), 1);
}

void TestHomeWidget::sharePageRefusalKeepsTheMeetingHidden()
{
    ShareScreenPage* page = m_home->shareScreenPage();
    m_home->form()->confStackedWidget->setCurrentWidget(page);
    QSignalSpy ends(m_home, &HomeWidget::sigMeetingEnd);
    page->form()->number_lineEdit->setText(QStringLiteral("13800000001"));
    QTest::mouseClick(page->form()->pushButton, Qt::LeftButton);
    const QList<CallArguments> calls = _calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().number, QStringLiteral("13800000001"));
    // Mode 6 is the same content-only mode that the "share screen" row of roads() expects.
    QCOMPARE(calls.first().mode, 6);
    QPointer<ZkMeetingWindow> window = m_home->meetingWindow();
    QVERIFY(window && !window->isVisible());
    // The service refuses the mobile number well within the half second.
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigCallError);
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallError(1008); });
    QTRY_COMPARE(errors.count(), 1);
    QTRY_COMPARE(ZkTest::currentToastText(), QStringLiteral("暂不支持与手机号共享桌面,请重新输入云会议室号或终端号"));
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 2000);
    // The delay must not bring the window up after the refusal, even though it was started before
    // the error arrived.
    QVERIFY(window.isNull() || !window->isVisible());
    QVERIFY(m_home->isVisible());
}

void TestHomeWidget::endReasons_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("toast");

    // The reason is either JSON with an errorCode or plain text. Codes 4115 and 8002 lead to the
    // toast about an invalid number; another code, or text that is not JSON, leads to none.
    QTest::newRow("invalid number") << R"({"errorCode":4115})" << "连接号码无效，请核对后重新输入";
    QTest::newRow("invalid number, 8002") << R"({"errorCode":8002})" << "连接号码无效，请核对后重新输入";
    QTest::newRow("other code") << R"({"errorCode":4003})" << "";
    QTest::newRow("not JSON") << "SIG:404" << "";
}

void TestHomeWidget::endReasons()
{
    QFETCH(QString, reason);
    QFETCH(QString, toast);
    // Puts a "-" on the toast as a marker. If the meeting's end shows nothing, the marker is still
    // there, which is how the rows with an empty toast are checked.
    ZkToast::instance()->show(m_home, QStringLiteral("-"), ZkToast::Info);
    ZkCache::instance()->set(QStringLiteral("80001"), ZkCacheKey::currentConfNumber());
    m_home->onStartMeeting(QStringLiteral("80001"));
    m_home->joinPage()->form()->et_meeting_number->setText(QStringLiteral("80001"));
    emit m_home->meetingWindow()->sigMeetingFinished(reason);
    QCOMPARE(ZkTest::currentToastText(), toast.isEmpty() ? QStringLiteral("-") : toast);
    QVERIFY(m_home->isVisible());
    QVERIFY(m_home->joinPage()->form()->et_meeting_number->text().isEmpty());
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::currentConfNumber()));
}

void TestHomeWidget::echoLogUploadsAtMeetingEnd_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("toast");
    QTest::newRow("uploaded") << 0 << "上传日志成功";
    QTest::newRow("refused") << 3 << "上传日志失败";
}

void TestHomeWidget::echoLogUploadsAtMeetingEnd()
{
    // Sends one upload answer and returns once it has been handled. The code is captured by value
    // because the inner lambda runs on another thread; kind 2 is the same value that the home
    // window sends with its upload request.
    const auto answer = [this](int code) {
        QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUplogResult);
        _fire([code](IKorvSDKCallbacks& callbacks) {
            ZkLogUploadResult result;
            result.resultCode = code;
            result.kind = 2;
            callbacks.onLogUploadResult(result);
        });
        QTRY_COMPARE(results.count(), 1);
        QCoreApplication::processEvents();
    };
    // An answer to an upload the home window did not start says nothing.
    ZkToast::instance()->show(m_home, QStringLiteral("-"), ZkToast::Info);
    answer(0);
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("-"));

    m_home->onStartMeeting(QStringLiteral("80001"));
    m_sdk.clearRequests();
    // The meeting collected echo data: the upload waits for the meeting's end.
    emit m_home->meetingWindow()->sigEndMeetingUploadLog();
    // Nothing may be sent while the meeting is running; the request appears with the finish signal
    // below.
    QCOMPARE(m_sdk.requests(kLogUploadSlot).size(), 0);
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QCOMPARE(m_sdk.requests(kLogUploadSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kLogUploadSlot).first().arguments.value(0).toInt(), 2);
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("正在打包上传日志..."));

    // The first toast is the same in both rows. The code decides what follows: 0 reports success,
    // 3 a failure.
    QFETCH(int, code);
    answer(code);
    QTEST(ZkTest::currentToastText(), "toast");
    // One answer per upload; the next meeting's end uploads nothing.
    ZkToast::instance()->show(m_home, QStringLiteral("-"), ZkToast::Info);
    // The upload has already been answered, so this one counts as not asked for and leaves the
    // marker in place.
    answer(0);
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("-"));
    m_home->onStartMeeting(QStringLiteral("80001"));
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    // The requests were not cleared after the first meeting, so a total of one means that the
    // second meeting added none.
    QCOMPARE(m_sdk.requests(kLogUploadSlot).size(), 1);
}

void TestHomeWidget::conferenceInProgressIsRecorded_data()
{
    // A call is recorded for rejoining when recovery is on, a meeting window exists and the number
    // is neither empty nor a service line. The status report has the same conditions except for
    // the window, as the last row shows.
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("recovery");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("reported");

    QTest::newRow("meeting") << "80001" << true << true << true << true;
    QTest::newRow("pre-sales service") << ZkConfig::preSaleCustomerService() << true << true << false << false;
    QTest::newRow("after-sales service") << ZkConfig::afterSaleCustomerService() << true << true << false << false;
    QTest::newRow("call recovery off") << "80001" << false << true << false << false;
    QTest::newRow("no remote number") << "" << true << true << false << false;
    // Nothing to rejoin without a meeting window of this window's; the status still counts.
    QTest::newRow("no meeting window") << "80001" << true << false << false << true;
}

void TestHomeWidget::conferenceInProgressIsRecorded()
{
    QFETCH(QString, number);
    QFETCH(bool, recovery);
    QFETCH(bool, withWindow);
    // The conference is the signed-in user's record.
    ZkTest::signInAs(m_sdk, 7);
    adaptor()->setEnableCallRecovery(recovery);
    ZkCache* cache = ZkCache::instance();
    cache->remove(QStringList{ZkCacheKey::currentConfNumber(), ZkCacheKey::currentConfTimestamp()});
    int statusReports = 0;
    // The observer writes to a local variable, so it is taken away again below before the function
    // ends. It counts the "callIn" events and ignores the rest.
    ZkStatisticsManager::instance()->setReportObserverForTesting(
        [&statusReports](const QString&, const QString& event, const QString&) {
            if (event == QLatin1String("callIn"))
                ++statusReports;
        });
    if (withWindow)
        m_home->onStartMeeting(number);
    // Read before the call is reported and compared again afterwards, so the recorded time must
    // lie between two readings, in whole seconds.
    const qint64 before = QDateTime::currentSecsSinceEpoch();

    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigConfStateChanged);
    const QByteArray remote = number.toUtf8();
    // State 0 with the remote number is what makes the home window record the conference. The byte
    // array is captured by value, as the callback runs on another thread.
    _fire([remote](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(callState(0, remote.constData())); });
    QTRY_COMPARE(states.count(), 1);
    QCoreApplication::processEvents();
    ZkStatisticsManager::instance()->setReportObserverForTesting(nullptr);
    // Recovery is switched off before the final checks, so a failing row does not leave it on for
    // the next one.
    adaptor()->setEnableCallRecovery(false);

    QFETCH(bool, recorded);
    QFETCH(bool, reported);
    QCOMPARE(cache->containsKey(ZkCacheKey::currentConfNumber()), recorded);
    QCOMPARE(cache->containsKey(ZkCacheKey::currentConfTimestamp()), recorded);
    QCOMPARE(statusReports, reported ? 1 : 0);
    // The rest concerns the recorded conference, and the other rows have none.
    if (!recorded)
        return;
    QCOMPARE(cache->getString(ZkCacheKey::currentConfNumber()), number);
    const qint64 stamp = cache->getInt64(ZkCacheKey::currentConfTimestamp(), 0);
    QVERIFY(stamp >= before && stamp <= QDateTime::currentSecsSinceEpoch());
    // The meeting's end forgets it.
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QVERIFY(!cache->containsKey(ZkCacheKey::currentConfNumber()));
    QVERIFY(!cache->containsKey(ZkCacheKey::currentConfTimestamp()));
}

void TestHomeWidget::meetingEndDismissesTheCoHostNotice_data()
{
    QTest::addColumn<bool>("withWindow");
    QTest::newRow("meeting window finished") << true;
    // A share abort or a finished call before an invitation: no window left.
    QTest::newRow("no meeting window") << false;
}

void TestHomeWidget::meetingEndDismissesTheCoHostNotice()
{
    QFETCH(bool, withWindow);
    // The home window loads the upgrade controller as the shell opens it.
    ZkUpgradeController::instance()->init();
    // The notice comes from the dialog context and not from the home window, so the meeting's end
    // has to reach out and close it.
    CoChairDialog* notice = DialogContext::getInstance()->getCoChairDialog();
    QVERIFY(notice);
    notice->setIsCochair(true);
    if (withWindow)
        m_home->onStartMeeting(QStringLiteral("80001"));
    notice->show();
    QVERIFY(notice->isVisible());
    if (withWindow)
        emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    else
        m_home->onMeetingEnd(QString());
    // Both branches must hide the notice: the finish signal of a meeting window, and a direct call
    // of onMeetingEnd() when there is no window to send one.
    QVERIFY(!notice->isVisible());
    QVERIFY(m_home->isVisible());
}

void TestHomeWidget::removedByHostNoticeDoesNotBlock()
{
    m_home->onMeetingEnd(QStringLiteral("sig:422"));
    // The reason is compared with regard to case, so the lower-case text must not lead to a
    // notice. The wait is longer than the notice's delay of a second; a shorter one would miss it.
    QTest::qWait(1200);
    QVERIFY(!m_home->removedByHostNotice());

    m_home->onMeetingEnd(QStringLiteral("SIG:422"));
    // Half of the delay: the notice must not be there yet.
    QTest::qWait(500);
    QVERIFY(!m_home->removedByHostNotice());
    // The notice appears a second later and returns at once: no loop of its own.
    QTRY_VERIFY_WITH_TIMEOUT(m_home->removedByHostNotice(), 2000);
    QPointer<ZkDialog> notice = m_home->removedByHostNotice();
    QVERIFY(notice->isVisible());
    // A forced offline deletes the home window under the open notice.
    delete m_home.data();
    // The notice goes with the home window. If it outlived it, a later click would act for a
    // window that no longer exists.
    QVERIFY(notice.isNull());
}

void TestHomeWidget::forcedOfflineDuringTheRejoinQuestion()
{
    // The last meeting ended abnormally a moment ago: the next home window asks, modally.
    delete m_home.data();
    // Created before the answer is fired and used to the end: the configuration with recovery on
    // is its first signal, the one that resets it the second.
    QSignalSpy configs(adaptor(), &KorvSdkAdaptor::sigDeviceConfig);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkDeviceConfigResult config;
        config.callRecovery = true;
        callbacks.onDeviceConfigResult(config);
    });
    QTRY_COMPARE(configs.count(), 1);
    ZkCache* cache = ZkCache::instance();
    // These entries make the window ask: the account equals the one set in init(), the time is
    // now, a number is there and no end reason is stored.
    cache->set(QStringLiteral("ann@mivolane.test"), ZkCacheKey::meetingResumeAccount());
    cache->set(long(QDateTime::currentSecsSinceEpoch()), ZkCacheKey::meetingResumeLastTime());
    cache->set(QStringLiteral("90001"), ZkCacheKey::meetingResumeNum());
    cache->remove(ZkCacheKey::meetingResumeEndReason());
    // The time of the last question is static and outlives a single window, so it is cleared to
    // keep an earlier question from suppressing this one.
    HomeWidget::resetLastRejoinTime();
    m_sdk.clearRequests();
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QPointer<HomeWidget> home = m_home;
    QString title;
    bool modal = false;
    // While the question is open the service signs the user out: the home window goes.
    ShowWatcher watcher("ZkRejoinConfDialog", [&](QWidget* dialog) {
        // Runs inside the show event of the dialog, while the home window's question is on the
        // stack. Signing out here is the hardest moment for the window to be deleted.
        title = dialog->windowTitle();
        modal = QApplication::activeModalWidget() == dialog || dialog->isModal();
        if (home)
            home->onkicKout(0);
    });
    // The wait runs the event loop that opens the question, handles the sign-out and deletes the
    // window. Coming back from it without a crash is part of what is tested.
    QTRY_VERIFY_WITH_TIMEOUT(home.isNull(), 20000);
    QCOMPARE(title, QStringLiteral("Dialog"));
    QVERIFY(modal);
    // The question was closed by the sign-out and not by an answer, so no call may follow.
    QVERIFY(_calls().isEmpty());
    cache->remove(ZkCacheKey::meetingResumeAccount());
    // A default configuration puts the adaptor's settings back, as it is shared with the tests
    // that follow.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onDeviceConfigResult(ZkDeviceConfigResult()); });
    QTRY_COMPARE(configs.count(), 2);
}

void TestHomeWidget::signOutForgetsTheRoom()
{
    _giveRoom(kOwnRoom, kOwnPassword);
    QCOMPARE(adaptor()->meetingRoomPassword(), QLatin1String(kOwnPassword));
    QCOMPARE(m_home->roomNumber(), QLatin1String(kOwnRoom));
    QSignalSpy history(adaptor(), &KorvSdkAdaptor::sigCallHistory);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkCallHistoryResult result;
        // One entry is enough: the history has to be non-empty so that its clearing can be seen.
        result.entries = ZkArray<ZkCallHistoryEntry>(1);
        result.entries[0].name = ZkString("Bob");
        result.entries[0].number = ZkString("200002");
        callbacks.onGetCallHistoryResult(result);
    });
    QTRY_COMPARE(history.count(), 1);
    QVERIFY(!adaptor()->currentCallHestoryList().isEmpty());
    m_home->onLogout();
    // These checks follow directly, without running the event loop: the data of the account has to
    // be gone by the time onLogout() returns.
    QVERIFY(adaptor()->currentCallHestoryList().isEmpty());
    QCOMPARE(adaptor()->meetingRoomNumber(), QString());
    QCOMPARE(adaptor()->meetingRoomPassword(), QString());
    QCOMPARE(adaptor()->meetingRoomName(), QString());
    QCOMPARE(adaptor()->meetingRoomControlPassword(), QString());
    QCOMPARE(QString::fromUtf8(adaptor()->meetingRoomConfig().meetingNumber.c_str()), QString());

    // The next account, without a room, sees none of the first one's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window deletes itself with deleteLater(), so the line above has to carry out the pending
    // deletion first.
    QVERIFY(m_home.isNull());
    HomeWidget next(nullptr);
    QVERIFY(next.roomNumber().isEmpty());
    m_sdk.clearRequests();
    // Calls the first account's room number on purpose. If anything of that room were still
    // remembered, its password would be sent along.
    next.onStartMeeting(QLatin1String(kOwnRoom));
    QCOMPARE(_calls().value(0).password, QString());
}

void TestHomeWidget::incomingCalls_data()
{
    // A call is rejected when (inMeeting && quietInCall) or (hosting && quietHosting). In the rows
    // with a meeting or a console the other switch has the opposite value, so mixing up the two
    // would fail; in the idle row both are on and neither may matter.
    QTest::addColumn<bool>("inMeeting");
    QTest::addColumn<bool>("hosting");
    QTest::addColumn<bool>("quietInCall");
    QTest::addColumn<bool>("quietHosting");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("idle") << false << false << true << true << false;
    QTest::newRow("in a meeting, quiet off") << true << false << false << true << false;
    QTest::newRow("in a meeting, quiet on") << true << false << true << false << true;
    QTest::newRow("hosting, quiet on") << false << true << false << true << true;
    QTest::newRow("hosting, quiet off") << false << true << true << false << false;
}

void TestHomeWidget::incomingCalls()
{
    QFETCH(bool, inMeeting);
    QFETCH(bool, hosting);
    QFETCH(bool, quietInCall);
    QFETCH(bool, quietHosting);
    adaptor()->setNoDisturbInCall(quietInCall);
    adaptor()->setNoDisturbInHosting(quietHosting);
    if (inMeeting)
        m_home->onStartMeeting(QStringLiteral("80001"));
    if (hosting)
        ZkWindowNavigator::instance()->openHostConsole(QString(), QStringLiteral("https://console.test/?a=1"));
    // Taken after the set-up, so that a rejected call can be shown to leave the meeting window, or
    // its absence, as it was.
    ZkMeetingWindow* before = m_home->meetingWindow();
    m_sdk.clearRequests();

    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    info.callerName = ZkString("Alice");
    m_home->onCallInvited(info);

    QFETCH(bool, rejected);
    QCOMPARE(m_sdk.requests(kRejectCallSlot).size(), rejected ? 1 : 0);
    if (rejected) {
        QCOMPARE(m_home->meetingWindow(), before);
        return;
    }
    ZkMeetingWindow* window = m_home->meetingWindow();
    QVERIFY(window);
    // Found by object name, since the accept button is part of the meeting window's own form.
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("bt_invite_accept"))->isVisible());
    QVERIFY(!m_home->isVisible());
    // An accepted ring takes the user away from hosting as well: both the home window and its
    // console make room for the incoming call.
    QVERIFY(!ZkWindowNavigator::instance()->isHostConsoleVisible());
    QSignalSpy accepted(window, &ZkMeetingWindow::sigAcceptedCall);
    window->findChild<QPushButton*>(QStringLiteral("bt_invite_accept"))->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(m_sdk.requests(kAcceptCallSlot).size(), 1);
}

void TestHomeWidget::aMeetingStartClosesTheHomeConsole_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("its meeting") << "80001";
    QTest::newRow("another meeting") << "80002";
}

void TestHomeWidget::aMeetingStartClosesTheHomeConsole()
{
    QFETCH(QString, number);
    ZkWindowNavigator::instance()->openHostConsole(QString(), QStringLiteral("https://console.test/c?conferenceNo=80001"));
    // The navigator does not hand out its console, so it is looked for among the top-level
    // windows. The QPointer later tells a deleted console from a hidden one.
    QPointer<CompereWindow> console;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CompereWindow*>(window))
            console = found;
    QVERIFY(console && console->isVisible());
    m_home->onStartMeeting(number);
    // Whatever meeting starts, the home window's console goes; the meeting window
    // opens its own from its host button.
    QVERIFY(!ZkWindowNavigator::instance()->isHostConsoleVisible());
    // Closing schedules the deletion, and this carries it out, so that the next check covers the
    // object and not just its visibility.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(console.isNull());
}

void TestHomeWidget::hostConsoleAddress()
{
    // A scheduled id from a web page goes in right after the first item, as one value.
    m_home->onCompereStart(QStringLiteral("42&admin=1#x"), QStringLiteral("900"), QString());
    // The id is percent-encoded: & becomes %26, = becomes %3D and # becomes %23. Left as they are,
    // they would add a parameter of their own and cut off the rest of the address.
    QCOMPARE(m_home->hostConsoleUrl(QStringLiteral("https://console.test/c?a=1&b=2")),
             QStringLiteral("https://console.test/c?a=1&scheduledMeetingId=42%26admin%3D1%23x&b=2"));
    // With a single item there is no & to insert the id after, so the address comes back
    // unchanged.
    QCOMPARE(m_home->hostConsoleUrl(QStringLiteral("https://console.test/c?a=1")),
             QStringLiteral("https://console.test/c?a=1"));
    // From the live page the live id goes last.
    m_home->onMyLiveOpenMeetingControl(QStringLiteral("https://live.test/x?liveId=7&confNo=900"));
    // The id is the liveId of the page's address, 7, and the number asked about is its confNo,
    // 900. The id from the earlier onCompereStart() is no longer used.
    QCOMPARE(m_home->hostConsoleUrl(QStringLiteral("https://console.test/c?a=1&b=2")),
             QStringLiteral("https://console.test/c?a=1&b=2&scheduledMeetingId=7"));
    const QList<FakeKorvSdk::Request> asked = m_sdk.requests(kHostUrlSlot);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last().arguments.value(0).toByteArray(), QByteArray("900"));
}

void TestHomeWidget::oneConsoleAnswerPerRequest()
{
    // Asking twice before any answer must still leave one connection, or the single answer below
    // would be handled twice.
    m_home->onCompereStart(QStringLiteral("42"), QStringLiteral("900"), QString());
    m_home->onCompereStart(QStringLiteral("42"), QStringLiteral("900"), QString());
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigHostMeetingUrl);
    emit adaptor()->sigHostMeetingUrl(QStringLiteral("https://console.test/c?a=1&b=2"));
    QVERIFY(ZkWindowNavigator::instance()->isHostConsoleVisible());
    // Closed by hand, so that a console seen after the second answer could only have been opened
    // by it.
    ZkWindowNavigator::instance()->closeHostConsole();
    // The first answer removed the connection: a stray second answer opens nothing.
    emit adaptor()->sigHostMeetingUrl(QStringLiteral("https://console.test/c?a=1&b=2"));
    QVERIFY(!ZkWindowNavigator::instance()->isHostConsoleVisible());
}

void TestHomeWidget::threeRightClicksTurnOnWebDebugging()
{
    QWidget* menu = m_home->form()->confList;
    const auto threeRightClicks = [menu] {
        // Presses and releases are sent one by one to the side menu's list; the third right click
        // turns the switch on.
        for (int i = 0; i < 3; ++i) {
            QTest::mousePress(menu, Qt::RightButton);
            QTest::mouseRelease(menu, Qt::RightButton);
        }
    };
    QVERIFY(!ZkConfig::isWebViewDebuggingEnabled());
    threeRightClicks();
    QVERIFY(ZkConfig::isWebViewDebuggingEnabled());
}

void TestHomeWidget::embeddedPagesStartThroughTheShell()
{
    // The window from init() was not opened by the shell. It goes first, so that one home window
    // remains and each signal from the pages leads to one request.
    delete m_home.data();
    QWidget* home = ZkWindowNavigator::instance()->openHome(nullptr);
    m_home = qobject_cast<HomeWidget*>(home);
    QVERIFY(m_home);
    m_sdk.clearRequests();
    emit H5Manager::getInstance()->sigMeetingStart(QStringLiteral("80006"), QStringLiteral("evt-6"));
    QCOMPARE(_calls().size(), 1);
    QCOMPARE(_calls().first().scheduleId, QStringLiteral("evt-6"));
    emit H5Manager::getInstance()->sigCompereStart(QStringLiteral("42"), QStringLiteral("900"), QString());
    // One request each for the meeting and the console: the pages' signals reach the home window
    // through the navigator's connections.
    QCOMPARE(m_sdk.requests(kHostUrlSlot).size(), 1);
}

void TestHomeWidget::bankEditionShowsNoPasswordAlert()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkClientConfigResult config;
        config.accountStatus = 203;
        callbacks.onClientConfigResult(config);
    });
    // The status has to arrive before its absence of effect can be judged; the alert is checked
    // after the queue has been emptied.
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!m_home->accountAlert());
    QVERIFY(m_home->isVisible());
}

void TestHomeWidget::audioDumpSwitchFromTheTitle()
{
    // A double click reported with true opens nothing; with false it opens the dialog.
    m_home->onTitleDoubleClicked(true);
    QVERIFY(!m_home->audioDumpDialog());
    m_home->onTitleDoubleClicked(false);
    ACEStatisticsDialog* dialog = m_home->audioDumpDialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(dialog->form()->textEdit->toPlainText().contains(ZkConfig::appDataDirectory() + QStringLiteral("/AEDumper")));
    m_sdk.clearRequests();
    // Unticked, the confirmation switches nothing on.
    QTest::mouseClick(dialog->form()->sureButton, Qt::LeftButton);
    // The dialog closes even without the tick, and the missing request shows that the box and not
    // the button decides.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_sdk.requests(kEnableAudioDumpSlot).size(), 0);
    // Twice, to show that the same dialog object is used again and that each ticked confirmation
    // sends a request of its own.
    for (int i = 0; i < 2; ++i) {
        m_home->onTitleDoubleClicked(false);
        QCOMPARE(m_home->audioDumpDialog(), dialog);
        dialog->form()->checkBox->setChecked(true);
        QTest::mouseClick(dialog->form()->sureButton, Qt::LeftButton);
    }
    QCOMPARE(m_sdk.requests(kEnableAudioDumpSlot).size(), 2);
}

void TestHomeWidget::preSalesCallFromTheFirstVideoOffer()
{
    m_home->cover()->show();
    m_sdk.clearRequests();
    // Only the cover goes.
    m_home->goCall188(true);
    QVERIFY(!m_home->cover()->isVisible());
    // Longer than the delay before the call is placed, so a call that was wrongly scheduled would
    // have shown up by now.
    QTest::qWait(300);
    QVERIFY(_calls().isEmpty());
    // Asked twice within the delay, the service is called once.
    m_home->goCall188(false);
    m_home->goCall188(false);
    QTRY_COMPARE(_calls().size(), 1);
    // The QTRY check stops at the first call. Waiting on gives a second one time to appear before
    // the final count.
    QTest::qWait(300);
    const QList<CallArguments> calls = _calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().number, ZkConfig::preSaleCustomerService());
}

void TestHomeWidget::callWhileHostingFromTheMeetingWindow()
{
    // Quiet is off for calls and on for hosting. A meeting is running as well, so the rejection at
    // the end can only come from the console being seen as hosting.
    adaptor()->setNoDisturbInCall(false);
    adaptor()->setNoDisturbInHosting(true);
    // The meeting window shows the console of its meeting.
    m_home->onStartMeeting(QStringLiteral("80001"));
    auto* console = new CompereWindow(nullptr);
    console->loadCompere(QString(), QStringLiteral("https://console.test/c?conferenceNo=80001"));
    m_home->meetingWindow()->setCompereWindow(console);
    // The console belongs to the meeting window here and not to the navigator, so the home window
    // has to ask both places whether the user is hosting.
    QVERIFY(m_home->meetingWindow()->isCompereWindowVisible());
    m_sdk.clearRequests();
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    m_home->onCallInvited(info);
    QCOMPARE(m_sdk.requests(kRejectCallSlot).size(), 1);
}

void TestHomeWidget::managementPageByItsHiddenEntry()
{
    Ui::HomeWidget* ui = m_home->form();
    QVERIFY(ui->ckbt_set_manager->isHidden());
    // click() does not need a visible button, which is how the hidden entry can still be used.
    ui->ckbt_set_manager->click();
    QCOMPARE(ui->setStackedWidget->currentIndex(), 7);
}

void TestHomeWidget::instantInfoOnlyOfTheOwnRoom()
{
    // No room yet: the answer the meeting window asked about its meeting is not the user's room.
    KorvSDK::ZkMeetingRoomInfoForInstant other;
    // The answer does not say whose room it describes; the test tells them apart by the number in
    // the second address, 80001 here against the own room's 90009.
    other.texts[5] = ZkString("https://meet.test/j/80001");
    other.texts[6] = ZkString("https://meet.test/j/80001?mt=1");
    m_home->onMeetingRoomInfoForInstant(other);
    QVERIFY(m_home->startPage()->shareUrl().isEmpty());
    _giveRoom(kOwnRoom, kOwnPassword);
    m_home->onMeetingRoomInfoForInstant(other);
    // The own room is known now, and the number still does not match, so the start page must not
    // offer another meeting's link.
    QVERIFY(m_home->startPage()->shareUrl().isEmpty());
    KorvSDK::ZkMeetingRoomInfoForInstant own;
    own.texts[5] = ZkString("https://meet.test/j/own");
    // This address ends in the own room number, which makes the answer the user's own, and the
    // start page takes a link from it.
    own.texts[6] = ZkString((QByteArray("https://meet.test/j/") + kOwnRoom).constData());
    m_home->onMeetingRoomInfoForInstant(own);
    QVERIFY(!m_home->startPage()->shareUrl().isEmpty());
}

void TestHomeWidget::forcedOfflineOpensTheLoginWindow_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("plain return") << 4010;
    QTest::newRow("authentication failed") << 4003;
}

void TestHomeWidget::forcedOfflineOpensTheLoginWindow()
{
    QFETCH(int, code);
    _giveRoom(kOwnRoom, kOwnPassword);
    m_home->onkicKout(code);
    // The window is still there right after the call: its deletion is left to the event loop, so
    // the code that reported the kick-out can finish first.
    QVERIFY(!m_home.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(m_home.isNull(), 3000);
    QWidget* login = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "LoginWindow") == 0 && widget->isVisible())
            login = widget;
    }
    QVERIFY(login);
    // A forced offline clears the room in the same way as a sign-out, so the next account does not
    // inherit the password.
    QCOMPARE(adaptor()->meetingRoomPassword(), QString());
    delete login;
}

ZK_TEST_MAIN(TestHomeWidget)
#include "tst_homewidget.moc"
