/*
 * Checks the rules of MeetingConfState without a window: what a host's order does to the
 * microphone, how the host button looks, counts, renames, console addresses and caption colours.
 * Rules that are static functions are fed plain values, several of them from tables of rows. The
 * counts and the management record go through a MeetingConfState object instead, because its
 * getters read what applyConfInfo() or applyMgmt() stored before. QFETCH and QTEST find their
 * columns by name, so a table and its test must change together.
 */
#include "meeting/MeetingConfState.h"
#include "sdk/KorvSdkRecords.h"
#include "support/TestEnvironment.h"

#include <QUrlQuery>
#include <QtTest>

// The host's orders and the conference counts, without a window.
class TestMeetingConfState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs its partner once per row,
    // so the names in a pair must stay in step.
    void microphoneRule_data();
    void microphoneRule();
    void hostButton_data();
    void hostButton();
    void countsAndChairman();
    void renameOnlyForThisAccount_data();
    void renameOnlyForThisAccount();
    void consoleAddressForParticipant();
    void consoleAddressForHost();
    void managementAddressKeepsItsQuery();
    void captionColours_data();
    void captionColours();
};

// The columns up to onHold are the inputs of micRule(), and the rest are the expected fields of
// its MicEffect.
void TestMeetingConfState::microphoneRule_data()
{
    QTest::addColumn<bool>("disableMute");
    QTest::addColumn<QString>("muteMic");
    QTest::addColumn<bool>("micMuted");
    QTest::addColumn<bool>("onHold");
    // forceState and button are cast to int in the test, so these rows hold the numeric values and
    // have to follow if either enum is renumbered.
    QTest::addColumn<int>("forceState");
    QTest::addColumn<bool>("changesMic");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("toSdk");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("toast");

    const QString forced = QStringLiteral("主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意");
    // With disableMute set, toSdk is false in each row, whatever the order says. The plain orders
    // further down expect it to be true.
    QTest::newRow("forced mute") << true << "mute" << false << false << 1 << true << true << false << 2 << true
                                 << forced;
    QTest::newRow("forcemute is mute") << true << "forcemute" << false << false << 1 << true << true << false << 2
                                       << true << forced;
    QTest::newRow("host allows") << true << "unmute" << true << false << 3 << true << false << false << 0 << true
                                 << QStringLiteral("主持人已允许您发言");
    // Without an order the microphone's own state decides: muted gives state 1 and button 2 like
    // an order to mute, open gives 3 and 0 like an order to unmute. Neither brings a toast.
    QTest::newRow("forced, no order, muted") << true << "" << true << false << 1 << true << true << false << 2
                                             << true << QString();
    QTest::newRow("forced, no order, open") << true << "" << false << false << 3 << true << false << false << 0
                                            << true << QString();
    QTest::newRow("plain mute") << false << "mute" << false << false << 0 << true << true << true << 1 << true
                                << QStringLiteral("您已被主持人静音");
    QTest::newRow("plain forcemute") << false << "forcemute" << false << false << 0 << true << true << true << 1
                                     << true << QStringLiteral("您已被主持人静音");
    QTest::newRow("plain unmute") << false << "unmute" << true << false << 0 << true << false << true << 0 << true
                                  << QStringLiteral("您已被主持人取消静音");
    // A call on hold is still muted through the SDK and the button still becomes 1, but there is
    // no toast and remember is false.
    QTest::newRow("on hold: silent, not kept") << false << "mute" << false << true << 0 << true << true << true << 1
                                               << false << QString();
    // muted is false here although the microphone is muted, so that field says something only when
    // changesMic is true.
    QTest::newRow("no order changes nothing") << false << "" << true << false << 0 << false << false << false << 0
                                              << false << QString();
}

// The fields are compared one by one so that a failure names the field. QTEST leaves the function
// at the first mismatch, and the later fields of that row are then not compared.
void TestMeetingConfState::microphoneRule()
{
    QFETCH(bool, disableMute);
    QFETCH(QString, muteMic);
    QFETCH(bool, micMuted);
    QFETCH(bool, onHold);
    const MeetingConfState::MicEffect effect = MeetingConfState::micRule(disableMute, muteMic, micMuted, onHold);
    QTEST(int(effect.forceState), "forceState");
    QTEST(effect.changesMic, "changesMic");
    QTEST(effect.muted, "muted");
    QTEST(effect.toSdk, "toSdk");
    QTEST(int(effect.button), "button");
    QTEST(effect.remember, "remember");
    QTEST(effect.toast, "toast");
}

// In these rows the number type settles pointToPoint: APP, SOFT and DESK give true, CONFERENCE
// gives false. The conference number does not, since the DESK row has "m1" and is still point to
// point.
void TestMeetingConfState::hostButton_data()
{
    QTest::addColumn<QString>("conference");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("numberType");
    QTest::addColumn<bool>("meetingHost");
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<bool>("accountTextEmpty");
    QTest::addColumn<bool>("pointToPoint");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("host");

    QTest::newRow("call with an app") << "" << "300001" << "APP" << false << false << true << true << false << false;
    // meetingHost is true here, yet the button stays disabled and host is false, because a call
    // between two sides has no host.
    QTest::newRow("call with a soft client") << "" << "" << "SOFT" << true << false << true << true << false
                                             << false;
    QTest::newRow("call with a desktop") << "m1" << "" << "DESK" << false << false << true << true << false << false;
    QTest::newRow("participant") << "m1" << "90001" << "CONFERENCE" << false << false << true << false << true
                                 << false;
    // Differs from the row above only in accountTextEmpty, and that alone disables the button for
    // a participant.
    QTest::newRow("participant, account text") << "m1" << "90001" << "CONFERENCE" << false << false << false
                                               << false << false << false;
    // A host keeps an enabled button even with account text, unlike the participant above.
    QTest::newRow("host") << "m1" << "90001" << "CONFERENCE" << true << false << false << false << true << true;
    QTest::newRow("own room") << "m1" << "90005" << "CONFERENCE" << false << true << false << false << true << true;
    // Being in one's own room makes one host only when there is a remote number. Without it the
    // button is enabled but host stays false.
    QTest::newRow("own room, no number") << "m1" << "" << "CONFERENCE" << false << true << false << false << true
                                         << false;
}

// QFETCH declares a local variable named after its column, so the values are fetched first and
// then copied into the differently named fields of HostInputs.
void TestMeetingConfState::hostButton()
{
    MeetingConfState::HostInputs inputs;
    QFETCH(QString, conference);
    QFETCH(QString, remote);
    QFETCH(QString, numberType);
    inputs.conferenceNumber = conference;
    inputs.remoteNumber = remote;
    inputs.numberType = numberType;
    QFETCH(bool, meetingHost);
    QFETCH(bool, myRoom);
    QFETCH(bool, accountTextEmpty);
    inputs.meetingHost = meetingHost;
    inputs.myMeetingRoom = myRoom;
    inputs.accountTextEmpty = accountTextEmpty;
    const MeetingConfState::HostButton button = MeetingConfState::hostButton(inputs);
    QTEST(button.pointToPoint, "pointToPoint");
    QTEST(button.enabled, "enabled");
    QTEST(button.host, "host");
}

// One state object takes two records in turn, and the second has to overturn the answers of the
// first, so neither the chairman nor the content list may stick from an earlier record.
void TestMeetingConfState::countsAndChairman()
{
    MeetingConfState state;
    KorvSDK::ZkConfInfo info;
    info.chairman = KorvSDK::ZkString("200001@mivolane.test");
    // A total of 0 endpoints is read back as 1, while the 7 of the second record comes back
    // unchanged.
    info.totalEndpoints = 0;
    // With true as the last argument of applyConfInfo(), displayedCount() must be 5 and not the 4
    // given here.
    info.peopleShown = 4;
    info.totalPeople = 5;
    info.participantsOnHold = 2;
    state.applyConfInfo(info, QStringLiteral("100001@mivolane.test"), true);
    QCOMPARE(state.endpointCount(), 1);
    QCOMPARE(state.displayedCount(), 5);
    QCOMPARE(state.peopleCount(), 5);
    QCOMPARE(state.holdCount(), 2);
    QVERIFY(state.chairmanIsOther());
    QVERIFY(!state.contentListNonEmpty());

    info.chairman = KorvSDK::ZkString("100001@mivolane.test");
    info.totalEndpoints = 7;
    // One string that was never filled in is enough for contentListNonEmpty(), so it depends on
    // the number of entries and not on their text.
    info.texts = KorvSDK::ZkArray<KorvSDK::ZkString>(1);
    state.applyConfInfo(info, QStringLiteral("100001@mivolane.test"), false);
    QCOMPARE(state.endpointCount(), 7);
    QVERIFY(!state.chairmanIsOther());
    QVERIFY(state.contentListNonEmpty());
}

// An empty expected value means that no rename applies, which is also the result for text that
// cannot be parsed.
void TestMeetingConfState::renameOnlyForThisAccount_data()
{
    QTest::addColumn<QString>("commonJson");
    QTest::addColumn<QString>("expected");
    const QString self = QStringLiteral("100001@mivolane.test");
    // A name travels as the Base64 form of its UTF-8 bytes. The <b> in it must come back as it is,
    // because renamedTo() does not strip or escape markup.
    const QString name = QString::fromLatin1(QStringLiteral("小明 <b>").toUtf8().toBase64());
    // Builds JSON inside JSON: the inner object is a string value of the outer one, as in
    // {"rename":"{\"uri\":\"a\",\"tmpName\":\"b\"}"}. Escaping the quotes is enough because
    // neither the addresses used here nor Base64 text contains a backslash.
    auto order = [](const QString& uri, const QString& tmpName) {
        const QString inner = QStringLiteral("{\"uri\":\"%1\",\"tmpName\":\"%2\"}").arg(uri, tmpName);
        QString escaped = inner;
        escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QStringLiteral("{\"rename\":\"%1\"}").arg(escaped);
    };
    QTest::newRow("this account") << order(self, name) << QStringLiteral("小明 <b>");
    QTest::newRow("another participant") << order(QStringLiteral("200001@mivolane.test"), name) << QString();
    QTest::newRow("no name") << order(self, QString()) << QString();
    QTest::newRow("not JSON") << QStringLiteral("rename") << QString();
    QTest::newRow("no rename") << QStringLiteral("{\"other\":1}") << QString();
    // The length 7 is given (3 + 1 + 3) because a plain literal would be read only up to the zero
    // byte. The decoded name must end there, leaving "Ann".
    QTest::newRow("cut at zero") << order(self, QString::fromLatin1(QByteArray("Ann\0Bob", 7).toBase64()))
                                 << QStringLiteral("Ann");
}

// The address passed here has to equal self in the table, or the rows meant for this account would
// count as another participant's.
void TestMeetingConfState::renameOnlyForThisAccount()
{
    QFETCH(QString, commonJson);
    QTEST(MeetingConfState::renamedTo(commonJson, QStringLiteral("100001@mivolane.test")), "expected");
}

// Covers the address that is put together from the console page and the call's numbers. hosting is
// not set, unlike in the host's test below.
void TestMeetingConfState::consoleAddressForParticipant()
{
    MeetingConfState::ConsoleInputs inputs;
    inputs.consolePage = QStringLiteral("https://console.mivolane.test/page?from=client");
    inputs.userId = 4242;
    inputs.version = QStringLiteral("1.2.3");
    // Without percent-encoding, "&" would split this key into two items, and "#" would cut off the
    // rest of the query as a fragment.
    inputs.securityKey = QStringLiteral("k&y=1#x");
    inputs.random = 5000;
    inputs.language = QStringLiteral("zh_CN");
    inputs.remoteNumber = QStringLiteral("90001");
    inputs.conferenceNumber = QStringLiteral("meeting 1");
    const QUrl address = MeetingConfState::consoleAddress(inputs);
    QVERIFY(address.toString().startsWith(QLatin1String("https://console.mivolane.test/page?")));
    const QUrlQuery query(address);
    // The user id is an item without a name or "=", so it is found as a key and not as a value.
    QVERIFY(query.hasQueryItem(QStringLiteral("4242")));
    QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("client"));
    QCOMPARE(query.queryItemValue(QStringLiteral("platform")), QStringLiteral("pc"));
    // A key with separators in it stays one value.
    QCOMPARE(query.queryItemValue(QStringLiteral("securityKey"), QUrl::FullyDecoded), QStringLiteral("k&y=1#x"));
    QCOMPARE(query.queryItemValue(QStringLiteral("locale")), QStringLiteral("zh-CN"));
    // The names cross over: remoteNumber is sent as conferenceNo, and conferenceNumber as
    // meetingId.
    QCOMPARE(query.queryItemValue(QStringLiteral("conferenceNo")), QStringLiteral("90001"));
    QCOMPARE(query.queryItemValue(QStringLiteral("meetingId"), QUrl::FullyDecoded), QStringLiteral("meeting 1"));
    // hasQueryItem() is true even for an item with an empty value, so these two must be missing
    // altogether.
    QVERIFY(!query.hasQueryItem(QStringLiteral("scheduledMeetingId")));
    QVERIFY(!query.hasQueryItem(QStringLiteral("mpvc")));
    // A page without a query of its own: the address, "?", the user id, then the items in order.
    inputs.consolePage = QStringLiteral("https://console.mivolane.test/page");
    // A key without separators lets the whole address be compared as text. toString() shows the
    // encoded space of "meeting 1" as a plain space.
    inputs.securityKey = QStringLiteral("key");
    QCOMPARE(MeetingConfState::consoleAddress(inputs).toString(),
             QStringLiteral("https://console.mivolane.test/page?4242&version=1.2.3&platform=pc&securityKey=key"
                            "&random=5000&locale=zh-CN&conferenceNo=90001&meetingId=meeting 1"));

    // address was built before the inputs changed, so it still holds the key with separators. The
    // key must not show in its raw or its encoded form, while harmless items stay readable.
    const QString logged = MeetingConfState::masked(address);
    QVERIFY(!logged.contains(QLatin1String("k&y")) && !logged.contains(QLatin1String("k%26y")));
    QVERIFY(logged.contains(QLatin1String("platform=pc")));
}

// A host's address comes from received and not from consolePage: with only the page set, the
// result is empty.
void TestMeetingConfState::consoleAddressForHost()
{
    MeetingConfState::ConsoleInputs inputs;
    inputs.hosting = true;
    inputs.language = QStringLiteral("en_US");
    inputs.consolePage = QStringLiteral("https://console.mivolane.test/page");
    QVERIFY(MeetingConfState::consoleAddress(inputs).isEmpty());
    inputs.received = QStringLiteral("https://console.mivolane.test/m/1?locale=zh_CN&securityKey=abc");
    const QUrlQuery query(MeetingConfState::consoleAddress(inputs));
    // Asking for all values shows that zh_CN was replaced. An added second locale would give a
    // list of two.
    QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")), QStringList{QStringLiteral("en-US")});
    QCOMPARE(query.queryItemValue(QStringLiteral("securityKey")), QStringLiteral("abc"));
    // The language is replaced where it stands.
    QCOMPARE(query.queryItems().first().first, QStringLiteral("locale"));
}

// applyMgmt() stores the received address with the scheduled meeting's id added, and the items
// already in it must survive.
void TestMeetingConfState::managementAddressKeepsItsQuery()
{
    MeetingConfState state;
    KorvSDK::ZkConfMgmtInfo info;
    info.chairmanUri = KorvSDK::ZkString("200001@mivolane.test");
    info.managementUrl = KorvSDK::ZkString("https://console.mivolane.test/m/1?securityKey=abc");
    info.micMuteState = KorvSDK::ZkString("mute");
    info.recordingDisabled = true;
    // The space and the "&" in the id check that it is encoded before it joins the query.
    state.applyMgmt(info, QStringLiteral("100001@mivolane.test"), QStringLiteral("s 1&2"));
    const QUrlQuery query(state.consoleUrl());
    QCOMPARE(query.queryItemValue(QStringLiteral("scheduledMeetingId"), QUrl::FullyDecoded),
             QStringLiteral("s 1&2"));
    QCOMPARE(query.queryItemValue(QStringLiteral("securityKey")), QStringLiteral("abc"));
    // applyMgmt() compares chairmanUri with the account given to it, so the same getter answers
    // for this record as for a ZkConfInfo.
    QVERIFY(state.chairmanIsOther());
    QVERIFY(state.recordDisabled());
    QCOMPARE(state.muteMic(), QStringLiteral("mute"));
    // The stored address keeps the key because the console needs it, so it has to pass through
    // masked() before it is logged.
    QVERIFY(!MeetingConfState::masked(state.consoleUrl()).contains(QLatin1String("abc")));
}

// transparency is a percentage that becomes the alpha value, so 100 is opaque and 0 is clear. 50
// gives 50 * 255 / 100 = 127.5, cut to 127. An unreadable colour turns black but keeps the alpha
// from its percentage.
void TestMeetingConfState::captionColours_data()
{
    QTest::addColumn<QString>("transparency");
    QTest::addColumn<QString>("background");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QRgb>("rgb");
    QTest::newRow("half: truncated") << "50" << "#112233" << 127 << qRgb(0x11, 0x22, 0x33);
    QTest::newRow("opaque") << "100" << "#A0B0C0" << 255 << qRgb(0xA0, 0xB0, 0xC0);
    QTest::newRow("clear") << "0" << "#FFFFFF" << 0 << qRgb(0xFF, 0xFF, 0xFF);
    QTest::newRow("unreadable colour") << "50" << "#zz" << 127 << qRgb(0, 0, 0);
}

// The record has numbered texts only, so this test pins down their meaning: text2 is the content,
// text5 the transparency, text6 the background and text7 the text colour. "top" and "small" both
// come out as 0.
void TestMeetingConfState::captionColours()
{
    QFETCH(QString, transparency);
    QFETCH(QString, background);
    KorvSDK::ZkConfCaption record;
    record.text2 = KorvSDK::ZkString("<i>Welcome</i>");
    record.text3 = KorvSDK::ZkString("top");
    record.text4 = KorvSDK::ZkString("small");
    record.text5 = KorvSDK::ZkString(transparency.toLatin1().constData());
    record.text6 = KorvSDK::ZkString(background.toLatin1().constData());
    record.text7 = KorvSDK::ZkString("#FF0000");
    const MeetingConfState::Caption caption = MeetingConfState::caption(record);
    QVERIFY(caption.shown);
    QTEST(caption.background.alpha(), "alpha");
    // The values from qRgb() carry an alpha of 0xFF, so the same is forced here and only the
    // colour is compared. Alpha has its own check above.
    QTEST(caption.background.rgb() | 0xFF000000u, "rgb");
    QCOMPARE(caption.text, QColor(Qt::red));
    QCOMPARE(caption.location, 0);
    QCOMPARE(caption.size, 0);
    QCOMPARE(caption.content, QStringLiteral("<i>Welcome</i>"));

    // The rest of the record stays filled in, so "cancel" alone hides the caption.
    record.text1 = KorvSDK::ZkString("cancel");
    QVERIFY(!MeetingConfState::caption(record).shown);
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output must be included after it,
// under this file's own name.
ZK_TEST_MAIN(TestMeetingConfState)
#include "tst_meetingconfstate.moc"
