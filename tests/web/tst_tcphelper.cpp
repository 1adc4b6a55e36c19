#include "support/TestEnvironment.h"
#include "web/ZkTcpHelper.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

// The add-in link's raw write: bytes reach the add-in exactly as given.
class TestTcpHelper : public QObject
{
    Q_OBJECT

private slots:
    void dataGoesOutUnchanged_data();
    void dataGoesOutUnchanged();
    void nothingIsWrittenWithoutAnAddIn();
};

void TestTcpHelper::dataGoesOutUnchanged_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("text") << QByteArray("{\"result\":0}");
    QTest::newRow("binary with zero bytes") << QByteArray("\x00\xff\xfe\x00{", 5);
    QTest::newRow("empty") << QByteArray();
}

void TestTcpHelper::dataGoesOutUnchanged()
{
    QFETCH(QByteArray, data);
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(0);
    QVERIFY(helper.isListening());
    QTcpSocket addIn;
    addIn.connectToHost(QHostAddress::LocalHost, helper.serverPort());
    QVERIFY(addIn.waitForConnected(5000));
    // The helper takes the connection on its own event loop turn.
    QTest::qWait(200);
    helper.sendDataMsg(data);
    helper.sendMsg(QStringLiteral("|end"));
    QByteArray received;
    QTRY_VERIFY_WITH_TIMEOUT((received += addIn.readAll()).endsWith("|end"), 5000);
    QCOMPARE(received, data + QByteArray("|end"));
}

void TestTcpHelper::nothingIsWrittenWithoutAnAddIn()
{
    ZkTcpHelper helper(nullptr);
    helper.sendDataMsg(QByteArray("lost"));
    helper.listenLocalhost(0);
    helper.sendDataMsg(QByteArray("lost"));
    QTcpSocket addIn;
    addIn.connectToHost(QHostAddress::LocalHost, helper.serverPort());
    QVERIFY(addIn.waitForConnected(5000));
    QTest::qWait(200);
    helper.sendDataMsg(QByteArray("kept"));
    QTRY_COMPARE_WITH_TIMEOUT(addIn.bytesAvailable(), qint64(4), 5000);
    QCOMPARE(addIn.readAll(), QByteArray("kept"));
}

ZK_TEST_MAIN(TestTcpHelper)
#include "tst_tcphelper.moc"
