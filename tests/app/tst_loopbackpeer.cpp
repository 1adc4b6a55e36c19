/*
 * Checks how the user id behind the far end of a loopback TCP connection is found, with -1 as the
 * answer when no usable row exists. One test opens a real connection inside the test process and
 * expects its own effective user id. The other writes small socket tables to a temporary file and
 * passes that file's name to the same lookup, so malformed rows and other users can be tried
 * without the kernel's table.
 */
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
};

void TestLoopbackPeer::ownConnectionIsOwnUser()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(client.waitForConnected(5000));
    // No event loop runs here, so the wait is what lets the server take the connection before it
    // is asked for.
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket* accepted = server.nextPendingConnection();
    QVERIFY(accepted);
    // The peer's end goes first, because the row sought is the client's, where that end is the
    // local address.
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
    // The ends are swapped here, so uid 0 from this row must not be returned.
    QTest::newRow("the listener's row only") << header + "   0: 0100007F:2711 0100007F:9C40 01 00000000:00000000 "
                                                         "00:00000000 00000000     0        0 12345 1\n"
                                             << -1LL;
    // The addresses match, but the row ends before the uid column.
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
    // Closing flushes the buffered bytes, so the lookup, which gets only the name, finds the whole
    // table.
    file.close();
    QCOMPARE(ZkLoopbackPeer::ownerUid(QHostAddress::LocalHost, 40000, QHostAddress::LocalHost, 10001, file.fileName()),
             uid);
}

ZK_TEST_MAIN(TestLoopbackPeer)
#include "tst_loopbackpeer.moc"
