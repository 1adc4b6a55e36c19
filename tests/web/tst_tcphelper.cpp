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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    void log(const char* line) override { lines << QByteArray(line); }

    QList<QByteArray> lines;
};
} // namespace

// The add-in link's raw write: bytes reach the add-in exactly as given; a
// port it cannot take is logged with what holds it; another user's
// connections are refused and logged within bounds.
class TestTcpHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dataGoesOutUnchanged_data();
    void dataGoesOutUnchanged();
    void nothingIsWrittenWithoutAnAddIn();
    void takenPortIsLoggedWithItsHolder();
    void anotherUsersConnectionsAreLoggedWithinBounds();

private:
    // The SDK takes one log for the whole run.
    LogRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
};

void TestTcpHelper::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logFolder.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestTcpHelper::cleanupTestCase()
{
    KorvSdkAdaptor::getInstance()->shutdown();
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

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
    LogRecordingSdk& sdk = m_sdk;
    sdk.lines.clear();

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
}

void TestTcpHelper::anotherUsersConnectionsAreLoggedWithinBounds()
{
    if (::geteuid() != 0)
        QSKIP("connecting as another user takes root");
    LogRecordingSdk& sdk = m_sdk;
    sdk.lines.clear();

    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(0);
    QVERIFY(helper.isListening());
    const quint16 port = helper.serverPort();
    // Another account connects a hundred times over, and holds its
    // connections until told: the kernel names the owner of an open socket.
    int hold[2];
    QCOMPARE(::pipe(hold), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(hold[1]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < 100; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(3);
        }
        char end = 0;
        ::read(hold[0], &end, 1);
        ::_exit(0);
    }
    ::close(hold[0]);
    const auto count = [&sdk](const QByteArray& text) {
        int found = 0;
        for (const QByteArray& line : qAsConst(sdk.lines))
            found += line.contains(text) ? 1 : 0;
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(count("100 connections from another user refused"), 1, 30000);
    ::close(hold[1]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The first five one by one, then their count at 10 and 100.
    QCOMPARE(count("connection from another user refused, port"), 5);
    QCOMPARE(count("further refused connections are only counted"), 1);
    QCOMPARE(count("=> 10 connections from another user refused"), 1);
}

ZK_TEST_MAIN(TestTcpHelper)
#include "tst_tcphelper.moc"
