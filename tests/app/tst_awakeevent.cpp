/*
 * Checks how launch texts turn into wake-up events and how secrets in such texts are masked. The
 * first data table goes through ZkSchemeHandler::dealWithUrl(), which refuses a text or picks the
 * kind of event. The later tests mostly construct ZkAwakeEvent directly with a fixed kind, so
 * reading the items is checked apart from choosing the kind. Join events take their items from the
 * query, while local events also apply the Base64 JSON object in "param", which overrides the
 * query. The remaining tests cover copying, the names reachable through the meta-object, and
 * ZkLaunchTextMask on its own.
 */
#include "app/ZkAwakeEvent.h"
#include "app/ZkLaunchTextMask.h"
#include "app/ZkSchemeHandler.h"
#include "support/TestEnvironment.h"

#include <QMetaProperty>
#include <QScopedPointer>
#include <QUrl>
#include <QtTest>

namespace {

// Both prefixes end in "?", so a test appends its first item directly and joins further ones with
// "&".
const QString JoinUrl = QStringLiteral("kestro-private-mivo://joinmeeting?");
const QString LocalUrl = QStringLiteral("kestro-private-mivo://wxworklocal?");

// The way a page puts Base64 into a query item: "+", "/" and "=" escaped.
QString encodedParam(const QString& json)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(json.toUtf8().toBase64())));
}

// Left unescaped because the result goes inside the JSON object. encodedParam() then encodes that
// whole object, so a value such as the topic ends up in Base64 twice.
QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

// QtTest runs the private slots in declaration order and calls a test once for each row its
// "_data" partner adds. The pairing is by name alone, so renaming one without the other leaves the
// test without its rows.
class TestAwakeEvent : public QObject
{
    Q_OBJECT

private slots:
    void dealWithUrl_data();
    void dealWithUrl();
    void boolItems_data();
    void boolItems();
    void muteChoiceIsValidOnlyWhenNamed_data();
    void muteChoiceIsValidOnlyWhenNamed();
    void base64Items_data();
    void base64Items();
    void plainItems();
    void parameterObject_data();
    void parameterObject();
    void copyParsesTheLaunchTextAgain();
    void metaObjectInterface();
    void mask_data();
    void mask();
};

void TestAwakeEvent::dealWithUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Compared with awakeType() as a plain int: 1 only wakes the client, 2 is the joinmeeting
    // host, 3 the wxworklocal host. Refused rows carry 0, which is never compared because the test
    // returns first.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");

    QTest::newRow("web address") << "https://example.com/join?number=1" << false << 0 << "";
    QTest::newRow("foreign scheme") << "mailto:someone@example.com" << false << 0 << "";
    // A text with no scheme is accepted, unlike one with a foreign scheme, but it yields kind 1
    // and no number.
    QTest::newRow("plain word") << "meeting" << true << 1 << "";
    QTest::newRow("file path") << "/home/user/file.txt" << true << 1 << "";
    QTest::newRow("join") << JoinUrl + "number=123&topic=abc" << true << 2 << "123";
    QTest::newRow("join in capitals") << "KESTRO-PRIVATE-MIVO://JoinMeeting?number=5" << true << 2 << "5";
    // The leading "//" still marks joinmeeting as the host, so the scheme may be missing. In the
    // next row the scheme is there but "//" is not, so joinmeeting is read as a path, the host is
    // empty and the number is dropped.
    QTest::newRow("join without scheme") << "//joinmeeting?number=7" << true << 2 << "7";
    QTest::newRow("join without double slash has no host")
        << "kestro-private-mivo:joinmeeting?number=1" << true << 1 << "";
    QTest::newRow("local without param") << LocalUrl + "number=8" << true << 3 << "8";
    QTest::newRow("sign-on answer only wakes")
        << "kestro-private-mivo://thridauth?code=1&type=2&number=3" << true << 1 << "";
    QTest::newRow("other host carries nothing")
        << "kestro-private-mivo://other?number=1&autoAudioMute=1" << true << 1 << "";
}

void TestAwakeEvent::dealWithUrl()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, kind);
    QFETCH(QString, number);

    // The caller owns the returned event, and null means the text was refused.
    QScopedPointer<ZkAwakeEvent> event(ZkSchemeHandler::dealWithUrl(text));
    QCOMPARE(!event.isNull(), accepted);
    if (!event) {
        return;
    }
    QCOMPARE(int(event->awakeType()), kind);
    // The cast is needed because type() on ZkAwakeEvent returns the text of the "type" item and
    // hides QEvent::type().
    QCOMPARE(int(static_cast<QEvent*>(event.data())->type()), int(ZkEventTypeAwake));
    QCOMPARE(event->number(), number);
    QCOMPARE(event->valid(), !number.isEmpty());
    // Holds for the "join" row too, whose query has topic=abc: a plain topic item is not taken
    // over. The topic arrives only through the parameter object, see parameterObject_data().
    QVERIFY(event->topic().isEmpty());
    // Not even a sign-on answer brings its code and kind.
    QVERIFY(event->code().isEmpty());
    QVERIFY(event->type().isEmpty());
    // The "other host" row is the one that names autoAudioMute. Its kind is 1, so the item must
    // not count although the text contains it.
    QCOMPARE(event->autoAudioValid(), kind != 1 && text.contains("autoAudioMute"));
}

void TestAwakeEvent::boolItems_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");

    // Each key serves both as query item and as property name. Four keys with eight values give 32
    // rows; an empty value, "0" and "false" in either spelling count as false, while "yes" counts
    // as true.
    for (const QByteArray key : {"autoAudioMute", "autoVideoMute", "withMcuDetect", "quitWhenCallFinish"}) {
        QTest::addRow("%s=true", key.constData()) << key << "true" << true;
        QTest::addRow("%s=TRUE", key.constData()) << key << "TRUE" << true;
        QTest::addRow("%s=yes", key.constData()) << key << "yes" << true;
        QTest::addRow("%s=1", key.constData()) << key << "1" << true;
        QTest::addRow("%s=false", key.constData()) << key << "false" << false;
        QTest::addRow("%s=False", key.constData()) << key << "False" << false;
        QTest::addRow("%s=0", key.constData()) << key << "0" << false;
        QTest::addRow("%s=", key.constData()) << key << "" << false;
    }
}

void TestAwakeEvent::boolItems()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, value);
    QFETCH(bool, expected);

    // The other flags stay false, so a write to the wrong one would show.
    ZkAwakeEvent event(JoinUrl + QString::fromLatin1(key) + "=" + value, ZkAwakeTypeJoinMeeting);
    QCOMPARE(event.property(key.constData()).toBool(), expected);
    for (const char* other : {"autoAudioMute", "autoVideoMute", "withMcuDetect", "quitWhenCallFinish"}) {
        // QByteArray compares its content with the C string here, not the two addresses.
        if (key != other) {
            QCOMPARE(event.property(other).toBool(), false);
        }
    }
}

// Validity separates a mute choice that was sent as false from one that was not sent at all. With
// autoAudioMute=false the flag is valid and false; without the item it is false as well, but not
// valid.
void TestAwakeEvent::muteChoiceIsValidOnlyWhenNamed_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("audioValid");
    QTest::addColumn<bool>("audioMute");
    QTest::addColumn<bool>("videoValid");

    QTest::newRow("named false") << "number=1&autoAudioMute=false" << true << false << false;
    QTest::newRow("named true") << "number=1&autoAudioMute=true&autoVideoMute=0" << true << true << true;
    QTest::newRow("not named") << "number=1" << false << false << false;
    // The test looks at the text, letter case counting.
    QTest::newRow("other letter case") << "number=1&autoaudiomute=true" << false << false << false;
}

void TestAwakeEvent::muteChoiceIsValidOnlyWhenNamed()
{
    QFETCH(QString, query);
    QFETCH(bool, audioValid);
    QFETCH(bool, audioMute);
    QFETCH(bool, videoValid);

    const ZkAwakeEvent event(JoinUrl + query, ZkAwakeTypeJoinMeeting);
    QCOMPARE(event.autoAudioValid(), audioValid);
    QCOMPARE(event.autoAudioMute(), audioMute);
    QCOMPARE(event.autoVideoValid(), videoValid);
}

void TestAwakeEvent::base64Items_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // This Base64 form contains a "+", which must survive as a plus and not become a space,
    // whether it comes bare or as %2B.
    const QString password = QStringLiteral("会议密码"); // 5Lya6K6u5a+G56CB
    // Covers the other two awkward characters: "/" arrives as %2F and each padding "=" as %3D.
    const QString slashed = QStringLiteral("a>?b");      // YT4/Yg==
    for (const QByteArray key : {"pwd", "displayName", "userName", "userPassword", "param"}) {
        QTest::addRow("%s plain plus", key.constData()) << key << "5Lvo4F5c1a+I54UK" << password;
        QTest::addRow("%s escaped plus", key.constData()) << key << "5Lya6K6u5a%2BG56CB" << password;
        QTest::addRow("%s escaped plus lower case", key.constData())
            << key << "5Lya6K6u5a%2bG56CB" << password;
        QTest::addRow("%s escaped slash and padding", key.constData()) << key << "YT4%2FYg%3D%3D" << slashed;
    }
    // Dropping "!" and "*" leaves YWJj, which decodes to "abc".
    QTest::newRow("characters outside the alphabet are skipped") << QByteArray("pwd") << "YW!Jj*"
                                                                 << "abc";
    // YQBi decodes to the three bytes 'a', 0, 'b', and the text stops before the zero.
    QTest::newRow("text ends at a zero byte") << QByteArray("pwd") << "YQBi"
                                              << "a";
    QTest::newRow("empty") << QByteArray("pwd") << ""
                           << "";
}

void TestAwakeEvent::base64Items()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    // Kind 2: "param" is decoded like the others but never applied.
    const ZkAwakeEvent event(JoinUrl + "number=1&" + QString::fromLatin1(key) + "=" + value,
                             ZkAwakeTypeJoinMeeting);
    QCOMPARE(event.property(key.constData()).toString(), expected);
    // The neighbouring item must come through unharmed, so odd characters in the value do not
    // disturb the splitting of the query.
    QCOMPARE(event.number(), QStringLiteral("1"));
}

void TestAwakeEvent::plainItems()
{
    // "number" appears twice on purpose, and "unknownKey" matches no property; neither may disturb
    // the other items. There is no userToken here, so loginToken keeps its own value.
    const ZkAwakeEvent event(JoinUrl +
                                 "number=1&number=2&uid=u7&httpPort=80&httpsPort=443&accessServer=srv.example"
                                 "&loginPath=/sso&loginToken=lt&loginType=token&code=c1&type=t1&personId=p1"
                                 "&externalId=e1&externalUserId=eu1&objectName=named&unknownKey=x",
                             ZkAwakeTypeJoinMeeting);
    QCOMPARE(event.number(), QStringLiteral("1")); // first occurrence counts
    QCOMPARE(event.uid(), QStringLiteral("u7"));
    QCOMPARE(event.httpPort(), QStringLiteral("80"));
    QCOMPARE(event.httpsPort(), QStringLiteral("443"));
    QCOMPARE(event.accessServer(), QStringLiteral("srv.example"));
    QCOMPARE(event.loginPath(), QStringLiteral("/sso"));
    QCOMPARE(event.loginType(), QStringLiteral("token"));
    QCOMPARE(event.code(), QStringLiteral("c1"));
    QCOMPARE(event.type(), QStringLiteral("t1"));
    QCOMPARE(event.personId(), QStringLiteral("p1"));
    QCOMPARE(event.externalId(), QStringLiteral("e1"));
    QCOMPARE(event.externalUserId(), QStringLiteral("eu1"));
    QCOMPARE(event.objectName(), QStringLiteral("named"));
    QCOMPARE(event.loginToken(), QStringLiteral("lt"));

    // The user token stands in for the login token.
    const ZkAwakeEvent withUserToken(JoinUrl + "loginToken=lt&userToken=ut", ZkAwakeTypeJoinMeeting);
    QCOMPARE(withUserToken.loginToken(), QStringLiteral("ut"));
    QCOMPARE(withUserToken.userToken(), QStringLiteral("ut"));
}

void TestAwakeEvent::parameterObject_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("query"); // items besides "param"; "%1" marks where "param" goes
    QTest::addColumn<QByteArray>("property");
    // A QVariant column lets text and flag rows share one test.
    QTest::addColumn<QVariant>("expected");

    // Five values are Base64 inside the object, the others are plain. The object spells its keys
    // "username" and "userpwd", unlike the query items userName and userPassword. Its userToken is
    // empty, so loginToken must stay "lt" and not be replaced by an empty text.
    const QString all =
        QStringLiteral(
            R"({"pwd":"%1","uid":"u","topic":"%2","number":"42","httpPort":"80","httpsPort":"443",)"
            R"("displayName":"%3","accessServer":"srv","withMcuDetect":true,"quitWhenCallFinish":true,)"
            R"("autoAudioMute":true,"autoVideoMute":"true","loginPath":"/p","loginToken":"lt",)"
            R"("userToken":"","loginType":"lty","username":"%4","userpwd":"%5",)"
            R"("externalId":"x1","externalUserId":"xu1"})")
            .arg(base64("secret"), base64("周会"), base64("张三"), base64("zhang"), base64("pw+/"));
    // The query then consists of "param" alone.
    const QString tail = QStringLiteral("%1");
    QTest::newRow("pwd") << all << tail << QByteArray("pwd") << QVariant("secret");
    QTest::newRow("uid") << all << tail << QByteArray("uid") << QVariant("u");
    QTest::newRow("topic is Base64 in the object") << all << tail << QByteArray("topic") << QVariant("周会");
    QTest::newRow("number") << all << tail << QByteArray("number") << QVariant("42");
    QTest::newRow("displayName") << all << tail << QByteArray("displayName") << QVariant("张三");
    QTest::newRow("withMcuDetect") << all << tail << QByteArray("withMcuDetect") << QVariant(true);
    QTest::newRow("quitWhenCallFinish") << all << tail << QByteArray("quitWhenCallFinish") << QVariant(true);
    QTest::newRow("audio mute as bool") << all << tail << QByteArray("autoAudioMute") << QVariant(true);
    QTest::newRow("video mute as text") << all << tail << QByteArray("autoVideoMute") << QVariant(true);
    QTest::newRow("username") << all << tail << QByteArray("userName") << QVariant("zhang");
    QTest::newRow("userpwd") << all << tail << QByteArray("userPassword") << QVariant("pw+/");
    QTest::newRow("loginToken") << all << tail << QByteArray("loginToken") << QVariant("lt");

    QTest::newRow("object wins over earlier item")
        << all << "accessServer=query&%1" << QByteArray("accessServer") << QVariant("srv");
    QTest::newRow("object wins over later item")
        << all << "%1&externalId=query" << QByteArray("externalId") << QVariant("x1");
    // The object has no personId key, so the query item keeps its value p9.
    QTest::newRow("item the object does not cover")
        << all << "code=c9&%1&personId=p9" << QByteArray("personId") << QVariant("p9");
    // A key missing from the object does not fall back to the query: number=1 is cleared to an
    // empty text.
    QTest::newRow("number missing in object") << R"({"pwd":""})"
                                              << "number=1&%1" << QByteArray("number") << QVariant("");
    // Only a JSON string is taken as number; 123 without quotes gives an empty text.
    QTest::newRow("number as JSON number")
        << R"({"number":123})" << tail << QByteArray("number") << QVariant("");
    // withMcuDetect needs a real JSON bool, while the two mute flags also accept the text "true".
    QTest::newRow("flag given as text")
        << R"({"withMcuDetect":"true"})" << tail << QByteArray("withMcuDetect") << QVariant(false);
    // Stricter than the query, where boolItems() expects "TRUE" to count as true.
    QTest::newRow("mute text letter case counts")
        << R"({"autoAudioMute":"True"})" << tail << QByteArray("autoAudioMute") << QVariant(false);
    // Text that does not parse acts like an object without keys, so number=5 from the query is
    // lost.
    QTest::newRow("not JSON clears covered items") << "not json"
                                                   << "number=5&%1" << QByteArray("number") << QVariant("");
    QTest::newRow("param keeps the decoded text")
        << R"({"number":"1"})" << tail << QByteArray("param") << QVariant(R"({"number":"1"})");
}

void TestAwakeEvent::parameterObject()
{
    QFETCH(QString, json);
    QFETCH(QString, query);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    // arg() puts the item where "%1" stands, so "number=1&%1" becomes "number=1&param=...". The
    // inserted text is not searched again, so its own escapes such as %2B stay intact. The local
    // kind is required, since a join event decodes "param" without applying it.
    const ZkAwakeEvent event(LocalUrl + query.arg("param=" + encodedParam(json)), ZkAwakeTypeWXLocal);
    QCOMPARE(event.property(property.constData()), expected);
}

void TestAwakeEvent::copyParsesTheLaunchTextAgain()
{
    ZkAwakeEvent event(LocalUrl + "param=" + encodedParam(R"({"number":"9","autoVideoMute":"false"})"),
                       ZkAwakeTypeWXLocal);
    QCOMPARE(event.number(), QStringLiteral("9"));
    // The launch text holds the name autoVideoMute only inside the Base64, so this validity must
    // come from the decoded object.
    QVERIFY(event.autoVideoValid());
    QVERIFY(!event.autoVideoMute());
    QVERIFY(!event.autoAudioValid()); // neither in the object nor in the text
    // Changes made through the setters are not part of the launch text, so the copy below must
    // show 9 and an unmuted video again.
    event.setNumber(QStringLiteral("changed"));
    event.setAutoVideoMute(true);

    // The caller owns the copy.
    QScopedPointer<ZkAwakeEvent> copy(event.copy());
    QCOMPARE(int(copy->awakeType()), int(ZkAwakeTypeWXLocal));
    QCOMPARE(int(static_cast<QEvent*>(copy.data())->type()), int(ZkEventTypeAwake));
    QCOMPARE(copy->number(), QStringLiteral("9"));
    QVERIFY(copy->autoVideoValid());
    QVERIFY(!copy->autoVideoMute());

    // Through the base class the copy is still a full wake-up event.
    const ZkEvent& asBase = event;
    QScopedPointer<ZkEvent> baseCopy(asBase.copy());
    // Gives null if the base class call had produced a plain ZkEvent.
    auto* awakeCopy = dynamic_cast<ZkAwakeEvent*>(baseCopy.data());
    QVERIFY(awakeCopy);
    QCOMPARE(awakeCopy->number(), QStringLiteral("9"));
}

void TestAwakeEvent::metaObjectInterface()
{
    const QMetaObject& meta = ZkAwakeEvent::staticMetaObject;
    // propertyCount() includes inherited properties, so QObject's objectName comes first. The
    // others follow in declaration order, and moving or renaming one in the class breaks this
    // comparison.
    const QStringList expectedOrder =
        QStringLiteral(
            "objectName pwd uid topic number httpPort httpsPort displayName accessServer withMcuDetect "
            "quitWhenCallFinish autoAudioMute autoVideoMute loginPath loginToken userToken loginType "
            "userName userPassword code type personId param externalId externalUserId")
            .split(QLatin1Char(' '));
    QStringList order;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        order.append(QString::fromLatin1(meta.property(i).name()));
    }
    QCOMPARE(order, expectedOrder);

    // newInstance() returns null when no invokable constructor fits the arguments, so these calls
    // check that the forms with no, one and two arguments all stay reachable.
    QScopedPointer<QObject> none(meta.newInstance());
    QVERIFY(none);
    QCOMPARE(int(qobject_cast<ZkAwakeEvent*>(none.data())->awakeType()), int(ZkAwakeTypeNone));
    QScopedPointer<QObject> one(meta.newInstance(Q_ARG(QString, JoinUrl + "number=3")));
    QVERIFY(one);
    // Q_ARG matches by the written type name, so "ZkAwakeType" must read the same as in the
    // constructor's declaration.
    QScopedPointer<QObject> two(
        meta.newInstance(Q_ARG(QString, JoinUrl + "number=3"), Q_ARG(ZkAwakeType, ZkAwakeTypeJoinMeeting)));
    QVERIFY(two);
    QCOMPARE(two->property("number").toString(), QStringLiteral("3"));
    QVERIFY(QMetaType::type("ZkAwakeEvent*") != QMetaType::UnknownType);

    // Methods are looked up by name at run time, and invokeMethod() returns false for an unknown
    // one. The lower-case "l" in "setloginType" is thus part of the interface; the compiler would
    // not notice a rename.
    QVERIFY(QMetaObject::invokeMethod(two.data(), "setloginType", Q_ARG(QString, QStringLiteral("sso"))));
    QString loginType;
    QVERIFY(QMetaObject::invokeMethod(two.data(), "loginType", Q_RETURN_ARG(QString, loginType)));
    QCOMPARE(loginType, QStringLiteral("sso"));
}

void TestAwakeEvent::mask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Texts without a query or fragment come back unchanged.
    QTest::newRow("restart marker") << "reboot"
                                    << "reboot";
    QTest::newRow("program path") << "/opt/client/bin/client"
                                  << "/opt/client/bin/client";
    QTest::newRow("nothing secret") << JoinUrl + "number=1&topic=abc&countryCode=86&autoAudioMute=true"
                                    << JoinUrl + "number=1&topic=abc&countryCode=86&autoAudioMute=true";
    // The whole value is replaced, including the "==" of userPassword, and the fixed "***" does
    // not reveal its length. The display name stays readable.
    QTest::newRow("secrets among others")
        << JoinUrl + "number=123&pwd=5Lya6K6u5a%2BG56CB&displayName=5byg5LiJ&userPassword=YWJj==&"
                     "quitWhenCallFinish=1"
        << JoinUrl + "number=123&pwd=***&displayName=5byg5LiJ&userPassword=***&quitWhenCallFinish=1";
    QTest::newRow("every named key, any letter case")
        << "x://h?PWD=a&userpwd=b&LoginToken=c&USERTOKEN=d&param=e&Password=f&token=g&code=h"
        << "x://h?PWD=***&userpwd=***&LoginToken=***&USERTOKEN=***&param=***&Password=***&token=***&code=***";
    // None of these keys equals one from the row above, yet their values are masked too.
    QTest::newRow("similar keys") << "x://h?access_token=a&passwd=b&client_secret=c&ticket=d"
                                  << "x://h?access_token=***&passwd=***&client_secret=***&ticket=***";
    QTest::newRow("external ids sign in: masked")
        << JoinUrl + "number=1&externalId=ext-42&ExternalUserId=u-7&topic=t"
        << JoinUrl + "number=1&externalId=***&ExternalUserId=***&topic=t";
    // %77 is "w", so the key is recognised as pwd after decoding but is written back in its
    // escaped form.
    QTest::newRow("escaped key") << "x://h?p%77d=abc&n=1"
                                 << "x://h?p%77d=***&n=1";
    QTest::newRow("empty value and bare key kept") << "x://h?pwd=&token&n=1"
                                                   << "x://h?pwd=&token&n=1";
    // The value starts after the first "=", so "a=b" goes as a whole, while empty items and the
    // trailing "&" stay.
    QTest::newRow("separators kept") << "x://h?&&pwd=a=b&"
                                     << "x://h?&&pwd=***&";
    // Items after "#" are masked like those in the query; "state" is not a secret key and stays.
    QTest::newRow("fragment") << "x://h/p?n=1#token=abc&state=s"
                              << "x://h/p?n=1#token=***&state=s";
    QTest::newRow("no scheme") << "joinmeeting?pwd=abc"
                               << "joinmeeting?pwd=***";
    // A "?" after "#" belongs to the fragment and starts no query.
    QTest::newRow("question mark in fragment only") << "x://h#a?b"
                                                    << "x://h#a?b";
}

void TestAwakeEvent::mask()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ZkLaunchTextMask::mask(text), expected);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
ZK_TEST_MAIN(TestAwakeEvent)
#include "tst_awakeevent.moc"
