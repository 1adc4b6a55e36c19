#include "support/TestEnvironment.h"
#include "upgrade/ZkMdmFrame.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QtTest>

namespace {
QByteArray reply(const QByteArray& json)
{
    return ZkMdmFrame::encode(ZkMdmFrame::kMessage, QString::fromUtf8(json));
}

QByteArray header(char type, qint32 length)
{
    return QByteArray(1, type) + ZkMdmFrame::intTo4ByteArray(length);
}
} // namespace

// The device-management agent's framing: exact bytes out, and a reader that
// takes replies however the stream cuts them and never trusts the peer's
// length beyond the limit.
class TestMdmFrame : public QObject
{
    Q_OBJECT

private slots:
    void greetingBytes();
    void splitAndJoinedReplies();
    void lengthsOutsideTheLimitAreDropped_data();
    void lengthsOutsideTheLimitAreDropped();
    void badCheckOrJsonIsDroppedAndReadingGoesOn();
    void statusTexts_data();
    void statusTexts();
    void upgradeCommandIsEscapedJson();
};

void TestMdmFrame::greetingBytes()
{
    const QByteArray frame = ZkMdmFrame::encode(ZkMdmFrame::kGreeting, QStringLiteral("1"));
    QCOMPARE(frame.left(5), QByteArray::fromHex("0614000000"));
    QCOMPARE(frame.mid(5), QByteArray("MQ==a0b923820dcc509a"));
}

void TestMdmFrame::splitAndJoinedReplies()
{
    const QByteArray first = reply(R"({"code":"100","result":"42"})");
    const QByteArray second = reply(R"({"code":"301","result":""})");
    // Cut at every place, two frames joined: always both, in order.
    const QByteArray stream = first + second;
    for (int cut = 0; cut <= stream.size(); ++cut) {
        ZkMdmFrame::Reader reader;
        QList<QJsonObject> messages = reader.feed(stream.left(cut));
        messages += reader.feed(stream.mid(cut));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).value(QStringLiteral("result")).toString(), QStringLiteral("42"));
        QCOMPARE(messages.at(1).value(QStringLiteral("code")).toString(), QStringLiteral("301"));
        QCOMPARE(reader.buffered(), 0);
    }
    // Byte by byte.
    ZkMdmFrame::Reader reader;
    int received = 0;
    for (char byte : stream)
        received += reader.feed(QByteArray(1, byte)).size();
    QCOMPARE(received, 2);
}

void TestMdmFrame::lengthsOutsideTheLimitAreDropped_data()
{
    QTest::addColumn<qint32>("length");
    QTest::newRow("shorter than the check") << qint32(10);
    QTest::newRow("negative") << qint32(-20);
    QTest::newRow("one mebibyte") << qint32(1024 * 1024);
}

void TestMdmFrame::lengthsOutsideTheLimitAreDropped()
{
    QFETCH(qint32, length);
    ZkMdmFrame::Reader reader;
    // Nothing is buffered in wait for the announced body.
    QVERIFY(reader.feed(header(ZkMdmFrame::kMessage, length) + QByteArray(64, 'A')).isEmpty());
    QVERIFY(reader.buffered() < ZkMdmFrame::kHeaderSize);
    QCOMPARE(reader.dropped(), 1);
    // The next good frame is read.
    QCOMPARE(reader.feed(reply(R"({"code":"200"})")).size(), 1);
}

void TestMdmFrame::badCheckOrJsonIsDroppedAndReadingGoesOn()
{
    ZkMdmFrame::Reader reader;
    QByteArray tampered = reply(R"({"code":"200"})");
    tampered[tampered.size() - 1] = tampered.at(tampered.size() - 1) == 'a' ? 'b' : 'a';
    // A check computed over the UTF-8 bytes of non-Latin-1 text does not match.
    const QString text = QStringLiteral(R"({"code":"状态"})");
    const QByteArray base64 = text.toUtf8().toBase64();
    const QByteArray wrongCheck =
        header(ZkMdmFrame::kMessage, base64.size() + 16) + base64 +
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().mid(8, 16);
    const QByteArray notJson = reply(QByteArrayLiteral("not json"));
    const QByteArray array = reply(QByteArrayLiteral("[1,2]"));
    const QByteArray good = reply(R"({"code":"300"})");
    const QList<QJsonObject> messages = reader.feed(tampered + wrongCheck + notJson + array + good);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().value(QStringLiteral("code")).toString(), QStringLiteral("300"));
    QCOMPARE(reader.dropped(), 4);
    // Stray bytes before a frame are skipped.
    QCOMPARE(reader.feed(QByteArray::fromHex("0700") + good).size(), 1);
    QCOMPARE(reader.buffered(), 0);
}

void TestMdmFrame::statusTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("final");
    QTest::newRow("none") << "-1" << "没有升级操作" << true;
    QTest::newRow("download") << "100" << "应用开始下载" << false;
    QTest::newRow("md5 ok") << "200" << "MD5校验成功" << false;
    QTest::newRow("md5 failed") << "209" << "MD5校验失败" << true;
    QTest::newRow("bad arguments") << "280" << "传入参数错误" << true;
    QTest::newRow("outside wake time") << "282" << "不在唤醒时间内" << true;
    QTest::newRow("installing") << "300" << "应用开始安装" << false;
    QTest::newRow("installed") << "301" << "应用安装成功" << true;
    QTest::newRow("install failed") << "309" << "应用安装失败" << true;
    QTest::newRow("no server") << "400" << "未能连接到MDM服务器" << true;
    QTest::newRow("download time limited") << "401" << "限制下载时间" << true;
    QTest::newRow("running") << "402" << "已经进入升级运行状态" << false;
    QTest::newRow("unknown") << "<b>999</b>" << "应用开始下载" << false;
    QTest::newRow("number read as empty") << "" << "应用开始下载" << false;
}

void TestMdmFrame::statusTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(bool, final);
    QCOMPARE(ZkMdmFrame::statusText(code), text);
    QCOMPARE(ZkMdmFrame::isFinalCode(code), final);
}

void TestMdmFrame::upgradeCommandIsEscapedJson()
{
    const QString command = ZkMdmFrame::upgradeCommand(QStringLiteral("103.9.1"), QStringLiteral("com.qmb.linuxclient"));
    const QJsonObject outer = QJsonDocument::fromJson(command.toUtf8()).object();
    QCOMPARE(outer.value(QStringLiteral("command")).toString(), QStringLiteral("AppUpgradeSpecifiedVersion"));
    const QJsonObject data = QJsonDocument::fromJson(outer.value(QStringLiteral("data")).toString().toUtf8()).object();
    QCOMPARE(data.value(QStringLiteral("updateVersion")).toString(), QStringLiteral("103.9.1"));
    QCOMPARE(data.value(QStringLiteral("packageName")).toString(), QStringLiteral("com.qmb.linuxclient"));
    for (const char* bad : {"1.2\", \"x\": \"y", "1.2.3.4.5", "", "v1.0", "1..2", "103.9.1\n", "\n103.9.1"})
        QVERIFY2(ZkMdmFrame::upgradeCommand(QString::fromUtf8(bad), QStringLiteral("p")).isEmpty(), bad);
}

ZK_TEST_MAIN(TestMdmFrame)
#include "tst_mdmframe.moc"
