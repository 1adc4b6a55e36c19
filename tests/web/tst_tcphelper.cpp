#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "web/ZkTcpHelper.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void log(const char* line) override { lines << QByteArray(line); }

    QList<QByteArray> lines;
};
} // namespace

// The add-in link's raw write: bytes reach the add-in exactly as given; a
// port it cannot take is logged with what holds it.
class TestTcpHelper : public QObject
{
    Q_OBJECT

private slots:
    void dataGoesOutUnchanged_data();
    void dataGoesOutUnchanged();
    void nothingIsWrittenWithoutAnAddIn();
    void takenPortIsLoggedWithItsHolder();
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

void TestTcpHelper::takenPortIsLoggedWithItsHolder()
{
    LogRecordingSdk sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    QTemporaryDir logFolder;
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = logFolder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);

    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    ZkTcpHelper helper(nullptr);
    helper.setRetryPauseMs(10);
    QSignalSpy states(&helper, &ZkTcpHelper::stateChanged);
    helper.listenLocalhost(holder.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 5000);
    QCOMPARE(states.first().at(1).value<ZkTcpHelper::State>(), ZkTcpHelper::Failed);
    const QByteArray taken = "AddIn => port " + QByteArray::number(holder.serverPort()) + " is taken by this client itself";
    int told = 0;
    for (const QByteArray& line : sdk.lines)
        told += line.contains(taken) ? 1 : 0;
    // Said from the first refusal on.
    QVERIFY2(told >= 1, sdk.lines.join('\n').constData());
    // Nothing else changes: the holder still has its port and the helper no server.
    QVERIFY(holder.isListening());
    QVERIFY(!helper.isListening());
    KorvSdkAdaptor::getInstance()->shutdown();
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

ZK_TEST_MAIN(TestTcpHelper)
#include "tst_tcphelper.moc"
