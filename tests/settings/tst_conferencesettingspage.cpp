/*
 * Drives the meeting-room settings page against a fake SDK and checks which edits become write
 * requests. Before each test init() builds a page, feeds it a demo room and a scheduled-call
 * answer through SDK callbacks, and empties the request log. Tests then work the form's widgets,
 * ask the page what is still pending, and read the fake's log for what was sent. The adaptor is
 * one instance shared by the whole run, so the room, the client configuration and the language set
 * by one test outlive its page and have to be loaded again or put back.
 */
#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkMeetingRoomFields.h"
#include "settings/ConferenceSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_ConferenceSettingsPage.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys into the fake SDK's request log: this one finds the page's collected write, the next one
// the scheduled-call write.
constexpr int kUpdateConfSlot = 43;
constexpr int kUpdateScheduledSlot = 45;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The baseline that init() loads before each test. Assertions rely on its values: the name must
// come back after a refused write, and the room id is expected as the second argument of a write.
ZkCloudMeetingRoomResult demoRoom()
{
    ZkCloudMeetingRoomResult room;
    ZkMeetingRoomFields::roomId(room) = ZkString("room-90009");
    room.meetingNumber = ZkString("90009");
    room.displayName = ZkString("Demo Room");
    room.password = ZkString("");
    room.meetingControlPassword = ZkString("909090");
    ZkMeetingRoomFields::mediaEncrypt(room) = ZkString("AUTO");
    ZkMeetingRoomFields::inoutReminder(room) = true;
    return room;
}

// The "configs" the adaptor built around the page's text.
QJsonObject writtenConfigs(const FakeKorvSdk::Request& request)
{
    // Malformed text parses to a null document whose object() is empty, so a bad request shows up
    // in the callers as missing keys.
    return QJsonDocument::fromJson(request.arguments.value(0).toByteArray()).object();
}
} // namespace

// The meeting-room page: what it writes, when, and what it refuses to write.
class TestConferenceSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each test function and also around each data row,
    // so both upgrade links get their own page.
    void init();
    void cleanup();

    void configurationTextIsCompactAndSorted();
    void editsWithinTheWindowMakeOneWrite();
    void leavingThePageWritesAtOnce();
    void invalidPasswordsAreNotWritten();
    void refusedWritePutsTheControlsBack();
    void scheduledCallsTravelTheirOwnPath();
    void wheelOverAClosedComboKeepsTheChoice();
    void contentSharingFollowsTheClientConfiguration();
    void languageChangeKeepsTheChosenMuteMode();
    void upgradeLinkOpensOnlyWebPages_data();
    void upgradeLinkOpensOnlyWebPages();

private:
    void _loadRoom(const ZkCloudMeetingRoomResult& room);
    void _makeReady(bool approval = false);
    void _allowMultiShareContent(bool allowed);

    FakeKorvSdk m_sdk;
    // Becomes null when the page is deleted, so a test may destroy or replace the page itself and
    // the delete in cleanup() still holds.
    QPointer<ConferenceSettingsPage> m_page;
};

void TestConferenceSettingsPage::initTestCase()
{
    // Order matters here: the environment variable and the fake SDK are in place before adaptor()
    // is first used, and init() must return 0 before the sign-in is played.
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 31);
}

void TestConferenceSettingsPage::init()
{
    m_page = new ConferenceSettingsPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    _loadRoom(demoRoom());
    _makeReady();
    // Comes last, so that requests made while the page starts up and loads its room are not
    // counted by the test.
    m_sdk.clearRequests();
}

void TestConferenceSettingsPage::cleanup()
{
    delete m_page.data();
    // Objects released with deleteLater() are destroyed now instead of living on into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestConferenceSettingsPage::_loadRoom(const ZkCloudMeetingRoomResult& room)
{
    // The spy is connected before the callback is fired, otherwise the signal could pass unseen.
    // The callback comes from a foreign thread, hence the wait for the count and the extra
    // processEvents() for work still queued for the page.
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    m_sdk.fire([room](IKorvSDKCallbacks& callbacks) { callbacks.onMeetingRoomConfigResult(room); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(rooms.count(), 1);
    QCoreApplication::processEvents();
}

// Plays the answer about scheduled calls. The flags travel as the texts "true" and "false"; with
// approval set, text3 is "true" and the page locks the scheduled-call box.
void TestConferenceSettingsPage::_makeReady(bool approval)
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetChargeMeetingConfConfigJson);
    m_sdk.fire(
        [approval](IKorvSDKCallbacks& callbacks) {
            ZkOnlySchemeMeetingInfo info;
            info.text2 = ZkString("false");
            info.text3 = ZkString(approval ? "true" : "false");
            callbacks.onGetConfConfigAboutScheduledCallResult(info);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestConferenceSettingsPage::_allowMultiShareContent(bool allowed)
{
    QSignalSpy configs(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    m_sdk.fire(
        [allowed](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            // This flag decides isMultiShareContentAllowed(), which is compared below. The adaptor
            // holds it, not the page, so a caller that turns it on has to turn it off again.
            config.flagsA[0] = allowed;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(configs.count(), 1);
    QCOMPARE(adaptor()->isMultiShareContentAllowed(), allowed);
}

void TestConferenceSettingsPage::configurationTextIsCompactAndSorted()
{
    // The keys go in as password, displayName, autoMute, enableWaitingRoom and must come out in
    // alphabetical order, without blanks between tokens and with the number and the boolean
    // unquoted.
    QMap<QString, QVariant> changes;
    changes.insert(QStringLiteral("password"), QStringLiteral("123456"));
    changes.insert(QStringLiteral("displayName"), QStringLiteral("My Room"));
    changes.insert(QStringLiteral("autoMute"), 2);
    changes.insert(QStringLiteral("enableWaitingRoom"), true);
    QCOMPARE(ConferenceSettingsPage::configurationText(changes),
             QStringLiteral("{\"autoMute\":2,\"displayName\":\"My Room\",\"enableWaitingRoom\":true,"
                            "\"password\":\"123456\"}"));
}

void TestConferenceSettingsPage::editsWithinTheWindowMakeOneWrite()
{
    Ui::ConferenceSettingsPage* ui = m_page->form();
    QCOMPARE(ui->le_name->text(), QStringLiteral("Demo Room"));
    QCOMPARE(ui->lb_meetingNum->text(), QStringLiteral("90009"));
    QVERIFY(ui->rb_encryptAuto->isChecked());

    QElapsedTimer clock;
    // Started before the first edit, so the 2500 ms lower bound below fails if an edit is written
    // straight away.
    clock.start();
    ui->box_enableWaitingRoom->click();
    ui->le_name->setText(QStringLiteral("Team Room"));
    ui->rb_encryptSM4->click();
    // A box turned on and off again is written once, with its final value.
    ui->box_displayConfNo->click();
    ui->box_displayConfNo->click();
    QVERIFY(m_page->isWritePending());
    QVERIFY(m_sdk.requests(kUpdateConfSlot).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kUpdateConfSlot).size(), 1, 15000);
    QVERIFY(clock.elapsed() >= 2500);
    const FakeKorvSdk::Request write = m_sdk.requests(kUpdateConfSlot).first();
    // The target room is a separate argument, not a key of the JSON text.
    QCOMPARE(write.arguments.value(1).toByteArray(), QByteArray("room-90009"));
    const QJsonObject sent = writtenConfigs(write);
    // The name, with its blank, travels beside the other keys.
    QCOMPARE(sent.value(QStringLiteral("displayName")).toString(), QStringLiteral("Team Room"));
    const QJsonObject configs = sent.value(QStringLiteral("configs")).toObject();
    QCOMPARE(configs.value(QStringLiteral("enableWaitingRoom")).toBool(), true);
    QCOMPARE(configs.value(QStringLiteral("mediaEncrypt")).toString(), QStringLiteral("SM4"));
    QCOMPARE(configs.value(QStringLiteral("displayConfNo")).toBool(), false);
    // Pending ends when the write is sent; the service has not answered yet.
    QVERIFY(!m_page->isWritePending());

    // The service accepts: the adaptor's room follows.
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUpdateConfConfigJson);
    // A default ZkBaseResult counts as acceptance. The refusals in other tests set a non-zero
    // resultCode.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onUpdateConfConfigResult(ZkBaseResult()); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(results.count(), 1);
    // The shared adaptor keeps the new name after this test; init() loads the demo room again for
    // the next one.
    QTRY_COMPARE(QString::fromUtf8(adaptor()->meetingRoomConfig().displayName.c_str()),
                 QStringLiteral("Team Room"));
}

void TestConferenceSettingsPage::leavingThePageWritesAtOnce()
{
    m_page->form()->box_inoutReminder->click();
    // The count is compared without running the event loop, so pageWillDisappear() has to send the
    // change before it returns.
    m_page->pageWillDisappear();
    QCOMPARE(m_sdk.requests(kUpdateConfSlot).size(), 1);
    // The window's timer finds nothing more to write.
    QTest::qWait(ConferenceSettingsPage::kWriteDelayMs + 500);
    // The wait was 500 ms longer than the write delay, so a timer left running would have produced
    // a second request by now.
    QCOMPARE(m_sdk.requests(kUpdateConfSlot).size(), 1);
}

void TestConferenceSettingsPage::invalidPasswordsAreNotWritten()
{
    Ui::ConferenceSettingsPage* ui = m_page->form();
    ui->le_meetingPW->setFocus();
    ui->le_meetingPW->setText(QStringLiteral("1234"));
    // Moving the focus away is what gets the meeting password judged: 1234 has four digits where
    // six are required.
    ui->le_controlPW->setFocus();
    QVERIFY(!ui->lb_meetingPWWarning->isHidden());
    QCOMPARE(ui->lb_meetingPWWarning->text(), QStringLiteral("仅支持6位数字的密码"));
    // An empty control password is refused, while an empty meeting password is a valid choice, as
    // the end of this test shows.
    ui->le_controlPW->clear();
    ui->le_name->setFocus();
    QVERIFY(!ui->lb_controlPWWarning->isHidden());
    QCOMPARE(ui->lb_controlPWWarning->text(), QStringLiteral("主持密码不能为空"));
    QVERIFY(m_page->pendingChanges().isEmpty());
    m_page->pageWillDisappear();
    QVERIFY(m_sdk.requests(kUpdateConfSlot).isEmpty());

    // No meeting password at all is written, as an empty text.
    ui->le_meetingPW->setText(QStringLiteral("123456"));
    // The focus stays on the name field, so the page has to collect this change from the text
    // itself, not from a focus change.
    ui->le_meetingPW->clear();
    QCOMPARE(m_page->pendingChanges().value(QStringLiteral("password")).toString(), QString());
    // Needed beside the comparison above, because value() on a missing key also yields an empty
    // text.
    QVERIFY(m_page->pendingChanges().contains(QStringLiteral("password")));
    ui->le_controlPW->setFocus();
    // Five digits, one short. The control field has its own warning text, and its key must stay
    // out of the pending changes.
    ui->le_controlPW->setText(QStringLiteral("12345"));
    ui->le_meetingPW->setFocus();
    QCOMPARE(ui->lb_controlPWWarning->text(), QStringLiteral("仅支持6位数字密码"));
    QVERIFY(!m_page->pendingChanges().contains(QStringLiteral("meetingControlPassword")));
}

void TestConferenceSettingsPage::refusedWritePutsTheControlsBack()
{
    Ui::ConferenceSettingsPage* ui = m_page->form();
    ui->box_enableWaitingRoom->click();
    ui->le_name->setText(QStringLiteral("Refused"));
    m_page->pageWillDisappear();
    QCOMPARE(m_sdk.requests(kUpdateConfSlot).size(), 1);
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUpdateConfConfigJson);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkBaseResult refused;
            refused.resultCode = 1;
            callbacks.onUpdateConfConfigResult(refused);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(results.count(), 1);
    // Both edits go back together: the name from Refused to Demo Room, and the waiting-room box to
    // unchecked.
    QTRY_COMPARE(ui->le_name->text(), QStringLiteral("Demo Room"));
    QVERIFY(!ui->box_enableWaitingRoom->isChecked());
}

void TestConferenceSettingsPage::scheduledCallsTravelTheirOwnPath()
{
    Ui::ConferenceSettingsPage* ui = m_page->form();
    ui->box_enableWaitingRoom->click();
    ui->box_onlyScheduledCall->click();
    // Sent by the click itself, with no collecting window and no wait.
    QCOMPARE(m_sdk.requests(kUpdateScheduledSlot).size(), 1);
    const QJsonObject sent =
        QJsonDocument::fromJson(m_sdk.requests(kUpdateScheduledSlot).first().arguments.value(0).toByteArray())
            .object();
    QCOMPARE(sent.value(QStringLiteral("onlyScheduledCall")).toBool(), true);
    // This request carries enableWaitingRoom as well, at the top level, yet the key stays pending
    // for the ordinary write: sending on one path does not empty the other.
    QVERIFY(sent.contains(QStringLiteral("enableWaitingRoom")));
    QVERIFY(!m_page->pendingChanges().contains(QStringLiteral("onlyScheduledCall")));
    QVERIFY(m_page->pendingChanges().contains(QStringLiteral("enableWaitingRoom")));

    // Refused: the box goes back.
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigUpdateChargeMeetingConfConfigJson);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkBaseResult refused;
            refused.resultCode = 7;
            callbacks.onUpdateConfConfigAboutScheduledCallResult(refused);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(results.count(), 1);
    QTRY_VERIFY(!ui->box_onlyScheduledCall->isChecked());

    // Approval enforced by the service locks the box.
    _makeReady(true);
    QVERIFY(!ui->box_onlyScheduledCall->isEnabled());
    QVERIFY(!ui->onlyScheduleCall_tips_btn->isHidden());
}

void TestConferenceSettingsPage::wheelOverAClosedComboKeepsTheChoice()
{
    QComboBox* mute = m_page->form()->cbb_autoMute;
    const int before = mute->currentIndex();
    // One notch downwards, sent straight to the combo. A plain QComboBox would step to its next
    // item even while closed, and the page would see that as a new mute mode.
    QWheelEvent wheel(QPointF(5, 5), mute->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(mute, &wheel);
    QCOMPARE(mute->currentIndex(), before);
    QVERIFY(m_page->pendingChanges().isEmpty());
}

void TestConferenceSettingsPage::contentSharingFollowsTheClientConfiguration()
{
    // The section reads the room the adaptor holds when the page is built.
    ZkCloudMeetingRoomResult room = demoRoom();
    ZkMeetingRoomFields::enableContentLive(room) = true;
    ZkMeetingRoomFields::enableContentLiveOnHold(room) = true;
    _loadRoom(room);
    // Builds a new page so that its constructor sees the room and client configuration the adaptor
    // holds now. Any form pointer taken from the old page is dangling afterwards and must be
    // fetched again.
    auto reopen = [this] {
        delete m_page.data();
        m_page = new ConferenceSettingsPage(nullptr);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        // Feeds the adaptor's own room back instead of demoRoom(), which would lose the two
        // content-sharing flags set above.
        _loadRoom(adaptor()->meetingRoomConfig());
        _makeReady();
        m_sdk.clearRequests();
    };

    // Until the client configuration allows it, the section stays away and
    // its boxes write nothing.
    QVERIFY(!adaptor()->isMultiShareContentAllowed());
    reopen();
    Ui::ConferenceSettingsPage* ui = m_page->form();
    // isHidden() tells whether the widget itself was hidden, independent of whether its parents
    // are on screen.
    QVERIFY(ui->widget_content_live->isHidden());
    QVERIFY(ui->lb_share->isHidden());
    QVERIFY(ui->box_content_on_hold->isHidden());
    // Switches to the opposite of the current state, so the box really toggles whichever way it
    // started.
    ui->box_content_live->setChecked(!ui->box_content_live->isChecked());
    QVERIFY(m_page->pendingChanges().isEmpty());

    _allowMultiShareContent(true);
    reopen();
    ui = m_page->form();
    QVERIFY(!ui->widget_content_live->isHidden());
    QVERIFY(!ui->lb_share->isHidden());
    QVERIFY(ui->box_content_live->isChecked());
    QVERIFY(ui->box_content_on_hold->isChecked());
    QVERIFY(!ui->box_content_on_hold->isHidden());
    // The hidden box keeps its space, so the layout does not jump when it comes and goes.
    QVERIFY(ui->box_content_on_hold->sizePolicy().retainSizeWhenHidden());

    // Turning multiple sharing off hides and clears the on-hold box; both
    // go out in the collected write.
    ui->box_content_live->click();
    QVERIFY(ui->box_content_on_hold->isHidden());
    QVERIFY(!ui->box_content_on_hold->isChecked());
    QVERIFY(m_page->isWritePending());
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kUpdateConfSlot).size(), 1, 15000);
    const QJsonObject configs =
        writtenConfigs(m_sdk.requests(kUpdateConfSlot).first()).value(QStringLiteral("configs")).toObject();
    // Comparing with QJsonValue(false) is stricter than toBool(): a missing key is undefined and
    // would fail here.
    QCOMPARE(configs.value(QStringLiteral("enableContentLive")), QJsonValue(false));
    QCOMPARE(configs.value(QStringLiteral("enableContentLiveOnHold")), QJsonValue(false));

    // Back on: the on-hold box returns, unchecked.
    ui->box_content_live->click();
    QVERIFY(!ui->box_content_on_hold->isHidden());
    QVERIFY(!ui->box_content_on_hold->isChecked());
    QCOMPARE(m_page->pendingChanges().value(QStringLiteral("enableContentLive")), QVariant(true));
    // Restores the shared flag, since the check near the top of this test expects it to be off.
    _allowMultiShareContent(false);
}

void TestConferenceSettingsPage::languageChangeKeepsTheChosenMuteMode()
{
    Ui::ConferenceSettingsPage* ui = m_page->form();
    // The choice is identified by its index, 2, whose label changes with the language.
    ui->cbb_autoMute->setCurrentIndex(2);
    // The items are renamed in the new language before the choice is written.
    ZkApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("en_US"), true);
    QTRY_COMPARE(ui->cbb_autoMute->currentText(), ConferenceSettingsPage::tr("不静音"));
    // tr() returns the source text when no translation is found, so the comparison above would
    // also pass without an English text. This line rules that out.
    QVERIFY(ui->cbb_autoMute->currentText() != QStringLiteral("不静音"));
    m_page->pageWillDisappear();
    // The translator applies to the whole application, and other tests compare Chinese warning
    // texts.
    ZkApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("zh_CN"), true);
    QTRY_COMPARE(ui->cbb_autoMute->currentText(), QStringLiteral("不静音"));
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kUpdateConfSlot);
    QCOMPARE(sent.size(), 1);
    // Exactly one request, still holding 2, shows that renaming the items neither reset the choice
    // nor caused another write. autoMute sits at the top level like displayName, not under
    // "configs".
    QCOMPARE(writtenConfigs(sent.first()).value(QStringLiteral("autoMute")), QJsonValue(2));
}

// Records the addresses the desktop was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this by name through the meta-object, so it must remain a slot that
    // takes one QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

void TestConferenceSettingsPage::upgradeLinkOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web page") << "https://upgrade.mivolane.test/buy?room=90009" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
}

void TestConferenceSettingsPage::upgradeLinkOpensOnlyWebPages()
{
    QFETCH(QString, link);
    OpenedUrls desktop;
    // Both schemes are caught, so a file link that was opened by mistake would be counted here
    // instead of reaching the real desktop.
    for (const char* scheme : {"https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetMeetingCapacityJson);
    // The lambda captures these bytes by value, which keeps constData() valid while the callback
    // runs on the other thread.
    const QByteArray address = link.toUtf8();
    m_sdk.fire(
        [address](IKorvSDKCallbacks& callbacks) {
            ZkMeetingCapacityInfo info;
            info.value = 1;
            info.text1 = ZkString(address.constData());
            callbacks.onGetConfCapacityResult(info);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
    m_page->form()->bt_ContentUpdate->click();
    // Unregistered before the comparison, because a failing QCOMPARE returns at once and desktop
    // is a local object that dies with the function.
    for (const char* scheme : {"https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QFETCH(bool, opened);
    QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
}

// The moc include that follows is required because classes with Q_OBJECT are defined in this
// source file instead of a header.
ZK_TEST_MAIN(TestConferenceSettingsPage)

#include "tst_conferencesettingspage.moc"
