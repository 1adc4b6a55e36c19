#include "app/ZkLoopbackPeer.h"
#include "support/TestEnvironment.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The owner of a loopback connection, read from the kernel's socket table.
class TestLoopbackPeer : public QObject
{
    Q_OBJECT

private slots:
    void ownConnectionIsOwnUser();
    void tableRows_data();
    void tableRows();
    void listenerOfThisUserIsNamed();
    void listenerRows_data();
    void listenerRows();
};

void TestLoopbackPeer::ownConnectionIsOwnUser()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket* accepted = server.nextPendingConnection();
    QVERIFY(accepted);
    QCOMPARE(ZkLoopbackPeer::ownerUid(accepted->peerAddress(), accepted->peerPort(), accepted->localAddress(),
                                      accepted->localPort()),
             static_cast<long long>(::geteuid()));
    QVERIFY(ZkLoopbackPeer::isOwnUser(accepted->peerAddress(), accepted->peerPort(), accepted->localAddress(),
                                      accepted->localPort()));
    // The server's end is not the peer's socket.
    QCOMPARE(ZkLoopbackPeer::ownerUid(accepted->localAddress(), accepted->localPort(), accepted->peerAddress(),
                                      quint16(accepted->peerPort() + 1)),
             -1LL);
}

void TestLoopbackPeer::tableRows_data()
{
    const QByteArray header =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<long long>("uid");
    // The peer 127.0.0.1:40000 talking to 127.0.0.1:10001.
    QTest::newRow("another user") << header + "   0: 0100007F:9C40 0100007F:2711 01 00000000:00000000 00:00000000 "
                                              "00000000  1001        0 12345 1\n"
                                  << 1001LL;
    QTest::newRow("the listener's row only") << header + "   0: 0100007F:2711 0100007F:9C40 01 00000000:00000000 "
                                                         "00:00000000 00000000     0        0 12345 1\n"
                                             << -1LL;
    QTest::newRow("short row") << header + "   0: 0100007F:9C40 0100007F:2711 01\n" << -1LL;
    QTest::newRow("uid not a number") << header + "   0: 0100007F:9C40 0100007F:2711 01 00000000:00000000 "
                                                  "00:00000000 00000000  root        0 12345 1\n"
                                      << -1LL;
    QTest::newRow("empty") << QByteArray() << -1LL;
}

void TestLoopbackPeer::tableRows()
{
    QFETCH(QByteArray, table);
    QFETCH(long long, uid);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("tcp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    QCOMPARE(ZkLoopbackPeer::ownerUid(QHostAddress::LocalHost, 40000, QHostAddress::LocalHost, 10001, file.fileName()),
             uid);
}

void TestLoopbackPeer::listenerOfThisUserIsNamed()
{
    // Another process of this user holds a loopback port.
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(server, 1) != 0 ||
            ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ::_exit(1);
        const quint16 port = ntohs(address.sin_port);
        if (::write(ready[1], &port, sizeof port) != sizeof port)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    quint16 port = 0;
    const bool told = ::read(ready[0], &port, sizeof port) == sizeof port;
    ::close(ready[0]);
    const QString described = ZkLoopbackPeer::describeListener(port);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    QVERIFY(told);
    QVERIFY2(described.endsWith(QStringLiteral("(process %1) of this user").arg(holder)), qPrintable(described));
    QVERIFY2(described.startsWith(QLatin1Char('"') + QCoreApplication::applicationName().left(15) + QLatin1Char('"')),
             qPrintable(described));

    // This process's own listener, on the any address.
    QTcpServer own;
    QVERIFY(own.listen(QHostAddress::AnyIPv4, 0));
    QCOMPARE(ZkLoopbackPeer::describeListener(own.serverPort()), QStringLiteral("this client itself"));
}

void TestLoopbackPeer::listenerRows_data()
{
    const QByteArray header =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";
    const QByteArray tail = " 00000000:00000000 00:00000000 00000000";
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("described");
    // Port 10001 is 2711.
    QTest::newRow("another user on loopback")
        << header + "   0: 0100007F:2711 00000000:0000 0A" + tail + "  1001        0 4711 1\n"
        << QStringLiteral("a program of another user (uid 1001)");
    QTest::newRow("the system on the any address")
        << header + "   0: 00000000:2711 00000000:0000 0A" + tail + "     0        0 4711 1\n"
        << (::geteuid() == 0 ? QStringLiteral("a program of this user")
                             : QStringLiteral("a program of the system (uid 0)"));
    QTest::newRow("IPv6 any address")
        << header + "   0: 00000000000000000000000000000000:2711 00000000000000000000000000000000:0000 0A" + tail +
               "  1002        0 4711 1\n"
        << QStringLiteral("a program of another user (uid 1002)");
    QTest::newRow("a connection, not a listener")
        << header + "   0: 0100007F:2711 0100007F:9C40 01" + tail + "  1001        0 4711 1\n"
        << QStringLiteral("a program the socket tables do not list as listening on it");
    QTest::newRow("another port")
        << header + "   0: 0100007F:2712 00000000:0000 0A" + tail + "  1001        0 4711 1\n"
        << QStringLiteral("a program the socket tables do not list as listening on it");
    QTest::newRow("another address")
        << header + "   0: 0201A8C0:2711 00000000:0000 0A" + tail + "  1001        0 4711 1\n"
        << QStringLiteral("a program the socket tables do not list as listening on it");
    QTest::newRow("short row") << header + "   0: 0100007F:2711 00000000:0000 0A\n"
                               << QStringLiteral("a program the socket tables do not list as listening on it");
    QTest::newRow("no table") << QByteArray()
                              << QStringLiteral("a program the socket tables do not list as listening on it");
}

void TestLoopbackPeer::listenerRows()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, described);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("tcp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    QCOMPARE(ZkLoopbackPeer::describeListener(10001, {file.fileName()}, folder.path()), described);
}

ZK_TEST_MAIN(TestLoopbackPeer)
#include "tst_loopbackpeer.moc"
