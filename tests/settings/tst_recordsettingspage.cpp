/*
 * Drives the recording page through its real check boxes while a fake SDK sits behind the adaptor.
 * A changed box becomes a request recorded by the fake, and answers are fired on a foreign thread,
 * come back as adaptor signals and settle both the boxes and the adaptor's cached room. The fake
 * and the signed-in adaptor last for the whole run, while init gives each test a new page with a
 * room loaded and the request record emptied.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkMeetingRoomFields.h"
#include "settings/ConferenceSettingsPage.h"
#include "settings/RecordSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_RecordSettingsPage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;
namespace F = ZkMeetingRoomFields;

namespace {
// Keys into the fake's request record: room queries are counted under the first, and the page's
// writes are read under the second.
constexpr int kMeetingRoomSlot = 42;
constexpr int kUpdateConfSlot = 43;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Values and offers are set apart: device name and separate audio are on either way, and the flag
// moves only the five offers. With false, separate audio is therefore on but not offered, so its
// box has to stay hidden.
ZkCloudMeetingRoomResult offeringRoom(bool offers)
{
    ZkCloudMeetingRoomResult room;
    F::roomId(room) = ZkString("room-90009");
    room.meetingNumber = ZkString("90009");
    F::addDeviceName(room) = true;
    F::separateRecordAudio(room) = true;
    F::multipleRecordOffered(room) = offers;
    F::separateRecordAudioOffered(room) = offers;
    F::allowSeparateRecordOffered(room) = offers;
    F::forceRecordOffered(room) = offers;
    F::transcriptionOffered(room) = offers;
    return room;
}

// The "configs" texts the page sent, in order.
QStringList sentConfigs(const FakeKorvSdk& sdk)
{
    QStringList texts;
    for (const FakeKorvSdk::Request& request : sdk.requests(kUpdateConfSlot)) {
        // Argument 0 is the whole request and only its "configs" object is kept. QJsonObject
        // writes its keys in sorted order, so expected texts must list them alphabetically, as
        // allowSeparateRecord before separateRecordAudio.
        const QJsonObject sent = QJsonDocument::fromJson(request.arguments.value(0).toByteArray()).object();
        texts << QString::fromUtf8(
            QJsonDocument(sent.value(QStringLiteral("configs")).toObject()).toJson(QJsonDocument::Compact));
    }
    return texts;
}
} // namespace

// The recording page: loading, the exclusive pair, refusals and whose answers count.
class TestRecordSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesFollowTheOffers();
    void exclusivePairSendsOneText_data();
    void exclusivePairSendsOneText();
    void refusalReverts();
    void answersCountOnlyWhileShown();
    void leavingWithNothingPendingSendsNothing();
    void meetingRoomPageLeavesTheseAnswersAlone();

private:
    void _load(const ZkCloudMeetingRoomResult& room);
    void _answer(int code);
    void _clientConfig(bool hdRecording);

    // The adaptor is given this object's address, so it must outlive the adaptor calls made by the
    // tests.
    FakeKorvSdk m_sdk;
    QPointer<RecordSettingsPage> m_page;
};

void TestRecordSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    // The fake has to be in place before init, so that initialising already goes to it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 61);
}

void TestRecordSettingsPage::init()
{
    _clientConfig(true);
    m_page = new RecordSettingsPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // Dropping what building and showing the page may have asked makes the count of one below
    // belong to pageWillAppear alone.
    m_sdk.clearRequests();
    m_page->pageWillAppear();
    QCOMPARE(m_sdk.requests(kMeetingRoomSlot).size(), 1);
    QVERIFY(!m_page->isConfigLoaded());
    _load(offeringRoom(true));
    m_sdk.clearRequests();
}

void TestRecordSettingsPage::cleanup()
{
    delete m_page.data();
    // Objects released with deleteLater during the test are destroyed now instead of lingering
    // into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRecordSettingsPage::_load(const ZkCloudMeetingRoomResult& room)
{
    // The spy must exist before the callback is fired, or the signal could pass unseen. The wait
    // below runs the event loop until the answer has crossed threads, and the extra processEvents
    // lets work still queued finish before the caller reads the boxes.
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    m_sdk.fire([room](IKorvSDKCallbacks& callbacks) { callbacks.onMeetingRoomConfigResult(room); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(rooms.count(), 1);
    QCoreApplication::processEvents();
}

// Only a result code is filled in, with no key or room to tell which change it answers, so a test
// makes its change first and then calls this.
void TestRecordSettingsPage::_answer(int code)
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpdateConfConfigJson);
    m_sdk.fire(
        [code](IKorvSDKCallbacks& callbacks) {
            ZkBaseResult result;
            result.resultCode = code;
            callbacks.onUpdateConfConfigResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestRecordSettingsPage::_clientConfig(bool hdRecording)
{
    QSignalSpy configs(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    m_sdk.fire(
        [hdRecording](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.flagsA[KorvSDK::ZkClientConfigResult::HdCloudRecord] = hdRecording;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(configs.count(), 1);
}

void TestRecordSettingsPage::boxesFollowTheOffers()
{
    Ui::RecordSettingsPage* ui = m_page->form();
    QVERIFY(ui->widget_localRecord->isHidden());
    for (QCheckBox* box : {ui->box_hrRecord, ui->box_onlyMainImage, ui->box_addDeviceName, ui->box_multipleRecord,
                           ui->box_separateRecordAudio, ui->box_allowSeparateRecord, ui->box_forceRecord,
                           ui->box_transcription})
        QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
    QVERIFY(ui->box_addDeviceName->isChecked());
    QVERIFY(ui->box_separateRecordAudio->isChecked());
    QVERIFY(!ui->box_hrRecord->isChecked());

    // Without the offers and the 1080P switch only two boxes remain; loading sends nothing.
    _clientConfig(false);
    _load(offeringRoom(false));
    QStringList shown;
    for (QCheckBox* box : ui->widget_cloudRecord->findChildren<QCheckBox*>()) {
        if (box->isVisible())
            shown << box->objectName();
    }
    // findChildren follows the object tree, so sorting keeps the comparison independent of the
    // order of boxes in the form.
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("box_addDeviceName"), QStringLiteral("box_onlyMainImage")}));
    QVERIFY(m_sdk.requests(kUpdateConfSlot).isEmpty());
}

// The last two columns are the pair's state after the click, starting from separate audio ticked
// and separate recording unticked. The first row turns that into off and on with both keys in one
// text. The second leaves both off, as the pair only rules out both being on.
void TestRecordSettingsPage::exclusivePairSendsOneText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("separateAudio");
    QTest::addColumn<bool>("separateRecord");

    QTest::newRow("separate recording unticks separate audio")
        << "box_allowSeparateRecord" << true << R"({"allowSeparateRecord":1,"separateRecordAudio":0})" << false
        << true;
    QTest::newRow("separate audio unticked alone") << "box_separateRecordAudio" << false
                                                   << R"({"separateRecordAudio":0})" << false << false;
    QTest::newRow("1080P is a boolean") << "box_hrRecord" << true << R"({"hrRecord":true})" << true << false;
    QTest::newRow("main picture is a number") << "box_onlyMainImage" << true << R"({"onlyMainImage":1})" << true
                                              << false;
    QTest::newRow("device name off is a boolean") << "box_addDeviceName" << false << R"({"addDeviceName":false})" << true << false;
}

void TestRecordSettingsPage::exclusivePairSendsOneText()
{
    QFETCH(QString, box);
    QFETCH(bool, tick);
    QFETCH(QString, sent);
    QFETCH(bool, separateAudio);
    QFETCH(bool, separateRecord);

    Ui::RecordSettingsPage* ui = m_page->form();
    // A check box signals only a real change, so each row's tick must differ from the loaded
    // state. Comparing with a list of one text also proves that no second request followed.
    m_page->findChild<QCheckBox*>(box)->setChecked(tick);
    QCOMPARE(sentConfigs(m_sdk), QStringList{sent});
    QCOMPARE(m_sdk.requests(kUpdateConfSlot).first().arguments.value(1).toByteArray(), QByteArray("room-90009"));
    QCOMPARE(ui->box_separateRecordAudio->isChecked(), separateAudio);
    QCOMPARE(ui->box_allowSeparateRecord->isChecked(), separateRecord);

    // Confirmed, the change is the state a later reload shows.
    _answer(0);
    _load(adaptor()->meetingRoomConfig());
    QCOMPARE(m_page->findChild<QCheckBox*>(box)->isChecked(), tick);
}

void TestRecordSettingsPage::refusalReverts()
{
    Ui::RecordSettingsPage* ui = m_page->form();
    ui->box_forceRecord->setChecked(true);
    _answer(1000018);
    QVERIFY(!ui->box_forceRecord->isChecked());
    // The cached room must keep the old value too, or loading the page from it would bring the
    // refused tick back.
    ZkCloudMeetingRoomResult cached = adaptor()->meetingRoomConfig();
    QVERIFY(!F::forceRecord(cached));
}

void TestRecordSettingsPage::answersCountOnlyWhileShown()
{
    Ui::RecordSettingsPage* ui = m_page->form();
    // Hidden, the page leaves the answers to the page in front.
    ui->box_addDeviceName->setChecked(false);
    m_page->pageWillDisappear();
    m_page->hide();
    // The change went out while the page was shown, but its refusal arrives after it left. The box
    // therefore stays unticked instead of reverting, while the cached room still has the device
    // name on.
    _answer(1);
    QVERIFY(!ui->box_addDeviceName->isChecked());
    ZkCloudMeetingRoomResult cached = adaptor()->meetingRoomConfig();
    QVERIFY(F::addDeviceName(cached));
}

void TestRecordSettingsPage::leavingWithNothingPendingSendsNothing()
{
    m_page->pageWillDisappear();
    QVERIFY(m_sdk.requests(kUpdateConfSlot).isEmpty());
    // Before a configuration arrives, clicks are not taken.
    m_page->pageWillAppear();
    // Appearing again makes the page wait for a new room, and no _load follows here, so this tick
    // falls before the configuration and must not be sent on leaving.
    m_page->form()->box_onlyMainImage->setChecked(true);
    m_page->pageWillDisappear();
    QVERIFY(m_sdk.requests(kUpdateConfSlot).isEmpty());
}

void TestRecordSettingsPage::meetingRoomPageLeavesTheseAnswersAlone()
{
    // The meeting-room page, built but never shown, holds no room of its own.
    ConferenceSettingsPage meetingRoomPage(nullptr);
    m_page->form()->box_multipleRecord->setChecked(true);
    _answer(0);
    const ZkCloudMeetingRoomResult cached = adaptor()->meetingRoomConfig();
    // Had the other page acted on the answer with its empty room, the number, the id and the
    // untouched device name would be lost from the cache, so they are checked beside the changed
    // value.
    QCOMPARE(QByteArray(cached.meetingNumber.c_str()), QByteArray("90009"));
    QCOMPARE(QByteArray(F::roomId(cached).c_str()), QByteArray("room-90009"));
    QCOMPARE(F::multipleRecord(cached), 1);
    QVERIFY(F::addDeviceName(cached));
}

QTEST_MAIN(TestRecordSettingsPage)
#include "tst_recordsettingspage.moc"
