/*
 * Drives ZkTcpHelper over real loopback sockets and checks what it reports, passes on and sends. A
 * test usually starts a helper on the shared port, connects a QTcpSocket in the add-in's role and
 * watches recvMsg or stateChanged through a QSignalSpy. Helper and add-in live on one thread, so
 * bytes and signals move while a wait runs the event loop. Helpers are locals: the next test needs
 * the port free again, and two tests cannot run at once on the same loopback.
 */
#include "support/TestEnvironment.h"
#include "web/ZkTcpHelper.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The add-in's local link on its own port, spoken by real sockets. The test
// runs on a loopback of its own (scripts/with-private-network.sh).
class TestTcpHelper : public QObject
{
    Q_OBJECT

private slots:
    void listenReportsAtOnce_data();
    void listenReportsAtOnce();
    void eachArrivalIsOneText_data();
    void eachArrivalIsOneText();
    void largeArrivalsComeInCappedPieces();
    void dataGoesOutUnchanged();
    void nothingIsWrittenWithoutAnAddIn();
    void secondAddInReplacesTheFirst();
    void anotherUsersConnectionIsRefused();

private:
    // Nothing else may listen here on this loopback, or the "free port" row fails.
    static constexpr int kPort = 10001;
    // Connects an add-in and lets the helper take it.
    static bool connectAddIn(QTcpSocket& socket);
};

// False means the connection did not come up within five seconds. The system completes a
// connection as soon as it is in the listener's queue, so true alone would not show that the
// helper has accepted it; the fixed pause gives it time for that.
bool TestTcpHelper::connectAddIn(QTcpSocket& socket)
{
    socket.connectToHost(QHostAddress::LocalHost, kPort);
    if (!socket.waitForConnected(5000))
        return false;
    // The helper takes the connection on its own event loop turn.
    QTest::qWait(100);
    return true;
}

void TestTcpHelper::listenReportsAtOnce_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("state");
    QTest::newRow("free port") << false << int(ZkTcpHelper::Succeeded);
    QTest::newRow("taken port, after the retries") << true << int(ZkTcpHelper::Failed);
}

// The holder has to occupy the port before the helper tries it. In the "taken" row the helper then
// runs through its retries inside listenLocalhost and reports Failed.
void TestTcpHelper::listenReportsAtOnce()
{
    QFETCH(bool, taken);
    QFETCH(int, state);
    QTcpServer holder;
    if (taken)
        QVERIFY(holder.listen(QHostAddress::LocalHost, kPort));
    ZkTcpHelper helper(nullptr);
    QSignalSpy states(&helper, &ZkTcpHelper::stateChanged);
    helper.listenLocalhost(kPort);
    // Retried at once, with no pause: the report comes before the call returns.
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first().at(0).value<ZkTcpHelper::EpType>(), ZkTcpHelper::Server);
    QCOMPARE(int(states.first().at(1).value<ZkTcpHelper::State>()), state);
    // The third argument stays empty in both rows, on failure too.
    QCOMPARE(states.first().at(2).toString(), QString());
    // The holder must have kept its port. The probes below would reach the holder here, so this
    // row ends.
    if (taken) {
        QVERIFY(holder.isListening());
        return;
    }
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, kPort);
    QVERIFY(probe.waitForConnected(5000));
    // Bound to 127.0.0.1 alone, not to every address of the machine.
    QTcpSocket elsewhere;
    // On Linux the whole 127.x.x.x range is loopback, so a listener on every address would accept
    // this. A refusal, unlike a timeout, shows that no one listens there.
    elsewhere.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), kPort);
    QVERIFY(!elsewhere.waitForConnected(5000));
    QCOMPARE(elsewhere.error(), QAbstractSocket::ConnectionRefusedError);
}

void TestTcpHelper::eachArrivalIsOneText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("request") << QByteArray("{\"type\":\"KestroOutlookPlugin\"}")
                             << QStringLiteral("{\"type\":\"KestroOutlookPlugin\"}");
    QTest::newRow("two joined stay one text") << QByteArray("{\"a\":1}{\"b\":2}") << QStringLiteral("{\"a\":1}{\"b\":2}");
    // The length is given because the constructor would otherwise stop at the NUL itself: 7 bytes
    // of JSON, the NUL and 4 of "tail" make 12.
    QTest::newRow("cut at a NUL") << QByteArray("{\"a\":1}\0tail", 12) << QStringLiteral("{\"a\":1}");
    // Three bytes, e4 bc 9a, become the one character U+4F1A.
    QTest::newRow("UTF-8") << QByteArray("{\"data\":\"\xe4\xbc\x9a\"}") << QStringLiteral("{\"data\":\"\u4f1a\"}");
}

void TestTcpHelper::eachArrivalIsOneText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(kPort);
    QSignalSpy texts(&helper, &ZkTcpHelper::recvMsg);
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    addIn.write(bytes);
    QVERIFY(texts.wait(5000));
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.first().first().toString(), text);
}

// A sender that never stops hands over at most one cap's worth per text.
void TestTcpHelper::largeArrivalsComeInCappedPieces()
{
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(kPort);
    QSignalSpy texts(&helper, &ZkTcpHelper::recvMsg);
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // Four caps' worth of ASCII, so that characters in the texts and bytes on the wire count the
    // same.
    const int total = int(ZkTcpHelper::kMaxArrival) * 4;
    addIn.write(QByteArray(total, 'x'));
    QVERIFY(addIn.waitForBytesWritten(5000));
    const auto received = [&texts] {
        int sum = 0;
        for (const QList<QVariant>& arguments : qAsConst(texts))
            sum += arguments.first().toString().size();
        return sum;
    };
    // The sum is compared, not the number of texts, since a read may bring less than a cap. Pieces
    // that lose or repeat bytes never settle on the total.
    QTRY_COMPARE_WITH_TIMEOUT(received(), total, 10000);
    QVERIFY(texts.count() >= 4);
    for (const QList<QVariant>& arguments : qAsConst(texts))
        QVERIFY(arguments.first().toString().size() <= ZkTcpHelper::kMaxArrival);
}

void TestTcpHelper::dataGoesOutUnchanged()
{
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(kPort);
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // Five bytes with NULs at both ends of the pair ff fe, which is not valid UTF-8: a detour
    // through text would change them.
    const QByteArray data("\x00\xff\xfe\x00{", 5);
    helper.sendDataMsg(data);
    // No length, no terminator.
    helper.sendMsg(QStringLiteral("{\"a\":\"\u4f1a\"}"));
    const QByteArray expected = data + QByteArray("{\"a\":\"\xe4\xbc\x9a\"}");
    QByteArray received;
    // Each try drains the socket and appends, so pieces from earlier tries are kept. The two sends
    // arrive as one run of 5 + 11 = 16 bytes.
    QTRY_VERIFY_WITH_TIMEOUT((received += addIn.readAll()).size() >= expected.size(), 5000);
    QCOMPARE(received, expected);
}

void TestTcpHelper::nothingIsWrittenWithoutAnAddIn()
{
    ZkTcpHelper helper(nullptr);
    helper.sendMsg(QStringLiteral("lost"));
    helper.listenLocalhost(kPort);
    helper.sendMsg(QStringLiteral("lost"));
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    helper.sendMsg(QStringLiteral("kept"));
    // "kept" is 4 bytes; had either earlier text been queued for the add-in, 8 or 12 would arrive.
    QTRY_COMPARE_WITH_TIMEOUT(addIn.bytesAvailable(), qint64(4), 5000);
    QCOMPARE(addIn.readAll(), QByteArray("kept"));
    // Gone: a write fails quietly, and the next add-in is heard.
    QSignalSpy states(&helper, &ZkTcpHelper::stateChanged);
    addIn.disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 1, 5000);
    QCOMPARE(states.first().at(0).value<ZkTcpHelper::EpType>(), ZkTcpHelper::Client);
    QCOMPARE(states.first().at(1).value<ZkTcpHelper::State>(), ZkTcpHelper::Disconnected);
    helper.sendMsg(QStringLiteral("lost"));
}

void TestTcpHelper::secondAddInReplacesTheFirst()
{
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(kPort);
    QSignalSpy texts(&helper, &ZkTcpHelper::recvMsg);
    QTcpSocket first;
    QVERIFY(connectAddIn(first));
    QTcpSocket second;
    QVERIFY(connectAddIn(second));
    // The first socket learns that it was dropped while the event loop runs, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QAbstractSocket::UnconnectedState, 5000);
    second.write("second");
    QVERIFY(texts.wait(5000));
    QCOMPARE(texts.first().first().toString(), QStringLiteral("second"));
    helper.sendMsg(QStringLiteral("answer"));
    QTRY_COMPARE_WITH_TIMEOUT(second.bytesAvailable(), qint64(6), 5000);
}

// Another account's program is not this user's add-in: its connection is
// closed unread, and the add-in already connected keeps its link.
void TestTcpHelper::anotherUsersConnectionIsRefused()
{
    // The child below changes its user id, which an ordinary account may not do.
    if (::geteuid() != 0)
        QSKIP("connecting as another user takes root");
    ZkTcpHelper helper(nullptr);
    helper.listenLocalhost(kPort);
    QSignalSpy texts(&helper, &ZkTcpHelper::recvMsg);
    QTcpSocket own;
    QVERIFY(connectAddIn(own));

    // The child says how it ended through a pipe: the application may reap
    // children itself.
    int result[2];
    // Non-blocking, because the parent polls the pipe on the thread that also runs the helper; a
    // blocking read would stop the helper from refusing the child.
    QCOMPARE(::pipe2(result, O_NONBLOCK), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(result[0]);
        // Sends one letter and leaves by _exit, so the forked copy runs no destructors or exit
        // handlers of the test: u for no user switch, c for no connection, r for a closed link, a
        // for an answer.
        const auto end = [&result](char code) {
            ::write(result[1], &code, 1);
            ::_exit(0);
        };
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            end('u');
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(kPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            end('c');
        const char request[] = "{\"type\":\"KestroOutlookPlugin\"}";
        ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
        // Ends when the client closes the link (0) or resets it (-1).
        char byte = 0;
        end(::recv(fd, &byte, 1, 0) <= 0 ? 'r' : 'a');
    }
    ::close(result[1]);
    // Zero means no letter yet. Once one is read, the test of code comes first and the pipe is not
    // read again.
    char code = 0;
    // The helper refuses on this thread's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(code != 0 || ::read(result[0], &code, 1) == 1, 10000);
    ::close(result[0]);
    ::waitpid(child, nullptr, WNOHANG);
    if (code == 'u')
        QSKIP("this system cannot switch to another user here");
    QCOMPARE(code, 'r');
    // A closed link is not enough: the request must not have come out as a text either.
    QCOMPARE(texts.count(), 0);
    QCOMPARE(own.state(), QAbstractSocket::ConnectedState);
    own.write("own");
    QVERIFY(texts.wait(5000));
    QCOMPARE(texts.first().first().toString(), QStringLiteral("own"));
}

ZK_TEST_MAIN(TestTcpHelper)
#include "tst_tcphelper.moc"
