/*
 * Passes launch URLs to ZkSchemeHandler::dealWithUrl and compares the event that comes back with
 * an expected kind and field list. In the rows, kind 0 means no event, 1 an event with every field
 * empty, 2 the joinmeeting host and 3 the wxworklocal host. The comparison walks the event's
 * meta-object instead of a fixed list, so a property that a row does not name must be empty or
 * false, and a newly added one is checked without touching the rows. The caller owns the returned
 * event and its copy, so the tests hold them in scoped pointers.
 */
#include "app/ZkAwakeEvent.h"
#include "app/ZkSchemeHandler.h"
#include "support/TestEnvironment.h"

#include <QMetaProperty>
#include <memory>
#include <QScopedPointer>
#include <QUrl>
#include <QtTest>

// Launch URLs as web pages and other programs send them, and as an attacker
// could: each gives the event kind and fields the launch rules say, or nothing.
namespace {

const QString Join = QStringLiteral("kestro-private-mivo://joinmeeting?");
const QString Local = QStringLiteral("kestro-private-mivo://wxworklocal?");

QString base64(const QString& text)
{
    // The result is left unescaped: 密码 gives 5a+G56CB, so the row with the Base64 keys also needs
    // a raw '+' in a query to survive as '+' and not become a blank.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// A parameter object as a page puts it into the URL: Base64, escaped.
QString param(const QByteArray& json)
{
    // Escaping keeps Base64's '+', '/' and '=' apart from query syntax; {} becomes e30= and then
    // e30%3D.
    return QStringLiteral("param=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(json.toBase64())));
}

// "key=value|key=value": the fields that must be set; every other field must be
// empty or false. Bools are written true.
QVariantMap fields(const QString& text)
{
    QVariantMap map;
    for (const QString& item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Only the first '=' separates, so number=1&2=3 gives the key number with the value 1&2=3.
        // A '|' inside a value would split it, so no expected value may hold one.
        const int equals = item.indexOf(QLatin1Char('='));
        map.insert(item.left(equals), item.mid(equals + 1));
    }
    return map;
}

} // namespace

class TestZkSchemeHandler : public QObject
{
    Q_OBJECT

private slots:
    void launchUrls_data();
    void launchUrls();
    void longAndBinaryInputs();
};

void TestZkSchemeHandler::launchUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("kind"); // 0: no event
    // Written in the form that fields() reads. In the row with every plain key, loginToken is sent
    // as lt but expected as ut, because userToken fills both fields.
    QTest::addColumn<QString>("expected");

    // Hosts and schemes.
    QTest::newRow("join") << Join + "number=123&autoAudioMute=true&quitWhenCallFinish=1" << 2
                          << "number=123|autoAudioMute=true|quitWhenCallFinish=true";
    QTest::newRow("join in capitals") << "KESTRO-PRIVATE-MIVO://JOINMEETING?number=5" << 2 << "number=5";
    QTest::newRow("join without scheme") << "//joinmeeting?number=7" << 2 << "number=7";
    QTest::newRow("host escaped") << "kestro-private-mivo://%6Aoinmeeting?number=8" << 2 << "number=8";
    QTest::newRow("host with user and port")
        << "kestro-private-mivo://someone@joinmeeting:99/x?number=9" << 2 << "number=9";
    // displayName is Base64 inside the object too: the field gets the decoded name, while param
    // keeps the JSON text with the name still encoded.
    QTest::newRow("local") << Local + param("{\"number\":\"42\",\"displayName\":\"" +
                                            base64("张三").toLatin1() + "\"}")
                           << 3
                           << "number=42|displayName=张三|param={\"number\":\"42\",\"displayName\":\"" +
                                  base64("张三") + "\"}";
    // A sign-on answer only wakes the client: none of its items is read.
    QTest::newRow("sign-on answer carries nothing")
        << "kestro-private-mivo://thridauth?code=1&type=2&personId=p9" << 1 << "";
    QTest::newRow("sign-on answer in capitals, with meeting and server")
        << "KESTRO-PRIVATE-MIVO://THRIDAUTH?code=c&number=5&accessServer=evil.test&loginToken=t&param=e30%3D"
        << 1 << "";
    QTest::newRow("other host carries nothing") << "kestro-private-mivo://call?number=1&pwd=YQ==" << 1 << "";
    QTest::newRow("look-alike host") << "kestro-private-mivo://joinmeeting.example.com?number=1" << 1 << "";
    // Without '//' the URL syntax makes joinmeeting a path, so the host is empty.
    QTest::newRow("no double slash: no host") << "kestro-private-mivo:joinmeeting?number=1" << 1 << "";
    QTest::newRow("no scheme, no host") << "joinmeeting?number=1" << 1 << "";
    QTest::newRow("empty text") << "" << 1 << "";
    QTest::newRow("plain word") << "reboot" << 1 << "";
    QTest::newRow("web address") << "https://joinmeeting/?number=1" << 0 << "";
    QTest::newRow("brand scheme of web pages") << "kestro://joinmeeting?number=1" << 0 << "";
    QTest::newRow("longer scheme") << "kestro-private-mivox://joinmeeting?number=1" << 0 << "";
    QTest::newRow("script") << "javascript:alert(1)//joinmeeting?number=1" << 0 << "";
    QTest::newRow("file") << "file:///etc/passwd" << 0 << "";

    // Query keys.
    QTest::newRow("every plain key")
        << Join + "uid=u1&number=1&httpPort=80&httpsPort=443&accessServer=a.example&withMcuDetect=1&"
                  "autoVideoMute=yes&loginPath=/p&loginToken=lt&userToken=ut&loginType=t&code=c&type=ty&"
                  "personId=p&externalId=e&externalUserId=eu&objectName=o"
        << 2
        << "uid=u1|number=1|httpPort=80|httpsPort=443|accessServer=a.example|withMcuDetect=true|"
           "autoVideoMute=true|"
           "loginPath=/p|loginToken=ut|userToken=ut|loginType=t|code=c|type=ty|personId=p|externalId=e|"
           "externalUserId=eu|objectName=o";
    QTest::newRow("Base64 keys") << Join + "pwd=" + base64("密码") + "&displayName=" + base64("李四") +
                                        "&userName=" + base64("li") + "&userPassword=" + base64("pw")
                                 << 2 << "pwd=密码|displayName=李四|userName=li|userPassword=pw";
    // Escapes are undone before Base64 is read: YT4%2fYg%3D%3D becomes YT4/Yg== and then a>?b.
    QTest::newRow("Base64 with escaped plus, slash and padding")
        << Join + "pwd=5Lya6K6u5a%2BG56CB&displayName=YT4%2fYg%3D%3D" << 2 << "pwd=会议密码|displayName=a>?b";
    // Read as Base64 all the same: the blank is skipped and the rest decoded.
    QTest::newRow("display name in plain text")
        << Join + "number=1&displayName=Guest%20One" << 2
        << "number=1|displayName=" + QString::fromUtf8(QByteArray::fromBase64("GuestOne").constData());
    QTest::newRow("topic is dropped") << Join + "number=1&topic=abc" << 2 << "number=1";
    QTest::newRow("first of two counts") << Join + "number=1&number=2" << 2 << "number=1";
    QTest::newRow("keys keep their letter case") << Join + "Number=1&PWD=YQ==" << 2 << "";
    QTest::newRow("unknown keys ignored") << Join + "number=1&evil=1&__proto__=x" << 2 << "number=1";
    // Off are false, FALSE, 0 and an empty value; rows above show true, 1 and yes as on.
    QTest::newRow("false flags")
        << Join + "autoAudioMute=false&autoVideoMute=0&withMcuDetect=&quitWhenCallFinish=FALSE" << 2 << "";
    QTest::newRow("param not applied for join")
        << Join + param("{\"number\":\"5\"}") << 2 << "param={\"number\":\"5\"}";
    // The object replaces the query instead of merging with it: accessServer is not in the object,
    // so q.example must not show up in the event.
    QTest::newRow("object wins over query")
        << Local + "number=1&accessServer=q.example&" + param("{\"number\":\"2\"}") << 3
        << "number=2|param={\"number\":\"2\"}";
    // The number field is filled from a JSON string but not from the JSON number 123, so this
    // event is not valid.
    QTest::newRow("object number as JSON number")
        << Local + param("{\"number\":123}") << 3 << "param={\"number\":123}";

    // Malformed and hostile.
    // The parser escapes a stray "%" and keeps it escaped in the value.
    QTest::newRow("broken escapes") << Join + "number=%zz%4&pwd=%%%" << 2 << "number=%25zz%254";
    QTest::newRow("spaces and quotes") << Join + "number=1 2\"<b>" << 2 << "number=1 2\"<b>";
    // The query is split before escapes are undone, so %26 and %3D cannot start another pair.
    QTest::newRow("escaped separators are part of the value")
        << Join + "number=1%262%3D3" << 2 << "number=1&2=3";
    QTest::newRow("fragment is not the query") << "kestro-private-mivo://joinmeeting#number=1" << 2 << "";
    QTest::newRow("Base64 of a zero byte ends the text") << Join + "pwd=YQBi" << 2 << "pwd=a";
    QTest::newRow("Base64 outside the alphabet") << Join + "pwd=!!!" << 2 << "";
    // A param that yields no object still pushes the query aside: number=5 is not taken.
    QTest::newRow("param not JSON") << Local + "number=5&" + param("not json") << 3 << "param=not json";
    QTest::newRow("param a JSON array") << Local + "number=5&" + param("[1,2]") << 3 << "param=[1,2]";
    // Values are not converted between JSON types here, so the text "true" and the number 1 both
    // leave their flags false.
    QTest::newRow("param of wrong types")
        << Local + param("{\"pwd\":5,\"withMcuDetect\":\"true\",\"autoAudioMute\":\"True\","
                         "\"quitWhenCallFinish\":1}")
        << 3
        << "param={\"pwd\":5,\"withMcuDetect\":\"true\",\"autoAudioMute\":\"True\",\"quitWhenCallFinish\":1}";
    const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    QTest::newRow("param nested deeply")
        << Local + "number=5&" + param(deep) << 3 << "param=" + QString::fromLatin1(deep);
}

void TestZkSchemeHandler::launchUrls()
{
    QFETCH(QString, url);
    QFETCH(int, kind);
    QFETCH(QString, expected);

    QScopedPointer<ZkAwakeEvent> event(ZkSchemeHandler::dealWithUrl(url));
    if (kind == 0) {
        QVERIFY(event.isNull());
        return;
    }
    QVERIFY(event);
    QCOMPARE(int(event->awakeType()), kind);
    const QVariantMap set = fields(expected);
    const QMetaObject* meta = event->metaObject();
    // Starts at 0 and not at propertyOffset(), so QObject's own objectName, which the query can
    // also set, is compared too.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(event.data());
        const QString name = QString::fromLatin1(property.name());
        if (property.type() == QVariant::Bool)
            QVERIFY2(value.toBool() == (set.value(name).toString() == QLatin1String("true")),
                     property.name());
        else
            QVERIFY2(value.toString() == set.value(name).toString(),
                     qPrintable(name + QStringLiteral(": ") + value.toString()));
    }
    // An event is valid exactly when it has a number, whatever its kind: a join URL with only a
    // pwd is not valid.
    QCOMPARE(event->valid(), set.contains(QStringLiteral("number")));
    // Copies, as the event bus hands them out, carry the same.
    QScopedPointer<ZkAwakeEvent> copy(event->copy());
    QCOMPARE(int(copy->awakeType()), kind);
    // QObject has no copy constructor, so copy() has to carry the properties over itself; one it
    // forgets shows up here in a row that sets it.
    for (int i = 0; i < meta->propertyCount(); ++i)
        QCOMPARE(meta->property(i).read(copy.data()), meta->property(i).read(event.data()));
}

void TestZkSchemeHandler::longAndBinaryInputs()
{
    // Shows that number stays text: 200000 digits must come back unchanged, neither cut nor
    // converted.
    const QString longNumber(200000, QLatin1Char('9'));
    QScopedPointer<ZkAwakeEvent> event(ZkSchemeHandler::dealWithUrl(Join + "number=" + longNumber));
    QVERIFY(event);
    QCOMPARE(event->number(), longNumber);

    QString binary = Join + "number=1&pwd=";
    for (int code = 0; code < 0x80; ++code)
        binary += QChar(code);
    event.reset(ZkSchemeHandler::dealWithUrl(binary));
    QVERIFY(event);
    // Only the kind is checked: the raw '#' and '&' in the run end the value early, so pwd cannot
    // hold all 128 characters.
    QCOMPARE(int(event->awakeType()), 2);

    // Base64 of bytes that are no UTF-8: replacement characters, not a failure.
    event.reset(ZkSchemeHandler::dealWithUrl(
        Join + "displayName=" + QString::fromLatin1(QByteArray("\xff\xfe\x80").toBase64())));
    QVERIFY(event);
    QVERIFY(!event->displayName().isEmpty());
}

ZK_TEST_MAIN(TestZkSchemeHandler)
#include "tst_zkschemehandler.moc"
