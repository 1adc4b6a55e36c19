/*
 * Drives the interpretation state and its widgets against a fake SDK and checks which requests
 * come out. A Message becomes an SDK record that is fired through the callbacks on a foreign
 * thread. The TransLateAdapator singleton copies it and signals the change, and the listener's
 * dialog takes its rows from that state. The tests then click or call handlers and look up what
 * the fake recorded under a slot number. The singleton and the fake outlive the single tests, so
 * init() has to reset the state first and empty the list of requests after that.
 */
#include "app/ZkApplicationObserver.h"
#include "app/ZkResourceManager.h"
#include "meeting/features/TransLateAdapator.h"
#include "meeting/features/TranslationDialog.h"
#include "meeting/features/TranslatorDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <string>

using namespace KorvSDK;
using Translate::TransLateAdapator;
using ZkTest::FakeKorvSdk;

namespace {
// The slot numbers are the keys under which the fake records a request. kLastLanguageSlot is used
// the other way round: tests set the answer the fake gives there.
constexpr int kLanguageConfigSlot = 163;
constexpr int kCompressLimitSlot = 169;
constexpr int kOpenChannelSlot = 187;
constexpr int kOpenInterpreterSlot = 188;
constexpr int kResetChannelSlot = 189;
constexpr int kLastLanguageSlot = 190;
constexpr int kRefreshListenerSlot = 191;
constexpr int kRefreshInterpreterSlot = 192;

// Owns the texts of one SDK message, since the record itself carries only addresses. The defaults
// describe a listener with no language, the original sound on and an empty offer.
struct Message
{
    // With 1 the client only updates its state and sends nothing. administratorSetsTheChannel uses
    // 2, which also makes the client report the language to the SDK.
    int state = 1;
    std::vector<std::tuple<int, std::string, std::string>> languages;
    // -1 stands for no language channel, the same value the client sends when it closes one.
    int languageId = -1;
    bool originalEnable = true;
    std::string nameZh;
    std::string nameEn;
    // The pair reaches the record as value7 and value8. With 1 and 3, resets() reads 3 back as
    // translateLanguageId.
    int pairFirst = -1;
    int pairSecond = -1;
    bool listenerReset = false;
    bool translator = false;
};

// The result is a borrowed pointer packed into an integer. It holds only while the string lives
// unchanged, so a temporary must not be passed.
int64_t address(const std::string& text)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(text.c_str()));
}

// Sends `message` as the SDK does, from its own thread, with texts that are
// gone once the callback has returned.
void deliver(FakeKorvSdk& sdk, const Message& message)
{
    // The message is captured by copy, so the callback on the other thread does not reach back
    // into the caller's object.
    sdk.fire(
        [message](IKorvSDKCallbacks& callbacks) {
            // A captured copy is const inside this lambda. The second copy can be changed, which
            // the overwriting below needs.
            Message owned = message;
            ZkTranlationSource record;
            record.value1 = owned.state;
            // The array gets its full size here because the loop writes by index and does not
            // append.
            record.entries = ZkArray<ZkTranslationEntry>(int(owned.languages.size()));
            for (size_t i = 0; i < owned.languages.size(); ++i) {
                // Each entry holds the id, then the Chinese name, then the English name, in the
                // order of the tuple.
                record.entries.data[i].value1 = std::get<0>(owned.languages[i]);
                record.entries.data[i].value2 = address(std::get<1>(owned.languages[i]));
                record.entries.data[i].value3 = address(std::get<2>(owned.languages[i]));
            }
            record.value4 = owned.languageId;
            record.flag2 = owned.originalEnable;
            record.value5 = address(owned.nameZh);
            record.value6 = address(owned.nameEn);
            record.value7 = owned.pairFirst;
            record.value8 = owned.pairSecond;
            record.flag3 = owned.listenerReset;
            record.flag4 = owned.translator;
            callbacks.onTranslatioWSMessageRecieved(record);
            // What the record pointed at is overwritten before the client reads it.
            for (auto& language : owned.languages) {
                // Assigning the same length writes into the buffer the record points at. The six
                // UTF-8 bytes of 日语 become six x's, so a client that kept the address would show
                // those and fail the name checks.
                std::get<1>(language).assign(std::get<1>(language).size(), 'x');
                std::get<2>(language).assign(std::get<2>(language).size(), 'x');
            }
            owned.nameZh.assign(owned.nameZh.size(), 'x');
        },
        FakeKorvSdk::Thread::Foreign);
}

// The ids 1, 3 and 7 differ from the row positions 0, 1 and 2, so mixing up id and index shows.
// The capitals in JAPANESE test that case is ignored, and Swahili is a language without a flag.
Message offered()
{
    Message message;
    message.languages = {{1, "中文", "Chinese"}, {3, "日语", "JAPANESE"}, {7, "斯瓦希里语", "Swahili"}};
    return message;
}

// The requests that reach the SDK's media side, log lines left out.
QList<FakeKorvSdk::Request> channelRequests(const FakeKorvSdk& sdk)
{
    QList<FakeKorvSdk::Request> kept;
    for (const FakeKorvSdk::Request& request : sdk.requests())
        if (request.name != "log")
            kept << request;
    // The order of the requests is kept, so tests can check by index what was sent before what.
    return kept;
}

// Works for language configuration requests, whose fourth argument is the JSON text after three
// other texts.
QByteArray json(const FakeKorvSdk::Request& request)
{
    return request.arguments.at(3).toByteArray();
}
} // namespace

// The interpretation state and its three widgets: what reaches the SDK for
// each message and each choice.
class TestInterpretation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function, for
    // data-driven tests around each row.
    void initTestCase();
    void init();
    void cleanup();
    void administratorSetsTheChannel();
    void ordinaryMessagesOnlyUpdate();
    void listenerClosesTheChannel();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // for each row.
    void serviceAnswersTheChoice_data();
    void serviceAnswersTheChoice();
    void microphoneChangesGoToTheRole();
    void flagIcons_data();
    void flagIcons();
    void resets();
    void listenerDialogWithoutChannel();
    void listenerDialogWithoutSdk();
    void listenerChoosesAndConfirms();
    void unknownLanguageIsALanguageRow();
    void hostLockKeepsOriginalOn();
    void interpreterDialogShowsThePair_data();
    void interpreterDialogShowsThePair();
    void interpreterSwitch();
    void picturesAreDrawn();

private:
    TransLateAdapator* _stored(const Message& message);

    // The adaptor is handed the address of this object, so it has to live as long as the tests
    // run.
    FakeKorvSdk m_sdk;
};

void TestInterpretation::initTestCase()
{
    // The fake has to be in place before init(), so that the initialisation already goes to it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Qt can queue a signal argument to another thread only if its type is registered, and the
    // messages here arrive on a foreign thread.
    KorvSdkMetaTypes::registerAll();
    // The dialogs' pictures come with the meeting pack, as the meeting window registers it.
    QVERIFY(ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc")));
    ZkCallStateInfo call;
    // These two texts come back in the JSON as meetingId and confNo. They are set once for the
    // run, because resetAdaptor() in init() leaves them in place.
    call.text9 = ZkString("standin-meeting-90071");
    call.text13 = ZkString("90071");
    TransLateAdapator::getInstance()->setCallState(call);
}

void TestInterpretation::init()
{
    // Undoes the answer a previous test may have set, such as 3 or 0, so a dialog starts with no
    // channel open.
    m_sdk.setIntResult(kLastLanguageSlot, -1);
    TransLateAdapator::getInstance()->resetAdaptor();
    // Clearing comes last because resetAdaptor() sends a channel reset of its own, which would
    // upset tests that count requests.
    m_sdk.clearRequests();
}

void TestInterpretation::cleanup()
{
    // interpreterDialogShowsThePair switches the language, while other tests expect Chinese row
    // texts. The switch back is done here because a failed check returns from the test early, and
    // cleanup() still runs then.
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    if (observer->currentLanguage() != QLatin1String("zh_CN"))
        observer->setUpNewTranslator(QStringLiteral("zh_CN"), true);
}

// Delivers a message and returns once the adaptor has announced the change, or nullptr after five
// seconds without it. Wrapped in QVERIFY, a timeout fails the calling test.
TransLateAdapator* TestInterpretation::_stored(const Message& message)
{
    TransLateAdapator* adaptor = TransLateAdapator::getInstance();
    // The spy has to exist before the message is sent, or a fast signal would be missed.
    QSignalSpy changed(adaptor, &TransLateAdapator::sigTranslationChanged);
    deliver(m_sdk, message);
    // Waiting this way keeps the event loop running, so a signal queued from the SDK's thread can
    // still be delivered.
    if (!QTest::qWaitFor([&changed] { return !changed.isEmpty(); }, 5000))
        return nullptr;
    return adaptor;
}

// For state 2 the client reports the language to the service by itself, and does so before it
// announces the change.
void TestInterpretation::administratorSetsTheChannel()
{
    Message message = offered();
    message.state = 2;
    message.languageId = 3;
    message.originalEnable = false;
    message.nameZh = "日语";
    message.nameEn = "Japanese";
    TransLateAdapator* adaptor = TransLateAdapator::getInstance();
    bool sentFirst = false;
    // Whether the request was already sent is sampled inside the signal handler. Looking after
    // _stored() returns would not show the order.
    connect(adaptor, &TransLateAdapator::sigTranslationChanged, this,
            [&] { sentFirst = !m_sdk.requests(kLanguageConfigSlot).isEmpty(); });
    QVERIFY(_stored(message));
    // The lambda holds sentFirst by reference while the adaptor lives on, so a signal in a later
    // test would write to a variable that is gone.
    disconnect(adaptor, &TransLateAdapator::sigTranslationChanged, this, nullptr);
    QVERIFY(sentFirst);
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kLanguageConfigSlot);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().arguments.mid(0, 3),
             (QVariantList{QByteArray("90071"), QByteArray(""), QByteArray("standin-meeting-90071")}));
    // The JSON is compared byte for byte, so the order of the keys and the lack of spaces count
    // too.
    QCOMPARE(json(sent.first()),
             QByteArray("{\"confNo\":\"90071\",\"languageId\":3,\"meetingId\":\"standin-meeting-90071\","
                        "\"originalEnable\":false}"));
    // Reported, not opened.
    QVERIFY(m_sdk.requests(kOpenChannelSlot).isEmpty());
    // getCloseOriginal() is the inverse of the message's originalEnable, which was false here.
    QVERIFY(adaptor->getCloseOriginal());
    // The texts were copied while the SDK's callback ran.
    const Translate::TranlationSource stored = adaptor->getTranslation();
    QVERIFY(stored.valid);
    QCOMPARE(stored.languages.size(), size_t(3));
    QCOMPARE(stored.languages[1].chineseName, std::string("日语"));
    QCOMPARE(stored.languages[2].englishName, std::string("Swahili"));
    QCOMPARE(stored.languageNameZh, std::string("日语"));
    QCOMPARE(stored.languageNameEn, std::string("Japanese"));
}

// A message in state 1 changes what the adaptor stores, but no request may follow from it.
void TestInterpretation::ordinaryMessagesOnlyUpdate()
{
    Message message = offered();
    message.originalEnable = false;
    TransLateAdapator* adaptor = _stored(message);
    QVERIFY(adaptor);
    QVERIFY(channelRequests(m_sdk).isEmpty());
    QVERIFY(adaptor->getCloseOriginal());
    QCOMPARE(adaptor->getTranslation().languages.size(), size_t(3));
    // An empty offer empties the list.
    QVERIFY(_stored(Message()));
    QVERIFY(adaptor->getTranslation().languages.empty());
    // A default Message has originalEnable set to true, so the flag stored by the first message is
    // replaced along with the list.
    QVERIFY(!adaptor->getCloseOriginal());
}

// Closing is sent like any other choice, with -1 as the language: first the configuration, then
// the request that opens the channel.
void TestInterpretation::listenerClosesTheChannel()
{
    TransLateAdapator::getInstance()->confirmTranslateSetting(-1, false, true);
    const QList<FakeKorvSdk::Request> all = channelRequests(m_sdk);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).slot, kLanguageConfigSlot);
    QCOMPARE(json(all.at(0)), QByteArray("{\"confNo\":\"90071\",\"languageId\":-1,\"meetingId\":\"standin-meeting-"
                                         "90071\",\"originalEnable\":true}"));
    QCOMPARE(all.at(1).slot, kOpenChannelSlot);
    // The last argument is the inverse of originalEnable: false here with the original on, and
    // true in listenerChoosesAndConfirms with it off.
    QCOMPARE(all.at(1).arguments, (QVariantList{-1, QByteArray(""), false, false}));
}

// In the opened column -2 means that no channel may be opened. It lies below -1 because -1 is
// itself a value the client can send.
void TestInterpretation::serviceAnswersTheChoice_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("opened");
    QTest::newRow("taken") << 0 << QByteArray("{\"code\":0,\"data\":{\"languageId\":2}}") << true << 2;
    // The request succeeded with 0, but the code inside the answer is not 0. The next row is the
    // reverse, so both codes have to be 0 for success.
    QTest::newRow("channel gone") << 0 << QByteArray("{\"code\":40401,\"data\":{\"languageId\":3}}") << false
                                  << -2;
    QTest::newRow("request failed") << 502 << QByteArray("{\"code\":0,\"data\":{\"languageId\":2}}") << false
                                    << -2;
    QTest::newRow("no answer text") << 0 << QByteArray() << false << -2;
    QTest::newRow("not an answer") << 0 << QByteArray("<html>busy</html>") << false << -2;
}

void TestInterpretation::serviceAnswersTheChoice()
{
    QFETCH(int, code);
    QFETCH(QByteArray, config);
    QFETCH(bool, success);
    QFETCH(int, opened);
    TransLateAdapator* adaptor = TransLateAdapator::getInstance();
    QSignalSpy answered(adaptor, &TransLateAdapator::sigTranslationConfig);
    // Nothing in the client delivers the service's answer: the handler is
    // called as its Part describes it.
    adaptor->onConfigLanguageResult(code, QString::fromUtf8(config));
    // Retries with the event loop running, so the signal may come at once or queued. The requests
    // are read only after it has arrived.
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.first().first().toBool(), success);
    const QList<FakeKorvSdk::Request> opens = m_sdk.requests(kOpenChannelSlot);
    // Only a taken choice opens the channel the service confirmed.
    QCOMPARE(opens.size(), opened >= -1 ? 1 : 0);
    // first() must not be called on an empty list, which is what the failing rows leave.
    if (!opens.isEmpty())
        QCOMPARE(opens.first().arguments.first().toInt(), opened);
}

// The translator flag of the last stored message decides which refresh request a microphone change
// sends. Each half also checks that the other role's request stays away.
void TestInterpretation::microphoneChangesGoToTheRole()
{
    TransLateAdapator* adaptor = TransLateAdapator::getInstance();
    Message listener = offered();
    listener.originalEnable = false;
    QVERIFY(_stored(listener));
    adaptor->micStatusChanged(true);
    QCOMPARE(m_sdk.requests(kRefreshListenerSlot).last().arguments, (QVariantList{true, true}));
    QVERIFY(m_sdk.requests(kRefreshInterpreterSlot).isEmpty());
    // Without this, the listener's request from the first half would fail the last check.
    m_sdk.clearRequests();
    Message interpreter = offered();
    interpreter.translator = true;
    QVERIFY(_stored(interpreter));
    adaptor->micStatusChanged(false);
    QCOMPARE(m_sdk.requests(kRefreshInterpreterSlot).last().arguments, (QVariantList{false}));
    QVERIFY(m_sdk.requests(kRefreshListenerSlot).isEmpty());
}

// The lookup ignores case and gives an empty name for a language outside its table. The icon names
// must match the resource names letter for letter, janpan1 included.
void TestInterpretation::flagIcons_data()
{
    QTest::addColumn<QString>("englishName");
    QTest::addColumn<QString>("icon");
    QTest::newRow("chinese") << "Chinese"
                             << "china1";
    QTest::newRow("capitals") << "ENGLISH"
                              << "us1";
    QTest::newRow("japanese") << "japanese"
                              << "janpan1";
    QTest::newRow("spanish") << "Spanish"
                             << "spanish3";
    QTest::newRow("outside the table") << "Swahili" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestInterpretation::flagIcons()
{
    QFETCH(QString, englishName);
    QFETCH(QString, icon);
    Translate::Language language;
    // Only the English name is filled in, which shows that the id and the Chinese name play no
    // part in the lookup.
    language.englishName = englishName.toStdString();
    QCOMPARE(TransLateAdapator::getImageName(language), icon);
}

// Compares the two resets. reset() puts the level back to half but keeps the message valid and the
// host's lock on, while resetAdaptor() also lifts the lock and marks the message as invalid.
void TestInterpretation::resets()
{
    TransLateAdapator* adaptor = TransLateAdapator::getInstance();
    Message interpreter = offered();
    interpreter.translator = true;
    interpreter.pairFirst = 1;
    interpreter.pairSecond = 3;
    QVERIFY(_stored(interpreter));
    adaptor->onMeetingTranslateChanged(true, true);
    adaptor->setAudioCompressLimit(0.8f);
    QCOMPARE(m_sdk.requests(kCompressLimitSlot).last().arguments.at(0).toInt(), 0);
    adaptor->reset();
    QVERIFY(adaptor->getDisableConfigOriginalChannel());
    QCOMPARE(adaptor->getlimit(), 0.5f);
    // The argument tells the two apart for the SDK: false from reset(), true from resetAdaptor()
    // below.
    QCOMPARE(m_sdk.requests(kResetChannelSlot).last().arguments, (QVariantList{false}));
    QVERIFY(adaptor->getTranslation().valid);
    adaptor->resetAdaptor();
    QVERIFY(!adaptor->getDisableConfigOriginalChannel());
    QCOMPARE(m_sdk.requests(kResetChannelSlot).last().arguments, (QVariantList{true}));
    const Translate::TranlationSource kept = adaptor->getTranslation();
    QVERIFY(!kept.valid);
    QVERIFY(!kept.isTranslator);
    // The offered languages and the pair survive even the full reset. A test that needs an empty
    // list has to send an empty message, as init() does not clear it.
    QCOMPARE(kept.languages.size(), size_t(3));
    QCOMPARE(kept.translateLanguageId, 3);
}

// With -1 as the last language the closing row is chosen, and the two rows for the original sound
// are locked with On checked.
void TestInterpretation::listenerDialogWithoutChannel()
{
    QVERIFY(_stored(offered()));
    TranslationDialog dialog(nullptr);
    dialog.show();
    QVERIFY(dialog.closeChannelRow()->isChecked());
    QVERIFY(dialog.originalOffRow()->isDisabled());
    QVERIFY(dialog.originalOnRow()->isDisabled());
    QVERIFY(dialog.originalOnRow()->isChecked());
    QVERIFY(!dialog.slider()->isVisible());
    QCOMPARE(dialog.languageRows().size(), size_t(3));
    QCOMPARE(dialog.languageRows()[0]->text(), QStringLiteral("中文"));
    for (TranslateItemView* row : dialog.languageRows())
        QVERIFY(!row->isChecked());

    // A channel opened meanwhile: its row is chosen; the original rows keep
    // their state until a language row is chosen in the dialog.
    const int opened = dialog.languageRows()[1]->languageId();
    m_sdk.setIntResult(kLastLanguageSlot, opened);
    dialog.refreshTranslationDialog();
    QVERIFY(!dialog.closeChannelRow()->isChecked());
    QVERIFY(dialog.languageRows()[1]->isChecked());
    QVERIFY(dialog.originalOnRow()->isDisabled());
    QVERIFY(dialog.originalOffRow()->isDisabled());
    QVERIFY(dialog.slider()->isVisible());
}

void TestInterpretation::listenerDialogWithoutSdk()
{
    // 0 is neither -1 nor one of the offered ids 1, 3 and 7, so the closing row is not chosen and
    // the original rows stay usable.
    m_sdk.setIntResult(kLastLanguageSlot, 0);
    QVERIFY(_stored(offered()));
    TranslationDialog dialog(nullptr);
    dialog.show();
    QVERIFY(!dialog.closeChannelRow()->isChecked());
    QVERIFY(!dialog.originalOnRow()->isDisabled());
    QVERIFY(!dialog.originalOffRow()->isDisabled());
    QVERIFY(dialog.originalOnRow()->isChecked());
    QVERIFY(!dialog.slider()->isVisible());
}

// Follows a listener from choosing a language to confirming it. Choosing unlocks the original rows
// and shows the level slider, and turning the original off hides the slider again.
void TestInterpretation::listenerChoosesAndConfirms()
{
    QVERIFY(_stored(offered()));
    TranslationDialog dialog(nullptr);
    QSignalSpy closed(&dialog, &TranslationDialog::sigTranslateDialogClose);
    dialog.show();
    TranslateItemView* japanese = dialog.languageRows()[1];
    // The offer spells the name JAPANESE, so this also checks that the row's area is found
    // whatever the case.
    QCOMPARE(japanese->getArea(), TranslateItemView::Japanese);
    QVERIFY(japanese->flagPath().endsWith(QLatin1String("janpan1")));
    QTest::mouseClick(japanese, Qt::LeftButton);
    QVERIFY(japanese->isChecked());
    QVERIFY(!dialog.closeChannelRow()->isChecked());
    QVERIFY(!dialog.originalOnRow()->isDisabled());
    QVERIFY(!dialog.originalOffRow()->isDisabled());
    QVERIFY(dialog.slider()->isVisible());
    // A checked row says nothing again.
    QSignalSpy rowSignal(japanese, &TranslateItemView::checkStateChanged);
    QTest::mouseClick(japanese, Qt::LeftButton);
    QCOMPARE(rowSignal.count(), 0);
    QTest::mouseClick(dialog.originalOffRow(), Qt::LeftButton);
    QVERIFY(!dialog.slider()->isVisible());
    // Leaves only what the confirming click sends, so that exactly three requests can be expected.
    m_sdk.clearRequests();
    QTest::mouseClick(dialog.sureButton(), Qt::LeftButton);
    const QList<FakeKorvSdk::Request> all = channelRequests(m_sdk);
    QCOMPARE(all.size(), 3);
    // The level goes back to half before the choice is sent; then the channel opens.
    QCOMPARE(all.at(0).slot, kCompressLimitSlot);
    QCOMPARE(all.at(0).arguments.at(1).toDouble(), 0.5);
    QCOMPARE(all.at(1).slot, kLanguageConfigSlot);
    QVERIFY(json(all.at(1)).contains("\"languageId\":3"));
    QVERIFY(json(all.at(1)).contains("\"originalEnable\":false"));
    QCOMPARE(all.at(2).slot, kOpenChannelSlot);
    QCOMPARE(all.at(2).arguments, (QVariantList{3, QByteArray(""), false, true}));
    QCOMPARE(closed.count(), 1);
}

// A language without a flag must still behave as a normal choice and not fall back to the closing
// row.
void TestInterpretation::unknownLanguageIsALanguageRow()
{
    QVERIFY(_stored(offered()));
    TranslationDialog dialog(nullptr);
    dialog.show();
    TranslateItemView* swahili = dialog.languageRows()[2];
    QCOMPARE(swahili->getArea(), TranslateItemView::OtherLanguage);
    QVERIFY(swahili->flagPath().isEmpty());
    QTest::mouseClick(swahili, Qt::LeftButton);
    // The selection is the id 7, not the row position 2.
    QCOMPARE(dialog.selectedLanguage(), 7);
    QVERIFY(!dialog.closeChannelRow()->isChecked());
    QVERIFY(swahili->isChecked());
    // Rows are told apart by id, not by flag.
    QVERIFY(!dialog.languageRows()[0]->isChecked());
    QVERIFY(!dialog.languageRows()[1]->isChecked());
}

void TestInterpretation::hostLockKeepsOriginalOn()
{
    QVERIFY(_stored(offered()));
    // The second argument is the host's lock. It is set before the dialog is built, so the notice
    // has to show from the start.
    TransLateAdapator::getInstance()->onMeetingTranslateChanged(true, true);
    TranslationDialog dialog(nullptr);
    dialog.show();
    QVERIFY(dialog.forbidLabel()->isVisible());
    for (TranslateItemView* row : dialog.languageRows()) {
        // Choosing a language normally unlocks the original rows. Under the host's lock the Off
        // row has to stay disabled after each choice.
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(dialog.originalOffRow()->isDisabled());
    }
    // The host lifts it while the dialog is open.
    TransLateAdapator::getInstance()->onMeetingTranslateChanged(true, false);
    // A language is still chosen from the loop above, so lifting the lock frees the Off row at
    // once, without another click.
    QVERIFY(!dialog.forbidLabel()->isVisible());
    QVERIFY(!dialog.originalOffRow()->isDisabled());
}

// The labels are listed with the original language first. Only zh_CN shows the Chinese names;
// zh_TW gets the English ones.
void TestInterpretation::interpreterDialogShowsThePair_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("english") << "en_US" << QStringList{"English", "Chinese"};
    QTest::newRow("traditional chinese shows english") << "zh_TW" << QStringList{"English", "Chinese"};
    QTest::newRow("simplified chinese") << "zh_CN" << QStringList{"英语", "中文"};
}

void TestInterpretation::interpreterDialogShowsThePair()
{
    QFETCH(QString, language);
    QFETCH(QStringList, labels);
    // The language is switched before the dialog is built. cleanup() switches it back.
    ZkApplicationObserver::instance()->setUpNewTranslator(language, true);
    Translate::TranlationSource state;
    // Chinese stands first in the list but is the second of the pair, so the labels come out right
    // only if they are looked up by id.
    state.languages = {{5, "中文", "Chinese"}, {3, "英语", "English"}};
    state.originalLanguageId = 3;
    state.translateLanguageId = 5;
    TranslatorDialog dialog(nullptr);
    QSignalSpy sure(&dialog, &TranslatorDialog::sigSureTranslate);
    dialog.setData(state);
    QCOMPARE((QStringList{dialog.originalText(), dialog.translateText()}), labels);
    QVERIFY(dialog.originalFlag().endsWith(QLatin1String("/us1")));
    QVERIFY(dialog.translateFlag().endsWith(QLatin1String("/china1")));
    // click() works on a button whose dialog was never shown, as is the case here.
    static_cast<QPushButton*>(dialog.sureButton())->click();
    QCOMPARE(sure.count(), 1);
    QCOMPARE(sure.first().at(0).value<Translate::TranlationSource>().translateLanguageId, 5);
}

// The right side, with the second language, is current after setData(). Of the clicks right, left,
// left, right, only the second and the fourth change the side, which gives two signals: 3, then 5.
void TestInterpretation::interpreterSwitch()
{
    Translate::TranlationSource state;
    state.languages = {{3, "英语", "English"}, {5, "中文", "Chinese"}};
    state.originalLanguageId = 3;
    state.translateLanguageId = 5;
    TranslatePassView view(nullptr);
    view.setData(state);
    view.show();
    // The positions below depend on the finished layout, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy changed(&view, &TranslatePassView::sigToLanguageIdChanged);
    // A frame's geometry is relative to its parent. Adding the parent's position gives a point in
    // the view, which receives the clicks itself.
    const QPoint right = view.rightFrame()->geometry().center() + view.rightFrame()->parentWidget()->pos();
    const QPoint left = view.leftFrame()->geometry().center() + view.leftFrame()->parentWidget()->pos();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, right);
    QCOMPARE(changed.count(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, left);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, left);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, right);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 5);
    QCOMPARE(view.currentLanguage(), 5);
    // The switch reaches the interpreter's channel through the state.
    connect(&view, &TranslatePassView::sigToLanguageIdChanged, TransLateAdapator::getInstance(),
            &TransLateAdapator::confirmTranslatorSetting);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(m_sdk.requests(kOpenInterpreterSlot).last().arguments, (QVariantList{3, QByteArray(""), false}));

    // A new state makes the second language current again but leaves the frames, fonts and icon as they are.
    const QString leftStyle = view.leftFrame()->styleSheet();
    view.setData(state);
    QCOMPARE(view.currentLanguage(), 5);
    const auto weight = [&view](const char* name) { return view.findChild<QLabel*>(QLatin1String(name))->font().weight(); };
    // On Qt 5's scale 75 is bold and 50 is normal. The left label was clicked last and stays bold,
    // although the language on the right is current again.
    QCOMPARE(weight("left_label"), 75);
    QCOMPARE(weight("right_label"), 50);
    QCOMPARE(view.leftFrame()->styleSheet(), leftStyle);
    const int before = changed.count();
    // The left side still looks chosen, yet the click counts as a change because setData() made 5
    // the current language.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, left);
    QCOMPARE(changed.count(), before + 1);
    QCOMPARE(changed.last().at(0).toInt(), 3);
}

// Checks that the pictures really load from the resource pack. A wrong path would otherwise leave
// only an empty label.
void TestInterpretation::picturesAreDrawn()
{
    // Gives a null image both when no label has that name and when the label has no picture, so
    // renaming a label in a dialog fails these checks too.
    const auto drawn = [](QWidget* owner, const char* name) {
        const QLabel* label = owner->findChild<QLabel*>(QLatin1String(name));
        return label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
    };
    // The listener's rows: flags, the check mark in each state, the two level pictures.
    QVERIFY(_stored(offered()));
    TranslationDialog listener(nullptr);
    listener.show();
    for (TranslateItemView* row : listener.languageRows()) {
        QVERIFY(!drawn(row, "check_view").isNull());
        // Swahili has no flag path, so an empty picture is right for that row.
        if (!row->flagPath().isEmpty())
            QVERIFY2(!drawn(row, "area_view").isNull(), qPrintable(row->flagPath()));
    }
    // The same label is captured unchecked, checked and disabled, and neighbouring states are
    // compared by their pixels. The order of these steps matters.
    const QImage unchecked = drawn(listener.languageRows()[1], "check_view");
    QTest::mouseClick(listener.languageRows()[1], Qt::LeftButton);
    const QImage checked = drawn(listener.languageRows()[1], "check_view");
    QVERIFY(!checked.isNull() && checked != unchecked);
    listener.languageRows()[1]->setDisabled(true);
    const QImage faded = drawn(listener.languageRows()[1], "check_view");
    QVERIFY(!faded.isNull() && faded != checked);
    QVERIFY(!drawn(&listener, "voice_image").isNull());
    QVERIFY(!drawn(&listener, "voice_image1").isNull());

    // The interpreter's pair with its flags and the mark between them.
    Translate::TranlationSource state;
    state.languages = {{3, "英语", "English"}, {5, "中文", "Chinese"}};
    state.originalLanguageId = 3;
    state.translateLanguageId = 5;
    TranslatorDialog interpreter(nullptr);
    interpreter.setData(state);
    QVERIFY(!drawn(&interpreter, "original_image").isNull());
    QVERIFY(!drawn(&interpreter, "translate_image").isNull());
    QVERIFY(drawn(&interpreter, "original_image") != drawn(&interpreter, "translate_image"));
    QVERIFY(!drawn(&interpreter, "switch_label").isNull());

    // The floating switch's arrow turns with the side chosen.
    TranslatePassView pass(nullptr);
    pass.setData(state);
    pass.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pass));
    QVERIFY(!drawn(&pass, "left_image").isNull());
    // After setData() the second language is current. The click on the left frame makes the first
    // one current, and the arrow picture has to change with it.
    const QImage towardsSecond = drawn(&pass, "switch_label");
    QVERIFY(!towardsSecond.isNull());
    QTest::mouseClick(&pass, Qt::LeftButton, Qt::NoModifier,
                      pass.leftFrame()->geometry().center() + pass.leftFrame()->parentWidget()->pos());
    const QImage towardsFirst = drawn(&pass, "switch_label");
    QVERIFY(!towardsFirst.isNull() && towardsFirst != towardsSecond);
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its moc output has
// to be included at the end.
ZK_TEST_MAIN(TestInterpretation)
#include "tst_interpretation.moc"
