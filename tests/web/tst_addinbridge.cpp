#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/ZkAddInRequestReader.h"
#include "web/ZkOutLookService.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The calendar add-in's link on its real port, spoken by real sockets, with
// the stand-in's meeting list in add-in mode as the hidden page.
class TestAddInBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_service->shutdown(); }
    void init() { m_readers.clear(); }
    void readerCutsTheStream_data();
    void readerCutsTheStream();
    void startIsEchoedAndBringsTheHomeForward();
    void pageAnswersCarryTheirRequestsId();
    void splitAndJoinedRequestsAreAnsweredInOrder();
    void withdrawnRequestIsNotAnswered();
    void secondConnectionReplacesTheFirst();
    void oversizedRequestDropsTheLink();
    void addInThatNeverReadsIsDropped();
    void anotherUserGetsNothing();
    void signedOutGetsNothingUntilTheNextSignIn();

private:
    // Connects a new add-in.
    static bool connectAddIn(QTcpSocket& socket);
    // The next complete JSON object the client wrote, or an empty one.
    QByteArray nextReply(QTcpSocket& socket, int timeoutMs = 15000);

    QTemporaryDir m_logs;
    ZkOutLookService* m_service = nullptr;
    QHash<QTcpSocket*, ZkAddInRequestReader> m_readers;
};

namespace {
QByteArray request(const QString& messageId, const QString& subtype, const QString& data = QString())
{
    QJsonObject object{{"type", "KestroOutlookPlugin"}, {"messageId", messageId}, {"subtype", subtype}};
    if (!data.isNull())
        object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject objectOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// This process's resident memory, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Every log line written under the folder so far.
QString logsUnder(const QString& folder)
{
    QString text;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}
} // namespace

bool TestAddInBridge::connectAddIn(QTcpSocket& socket)
{
    socket.connectToHost(QHostAddress::LocalHost, ZkOutLookService::getInstance()->tcpHelper()->serverPort());
    return socket.waitForConnected(5000);
}

QByteArray TestAddInBridge::nextReply(QTcpSocket& socket, int timeoutMs)
{
    ZkAddInRequestReader& reader = m_readers[&socket];
    QElapsedTimer clock;
    clock.start();
    QList<QByteArray> replies;
    while (clock.elapsed() < timeoutMs) {
        replies = reader.takeRequests();
        if (!replies.isEmpty())
            break;
        QTest::qWait(20);
        if (socket.bytesAvailable() > 0)
            reader.append(socket.readAll());
    }
    if (replies.isEmpty())
        return QByteArray();
    // Give back what came after the first, for the next call.
    for (int i = 1; i < replies.size(); ++i)
        reader.append(replies.at(i));
    return replies.first();
}

void TestAddInBridge::initTestCase()
{
    QVERIFY(m_logs.isValid());
    QVERIFY(!ZkTest::signInToStandIn(m_logs.path()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(int(KorvSdkAdaptor::getInstance()->loginState()), 0, 10000);
    m_service = ZkOutLookService::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(m_service->tcpHelper()->isListening(), 10000);
    // No page until a request needs it.
    m_service->loadWeb();
    QVERIFY(!m_service->page());
}

void TestAddInBridge::readerCutsTheStream_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("requests");
    QTest::newRow("one") << QList<QByteArray>{"{\"a\":1}"} << QList<QByteArray>{"{\"a\":1}"};
    QTest::newRow("split") << QList<QByteArray>{"{\"a\":", "{\"b\":[1,2]}", "}"}
                           << QList<QByteArray>{"{\"a\":{\"b\":[1,2]}}"};
    QTest::newRow("joined with blanks") << QList<QByteArray>{"{\"a\":1} \r\n{\"b\":2}"}
                                        << QList<QByteArray>{"{\"a\":1}", "{\"b\":2}"};
    QTest::newRow("braces inside strings") << QList<QByteArray>{"{\"a\":\"}{\\\"}\"}"}
                                           << QList<QByteArray>{"{\"a\":\"}{\\\"}\"}"};
    QTest::newRow("noise before") << QList<QByteArray>{"xx]}\"{\"a\":1}"} << QList<QByteArray>{"{\"a\":1}"};
    QTest::newRow("unfinished") << QList<QByteArray>{"{\"a\":\"}"} << QList<QByteArray>{};
}

void TestAddInBridge::readerCutsTheStream()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, requests);
    ZkAddInRequestReader reader;
    for (const QByteArray& bytes : arrivals)
        QVERIFY(reader.append(bytes));
    QCOMPARE(reader.takeRequests(), requests);
    QVERIFY(reader.takeRequests().isEmpty());
}

void TestAddInBridge::startIsEchoedAndBringsTheHomeForward()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    // Spaces and key order as the add-in wrote them: echoed byte for byte.
    const QByteArray start = "{ \"subtype\": \"OL_START_MEETING\", \"messageId\": 5, \"type\": \"KestroOutlookPlugin\" }";
    addIn.write(start);
    QCOMPARE(nextReply(addIn), start);
    QCOMPARE(starts.count(), 1);
    addIn.write(start);
    QCOMPARE(nextReply(addIn), start);
    QCOMPARE(starts.count(), 2);
}

void TestAddInBridge::pageAnswersCarryTheirRequestsId()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // Quotes, a backslash and a line end reach the page as the add-in's text.
    const QString data = QStringLiteral("{\"subject\":\"It's a \\\\ test\\n');alert(1);//\"}");
    addIn.write(request(QStringLiteral("m-1"), ZkOutLookService::CreateMeeting, data));
    const QJsonObject reply = objectOf(nextReply(addIn));
    QCOMPARE(reply.value("messageId").toString(), QStringLiteral("m-1"));
    QCOMPARE(reply.value("subtype").toString(), QStringLiteral("OL_CREATEMEETING"));
    QCOMPARE(reply.value("type").toString(), QStringLiteral("KestroOutlookPlugin"));
    const QJsonObject answer = objectOf(reply.value("data").toString().toUtf8());
    QCOMPARE(answer.value("meetingNumber").toString(), QStringLiteral("90031"));
    QCOMPARE(answer.value("request").toString(), data);

    // An id written as a number comes back as its decimal text.
    QJsonObject numbered = objectOf(request(QString(), ZkOutLookService::GetShareInfo));
    numbered.insert(QStringLiteral("messageId"), 42);
    addIn.write(QJsonDocument(numbered).toJson(QJsonDocument::Compact));
    const QJsonObject shared = objectOf(nextReply(addIn));
    QCOMPARE(shared.value("messageId").toString(), QStringLiteral("42"));
    QCOMPARE(shared.value("subtype").toString(), QStringLiteral("OL_GET_SHAREINFO"));
    QVERIFY(shared.value("data").toString().contains(QLatin1String("/j/90001")));

    // The page speaking again with nothing asked: no request's id.
    m_service->ScheduleMeetingResult(QStringLiteral("{\"late\":1}"));
    const QJsonObject late = objectOf(nextReply(addIn));
    QCOMPARE(late.value("messageId").toString(), QString());
    QCOMPARE(late.value("subtype").toString(), QString());
    QCOMPARE(late.value("data").toString(), QStringLiteral("{\"late\":1}"));
}

void TestAddInBridge::splitAndJoinedRequestsAreAnsweredInOrder()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    const QByteArray first = request(QStringLiteral("a"), ZkOutLookService::CreateMeeting, QStringLiteral("one"));
    const QByteArray second = request(QStringLiteral("b"), ZkOutLookService::CancelMeeting, QStringLiteral("two"));
    const QByteArray third = request(QStringLiteral("c"), ZkOutLookService::GetShareInfo);
    // The first split in two writes; the rest of it, the second and the third joined.
    addIn.write(first.left(10));
    addIn.flush();
    QTest::qWait(100);
    addIn.write(first.mid(10) + second + third);
    const QStringList expected{"a", "b", "c"};
    for (const QString& id : expected) {
        const QJsonObject reply = objectOf(nextReply(addIn));
        QCOMPARE(reply.value("messageId").toString(), id);
    }
    QCOMPARE(m_service->pendingRequests(), 0);
}

void TestAddInBridge::withdrawnRequestIsNotAnswered()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // Withdrawn before the page ran it: the next thing the add-in hears is
    // the answer to its next request.
    const QByteArray start = request(QStringLiteral("s"), ZkOutLookService::StartMeeting);
    addIn.write(request(QStringLiteral("w"), ZkOutLookService::CreateMeeting, QStringLiteral("x")) +
                "{\"type\":\"exit\"}" + start);
    QCOMPARE(nextReply(addIn), start);
    QTRY_COMPARE(m_service->pendingRequests(), 0);
}

void TestAddInBridge::secondConnectionReplacesTheFirst()
{
    QTcpSocket first;
    QVERIFY(connectAddIn(first));
    QTcpSocket second;
    QVERIFY(connectAddIn(second));
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QAbstractSocket::UnconnectedState, 5000);
    const QByteArray start = request(QStringLiteral("2"), ZkOutLookService::StartMeeting);
    second.write(start);
    QCOMPARE(nextReply(second), start);
}

void TestAddInBridge::oversizedRequestDropsTheLink()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    addIn.write("{\"type\":\"KestroOutlookPlugin\",\"data\":\"" + QByteArray(ZkAddInRequestReader::kMaxPending, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(addIn.state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(starts.count(), 0);

    // The next add-in is heard as usual.
    QTcpSocket next;
    QVERIFY(connectAddIn(next));
    const QByteArray start = request(QStringLiteral("n"), ZkOutLookService::StartMeeting);
    next.write(start);
    QCOMPARE(nextReply(next), start);
}

// An add-in that sends start requests (each echoed whole) and never reads:
// the answers waiting for it stay capped and the link is dropped.
void TestAddInBridge::addInThatNeverReadsIsDropped()
{
    // A bare socket: a Qt one would read the answers into this process.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    QVERIFY(fd >= 0);
    const int smallBuffer = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &smallBuffer, sizeof smallBuffer);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_service->tcpHelper()->serverPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);

    const QByteArray start = request(QStringLiteral("flood"), ZkOutLookService::StartMeeting,
                                     QString(60 * 1024, QLatin1Char('x')));
    QVERIFY(start.size() < ZkAddInRequestReader::kMaxPending);
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    const qint64 before = residentBytes();
    qint64 highest = before;
    // 150 MB of requests at most, for 30 s at most.
    const qint64 budget = 150LL * 1024 * 1024;
    qint64 sent = 0;
    int sentOfRequest = 0;
    bool dropped = false;
    QElapsedTimer clock;
    clock.start();
    while (sent < budget && clock.elapsed() < 30000) {
        const ssize_t written = ::send(fd, start.constData() + sentOfRequest, size_t(start.size() - sentOfRequest),
                                       MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            sentOfRequest = (sentOfRequest + int(written)) % start.size();
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            dropped = true;
            break;
        }
        // The client reads what it was sent while this thread's event loop turns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        highest = qMax(highest, residentBytes());
    }
    ::close(fd);
    QVERIFY2(dropped, qPrintable(QStringLiteral("%1 bytes sent").arg(sent)));
    QVERIFY(starts.count() > 0);
    QVERIFY2(highest - before < 64LL * 1024 * 1024,
             qPrintable(QStringLiteral("grew by %1 MB").arg((highest - before) >> 20)));
    QTRY_VERIFY_WITH_TIMEOUT(logsUnder(m_logs.path()).contains(QLatin1String("add-in reads no answers")), 5000);

    // The next add-in is heard as usual.
    QTcpSocket next;
    QVERIFY(connectAddIn(next));
    const QByteArray again = request(QStringLiteral("after"), ZkOutLookService::StartMeeting);
    next.write(again);
    QCOMPARE(nextReply(next), again);
}

void TestAddInBridge::anotherUserGetsNothing()
{
    if (::geteuid() != 0)
        QSKIP("another user's program needs root to be played here");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ||
        !QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("setpriv and the system python3 are needed to play another user");
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    // A program of "nobody" connects, sends a start request and prints how
    // many bytes came back before the link closed or three seconds passed.
    const QString script = QStringLiteral(
        "import socket,sys\n"
        "s=socket.create_connection(('127.0.0.1',%1))\n"
        "s.sendall(sys.argv[1].encode())\n"
        "s.settimeout(3)\n"
        "try:\n  d=s.recv(65536)\nexcept (socket.timeout, ConnectionResetError):\n  d=b''\n"
        "print(len(d))\n").arg(m_service->tcpHelper()->serverPort());
    QProcess other;
    other.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), script,
                 QString::fromUtf8(request(QStringLiteral("x"), ZkOutLookService::StartMeeting))});
    // The client's event loop must run to refuse the connection.
    QTRY_VERIFY_WITH_TIMEOUT(other.state() == QProcess::NotRunning, 20000);
    QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
    QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("0"));
    QCOMPARE(starts.count(), 0);
}

void TestAddInBridge::signedOutGetsNothingUntilTheNextSignIn()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->logout();
    QTRY_VERIFY_WITH_TIMEOUT(sdk->loginState() != KorvSDK::ZkLoginStateLoggedIn, 10000);

    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QSignalSpy needLogin(m_service, &ZkOutLookService::needLogin);
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    const QByteArray start = request(QStringLiteral("later"), ZkOutLookService::StartMeeting);
    addIn.write(start);
    QTRY_COMPARE(needLogin.count(), 1);
    QVERIFY(nextReply(addIn, 1500).isEmpty());
    QCOMPARE(starts.count(), 0);

    // The next sign-in's home window loads the page: the kept start is served.
    sdk->login("demo@mivolane.test", "Demo-2024!", false);
    QTRY_COMPARE_WITH_TIMEOUT(int(sdk->loginState()), 0, 10000);
    m_service->loadWeb();
    QCOMPARE(nextReply(addIn), start);
    QCOMPARE(starts.count(), 1);
}

ZK_TEST_MAIN(TestAddInBridge)
#include "tst_addinbridge.moc"
