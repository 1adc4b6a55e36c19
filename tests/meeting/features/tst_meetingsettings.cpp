/*
 * Exercises the MeetingSettings menu against a fake SDK: which entries show, how the chat badge
 * looks, which signals the clicks raise and what a raised hand sends. The fake is installed once
 * in the process-wide KorvSdkAdaptor and signs an account in; the raise-hand test later depends on
 * that account's URI and display name. Login state therefore lasts for the whole run, while the
 * requests recorded by the fake are cleared before each test function. Each test function builds
 * its own parentless menu, so no button text, mode or visibility carries over from one to the
 * next.
 */
#include "meeting/features/MeetingSettings.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Picks the raise-hand calls out of everything the fake has recorded; it has to equal the number
// under which the fake files that call.
constexpr int kApplySpeakingSlot = 120;
// Reported by the login callback and expected back as the first field of each raise-hand request.
const char* const kOwnUri = "100001@mivolane.test";
} // namespace

namespace {
// The unread badge sits on the chat entry.
QLabel* badgeOf(const MeetingSettings& menu)
{
    // Needs a button named bt_chat with a QLabel somewhere below it. A second label inside that
    // button would make the lookup ambiguous, because findChild returns a single match.
    return menu.findChild<QToolButton*>(QStringLiteral("bt_chat"))->findChild<QLabel*>();
}
} // namespace

// The more menu: its entries, the chat badge and the raise-hand requests.
class TestMeetingSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void threeEntriesNinetyPixels();
    void badge_data();
    void badge();
    void onlyInterpretationShowsOrHides();
    void entriesCloseTheMenuAndAsk();
    void raiseHandSendsThenWithdraws();
    void remoteCameraEntryToggles();
    void virtualBackgroundReturnsAtShow();

private:
    FakeKorvSdk m_sdk;
};

void TestMeetingSettings::initTestCase()
{
    // The fake goes in before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.callUri = ZkString(kOwnUri);
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkError(0), account);
        },
        FakeKorvSdk::Thread::Calling);
    // Polls while running the event loop, so the adaptor may apply the login after the callback
    // has returned. Going on earlier would let tests run without an own URI.
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getCallUri(), QString::fromLatin1(kOwnUri));
    // Set by hand because the callback above fills in only the URI. The raise-hand test expects
    // this name when the menu has none of its own.
    KorvSdkAdaptor::getInstance()->signedInAccount().displayName = QStringLiteral("安娜");
}

void TestMeetingSettings::init()
{
    // The fake outlives the test functions, so without this the raise-hand test could count
    // requests left by an earlier one.
    m_sdk.clearRequests();
}

void TestMeetingSettings::threeEntriesNinetyPixels()
{
    MeetingSettings menu(nullptr);
    QStringList shown;
    // The menu is never shown here, so isVisible() would be false for every entry. isHidden()
    // tells which ones were hidden explicitly.
    for (QToolButton* entry : menu.findChildren<QToolButton*>())
        if (!entry->isHidden())
            shown << entry->text();
    QCOMPARE(shown, (QStringList{QStringLiteral("虚拟背景"), QStringLiteral("设置"), QStringLiteral("聊天")}));
    // The height is read only after this call. With three entries showing it comes to 90 pixels,
    // 30 for each.
    menu.setMeetingSettingHeight();
    QCOMPARE(menu.height(), 90);
    QCOMPARE(menu.width(), 108);
    QVERIFY(badgeOf(menu)->isHidden());
    QCOMPARE(badgeOf(menu)->geometry(), QRect(74, 6, 16, 16));
}

void TestMeetingSettings::badge_data()
{
    // The rows stand on both sides of each change: from 9 to 10 the badge widens from 16 to 26,
    // and from 99 to 100 the digits give way to three middle dots while the width stays 26.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0 << QStringLiteral("0") << 16;
    QTest::newRow("9") << 9 << QStringLiteral("9") << 16;
    QTest::newRow("10") << 10 << QStringLiteral("10") << 26;
    QTest::newRow("99") << 99 << QStringLiteral("99") << 26;
    QTest::newRow("100") << 100 << QStringLiteral("\u00B7\u00B7\u00B7") << 26;
}

void TestMeetingSettings::badge()
{
    QFETCH(int, count);
    MeetingSettings menu(nullptr);
    menu.refreshIMTag(count);
    QTEST(badgeOf(menu)->text(), "text");
    QTEST(badgeOf(menu)->width(), "width");
    QCOMPARE(badgeOf(menu)->height(), 16);
    // Counting shows nothing by itself.
    QVERIFY(badgeOf(menu)->isHidden());
    // Showing the badge is a step apart from counting, so a caller has to do both.
    menu.setIMTagVisible(true);
    QVERIFY(!badgeOf(menu)->isHidden());
}

void TestMeetingSettings::onlyInterpretationShowsOrHides()
{
    MeetingSettings menu(nullptr);
    // Walks the enum by value from Setting to AiVideo, so a type inserted between them is covered
    // too. Whatever state a button starts in, hidden or not, must survive both calls.
    for (int type = MeetingSettings::Setting; type <= MeetingSettings::AiVideo; ++type) {
        const auto kind = MeetingSettings::buttontype(type);
        const bool hidden = menu.button(kind)->isHidden();
        menu.setShowButton(kind);
        QCOMPARE(menu.button(kind)->isHidden(), hidden);
        menu.setHiddenButton(kind);
        QCOMPARE(menu.button(kind)->isHidden(), hidden);
    }
    // For Chat, closing means disabled rather than hidden; the same call hides AiVideo, as the
    // last test shows.
    menu.closeSettingButton(MeetingSettings::Chat);
    QVERIFY(!menu.button(MeetingSettings::Chat)->isEnabled());
    menu.openSettingButton(MeetingSettings::Chat);
    QVERIFY(menu.button(MeetingSettings::Chat)->isEnabled());
}

void TestMeetingSettings::entriesCloseTheMenuAndAsk()
{
    MeetingSettings menu(nullptr);
    const struct
    {
        MeetingSettings::buttontype type;
        void (MeetingSettings::*signal)();
    } entries[] = {
        {MeetingSettings::Setting, &MeetingSettings::pushAudioSet},
        {MeetingSettings::Chat, &MeetingSettings::pushChat},
        {MeetingSettings::AiVideo, &MeetingSettings::popAiVideoWidget},
    };
    for (const auto& entry : entries) {
        // Needed in every round, because the click of the round before has closed the menu.
        menu.show();
        QSignalSpy asked(&menu, entry.signal);
        menu.button(entry.type)->click();
        QCOMPARE(asked.count(), 1);
        QVERIFY(!menu.isVisible());
    }
}

void TestMeetingSettings::raiseHandSendsThenWithdraws()
{
    MeetingSettings menu(nullptr);
    QSignalSpy sent(&menu, &MeetingSettings::sigSendApplySpeakingRequest);
    // Cut to whole seconds like the time in the request. With a clock at 5750 ms the request
    // carries 5000, which would fall below an uncut lower bound of 5750.
    const qint64 before = QDateTime::currentSecsSinceEpoch() * 1000;
    menu.ApplySpeakDetails();
    // The entry now offers to withdraw, and returnApplySpeakState() is false while the hand is up;
    // it turns true again after the withdrawal.
    QCOMPARE(menu.button(MeetingSettings::ApplySpeak)->text(), QStringLiteral("取消申请发言"));
    QVERIFY(!menu.returnApplySpeakState());
    // Changed between the two calls, so the second request shows that the menu's own name goes
    // before the account's.
    menu.updateName(QStringLiteral("Ann Lee"));
    menu.ApplySpeakDetails();
    QCOMPARE(menu.button(MeetingSettings::ApplySpeak)->text(), QStringLiteral("申请发言"));
    QVERIFY(menu.returnApplySpeakState());

    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(0).at(0).toBool(), true);
    QCOMPARE(sent.at(1).at(0).toBool(), false);
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kApplySpeakingSlot);
    QCOMPARE(requests.size(), 2);
    // The recorded argument is itself a list: own URI, raised or withdrawn, name in Base64, time.
    // "Ann Lee", for instance, travels as QW5uIExlZQ==.
    const QVariantList first = requests.at(0).arguments.at(0).toList();
    const QVariantList second = requests.at(1).arguments.at(0).toList();
    QCOMPARE(first.at(0).toByteArray(), QByteArray(kOwnUri));
    QCOMPARE(first.at(1).toBool(), true);
    // Without a name of its own the menu sends the account's.
    QCOMPARE(first.at(2).toByteArray(), QStringLiteral("安娜").toUtf8().toBase64());
    QCOMPARE(second.at(1).toBool(), false);
    QCOMPARE(second.at(2).toByteArray(), QByteArray("Ann Lee").toBase64());
    // Whole seconds, in milliseconds.
    const qulonglong time = first.at(3).toULongLong();
    QCOMPARE(time % 1000, 0ULL);
    QVERIFY(qint64(time) >= before && qint64(time) <= QDateTime::currentMSecsSinceEpoch());
}

void TestMeetingSettings::remoteCameraEntryToggles()
{
    MeetingSettings menu(nullptr);
    QToolButton* entry = menu.button(MeetingSettings::RemoteCamera);
    QSignalSpy pushed(&menu, &MeetingSettings::pushRemoteCamera);
    entry->click();
    QCOMPARE(entry->text(), QStringLiteral("退出遥控模式"));
    // Disabling resets the text but keeps the mode: the next click leaves it.
    menu.closeSettingButton(MeetingSettings::RemoteCamera);
    QCOMPARE(entry->text(), QStringLiteral("遥控摄像头"));
    // A disabled button ignores click(), so the entry is enabled directly to reach the mode that
    // was kept.
    entry->setEnabled(true);
    entry->click();
    QCOMPARE(entry->text(), QStringLiteral("遥控摄像头"));
    entry->click();
    QCOMPARE(entry->text(), QStringLiteral("退出遥控模式"));
    // Leaving the mode from outside: the next click enters it again.
    menu.changeCameraTitle();
    QCOMPARE(entry->text(), QStringLiteral("遥控摄像头"));
    entry->click();
    QCOMPARE(entry->text(), QStringLiteral("退出遥控模式"));
    // One signal per click, whether it enters or leaves the mode. Neither closeSettingButton() nor
    // changeCameraTitle() adds one.
    QCOMPARE(pushed.count(), 4);
}

void TestMeetingSettings::virtualBackgroundReturnsAtShow()
{
    MeetingSettings menu(nullptr);
    // Hidden by this call, the entry comes back through show() alone, without openSettingButton().
    menu.closeSettingButton(MeetingSettings::AiVideo);
    QVERIFY(menu.button(MeetingSettings::AiVideo)->isHidden());
    menu.show();
    QVERIFY(!menu.button(MeetingSettings::AiVideo)->isHidden());
    // Showing the menu brings back the virtual background entry but does not unhide Face.
    QVERIFY(menu.button(MeetingSettings::Face)->isHidden());
}

ZK_TEST_MAIN(TestMeetingSettings)
#include "tst_meetingsettings.moc"
