/*
 * Pins down the wire format by comparing encoded frames with literal bytes and by feeding the
 * decoder damaged ones. A frame is a type byte, a four-byte length with the low byte first, the
 * base64 text and a 16-character check. The two helpers build input for the decoder: one makes
 * whole valid frames, the other only the five header bytes, so that rows can declare lengths the
 * encoder would not produce. The remaining tests cover the status wording and the doubly encoded
 * upgrade command.
 */
#include "support/TestEnvironment.h"
#include "upgrade/ZkMdmFrame.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
QByteArray reply(const QByteArray& json)
{
    return ZkMdmFrame::encode(ZkMdmFrame::kMessage, QString::fromUtf8(json));
}

// The length is signed and written as given, which lets a row declare a negative one.
QByteArray header(char type, qint32 length)
{
    return QByteArray(1, type) + ZkMdmFrame::intTo4ByteArray(length);
}
} // namespace

// The device-management agent's framing: exact bytes out, and each read
// taken as exactly one reply frame.
class TestMdmFrame : public QObject
{
    Q_OBJECT

private slots:
    void greetingBytes();
    void oneWholeFrameIsRead();
    void chunksThatAreNotOneFrameAreDropped_data();
    void chunksThatAreNotOneFrameAreDropped();
    void statusTexts_data();
    void statusTexts();
    void upgradeCommandText();
};

void TestMdmFrame::greetingBytes()
{
    const QByteArray frame = ZkMdmFrame::encode(ZkMdmFrame::kGreeting, QStringLiteral("1"));
    // The length counts the body without the header: 4 base64 characters plus 16 check characters
    // make 20, or hex 14.
    QCOMPARE(frame.left(5), QByteArray::fromHex("0614000000"));
    // The text "1" is MQ== in base64. The check is the middle 16 of the 32 hex digits of its MD5,
    // from index 8 on.
    QCOMPARE(frame.mid(5), QByteArray("MQ==a0b923820dcc509a"));
}

void TestMdmFrame::oneWholeFrameIsRead()
{
    QJsonObject message;
    QVERIFY(ZkMdmFrame::decode(reply(R"({"code":"100","result":"42"})"), &message));
    QCOMPARE(message.value(QStringLiteral("result")).toString(), QStringLiteral("42"));
}

void TestMdmFrame::chunksThatAreNotOneFrameAreDropped_data()
{
    QTest::addColumn<QByteArray>("chunk");
    const QByteArray first = reply(R"({"code":"100","result":"42"})");
    const QByteArray second = reply(R"({"code":"301","result":""})");
    // Only the type byte differs; length, text and check are those of a valid message.
    QTest::newRow("other type") << QByteArray(1, ZkMdmFrame::kGreeting) + first.mid(1);
    QTest::newRow("shorter than a header") << first.left(3);
    // The five bytes announced are all there, but they are fewer than the 16 the check alone
    // takes.
    QTest::newRow("length 5") << header(ZkMdmFrame::kMessage, 5) + QByteArray(5, 'A');
    QTest::newRow("negative length") << header(ZkMdmFrame::kMessage, -20) + QByteArray(20, 'A');
    QTest::newRow("first part of a frame") << first.left(first.size() - 1);
    QTest::newRow("two frames in one read") << first + second;
    QByteArray tampered = first;
    // Whatever the last digit was, it changes: an 'a' becomes 'b' and anything else becomes 'a'.
    tampered[tampered.size() - 1] = tampered.at(tampered.size() - 1) == 'a' ? 'b' : 'a';
    QTest::newRow("tampered check") << tampered;
    // A check computed over the UTF-8 bytes of non-Latin-1 text does not match.
    const QString text = QStringLiteral(R"({"code":"状态"})");
    // The JSON is 17 bytes in UTF-8 and so 24 base64 characters; with the check the header
    // declares 40. Length and base64 are right, which leaves the check as the only reason to drop
    // the frame.
    const QByteArray base64 = text.toUtf8().toBase64();
    QTest::newRow("check over UTF-8") << header(ZkMdmFrame::kMessage, base64.size() + 16) + base64 +
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().mid(8, 16);
    // This row and the next have a correct frame and check; they are dropped because the text is
    // not a JSON object.
    QTest::newRow("not json") << reply(QByteArrayLiteral("not json"));
    QTest::newRow("array") << reply(QByteArrayLiteral("[1,2]"));
}

void TestMdmFrame::chunksThatAreNotOneFrameAreDropped()
{
    QFETCH(QByteArray, chunk);
    QJsonObject message;
    QVERIFY(!ZkMdmFrame::decode(chunk, &message));
    // A dropped chunk must also leave the caller's object untouched, not half filled.
    QVERIFY(message.isEmpty());
}

void TestMdmFrame::statusTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "-1" << "没有升级操作";
    QTest::newRow("download") << "100" << "应用开始下载";
    QTest::newRow("md5 ok") << "200" << "MD5校验成功";
    QTest::newRow("md5 failed") << "209" << "MD5校验失败";
    QTest::newRow("bad arguments") << "280" << "传入参数错误";
    QTest::newRow("no application") << "281" << "不存在应用信息";
    QTest::newRow("outside wake time") << "282" << "不在唤醒时间内";
    QTest::newRow("installing") << "300" << "应用开始安装";
    QTest::newRow("installed") << "301" << "应用安装成功";
    QTest::newRow("install failed") << "309" << "应用安装失败";
    QTest::newRow("no server") << "400" << "未能连接到MDM服务器";
    QTest::newRow("download time limited") << "401" << "限制下载时间";
    QTest::newRow("running") << "402" << "已经进入升级运行状态";
    // An unknown code gets the same text as 100 and is not echoed, so markup inside it does not
    // reach the result.
    QTest::newRow("unknown") << "<b>999</b>" << "应用开始下载";
    // QJsonValue::toString gives an empty string for a number, so a reply with an unquoted code
    // arrives here as "".
    QTest::newRow("number read as empty") << "" << "应用开始下载";
}

void TestMdmFrame::statusTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(ZkMdmFrame::statusText(code), text);
}

void TestMdmFrame::upgradeCommandText()
{
    // The value of "data" is itself JSON held in a string, hence the escaped quotes. The
    // comparison fixes the spacing and key order too.
    QCOMPARE(ZkMdmFrame::upgradeCommand(QStringLiteral("103.9.1"), QStringLiteral("com.qmb.linuxclient")),
             QStringLiteral(R"({"command": "AppUpgradeSpecifiedVersion", "data": "{\"updateVersion\": \"103.9.1\", )"
                            R"(\"packageName\": \"com.qmb.linuxclient\"}"})"));
    // Whatever the version holds, the agent reads back that version of that package.
    for (const char* version : {"1.2\", \"packageName\": \"x", "1.2\\\", \\\"packageName\\\": \\\"x",
                                "103.9.1\n", "a\\b", ""}) {
        // The version is escaped once for the inner object and again for the outer string.
        // Unescaped, the first sample would close its string early and bring in a packageName of
        // its own.
        const QString command = ZkMdmFrame::upgradeCommand(QString::fromUtf8(version), QStringLiteral("p"));
        QJsonParseError error;
        const QJsonObject outer = QJsonDocument::fromJson(command.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(command));
        QCOMPARE(outer.keys(), QStringList({QStringLiteral("command"), QStringLiteral("data")}));
        const QJsonObject inner =
            QJsonDocument::fromJson(outer.value(QStringLiteral("data")).toString().toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(command));
        // QJsonObject returns its keys sorted, so packageName comes first although the text has
        // updateVersion first.
        QCOMPARE(inner.keys(), QStringList({QStringLiteral("packageName"), QStringLiteral("updateVersion")}));
        QCOMPARE(inner.value(QStringLiteral("updateVersion")).toString(), QString::fromUtf8(version));
        QCOMPARE(inner.value(QStringLiteral("packageName")).toString(), QStringLiteral("p"));
    }
}

ZK_TEST_MAIN(TestMdmFrame)
#include "tst_mdmframe.moc"
