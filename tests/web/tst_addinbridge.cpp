#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/ZkOutLookService.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The calendar add-in's link on its real port, spoken by real sockets, with
// the stand-in's meeting list in add-in mode as the hidden page. The test
// runs on a loopback of its own (scripts/with-private-network.sh).
class TestAddInBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_service->shutdown(); }
    // First: nothing may have been handled before it.
    void signedOutStartIsServedByTheNextSignIn();
    void startIsEchoedEachTime();
    void pageAnswersCarryTheRequest();
    void numericIdComesBackAsText();
    void laterAnswerCarriesWhatIsStored_data();
    void laterAnswerCarriesWhatIsStored();
    void unheardTextsGetNoReply_data();
    void unheardTextsGetNoReply();
    void joinedRequestsAreOneText();
    void secondConnectionReplacesTheFirst();
    void signedOutStartAfterAHandledOneWaitsForTheNextRequest();
    void anotherUserGetsNothing();

private:
    static bool connectAddIn(QTcpSocket& socket);
    // What the client wrote until it reads as one JSON object; empty when
    // nothing came in time.
    static QByteArray nextReply(QTcpSocket& socket, int timeoutMs = 15000);
    void signOutAndIn(const QByteArray& sendMeanwhile, QTcpSocket& addIn);

    QTemporaryDir m_logs;
    ZkOutLookService* m_service = nullptr;
};

namespace {
const quint16 kAddInPort = 10001;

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
} // namespace

bool TestAddInBridge::connectAddIn(QTcpSocket& socket)
{
    socket.connectToHost(QHostAddress::LocalHost, kAddInPort);
    if (!socket.waitForConnected(5000))
        return false;
    // The client takes the connection on its event loop turn.
    QTest::qWait(100);
    return true;
}

QByteArray TestAddInBridge::nextReply(QTcpSocket& socket, int timeoutMs)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        received += socket.readAll();
        if (!received.isEmpty() && QJsonDocument::fromJson(received).isObject())
            return received;
        QTest::qWait(20);
    }
    return received;
}

void TestAddInBridge::initTestCase()
{
    QVERIFY(m_logs.isValid());
    QVERIFY(!ZkTest::signInToStandIn(m_logs.path()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(int(KorvSdkAdaptor::getInstance()->loginState()), 0, 10000);
    // As the home window does.
    m_service = ZkOutLookService::getInstance();
    m_service->loadWeb();
    QTcpSocket probe;
    QVERIFY(connectAddIn(probe));
}

void TestAddInBridge::signOutAndIn(const QByteArray& sendMeanwhile, QTcpSocket& addIn)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->logout();
    QTRY_VERIFY_WITH_TIMEOUT(sdk->loginState() != KorvSDK::ZkLoginStateLoggedIn, 10000);
    QSignalSpy needLogin(m_service, &ZkOutLookService::needLogin);
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    addIn.write(sendMeanwhile);
    QTRY_COMPARE(needLogin.count(), 1);
    QVERIFY(nextReply(addIn, 1500).isEmpty());
    QCOMPARE(starts.count(), 0);
    sdk->login("demo@mivolane.test", "Demo-2024!", false);
    QTRY_COMPARE_WITH_TIMEOUT(int(sdk->loginState()), 0, 10000);
}

void TestAddInBridge::signedOutStartIsServedByTheNextSignIn()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    const QByteArray start = request(QStringLiteral("later"), ZkOutLookService::StartMeeting);
    signOutAndIn(start, addIn);
    // The next sign-in's home window calls loadWeb: the kept start is served.
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    m_service->loadWeb();
    QCOMPARE(starts.count(), 1);
    QCOMPARE(nextReply(addIn), start);
    // Once only.
    m_service->loadWeb();
    QCOMPARE(starts.count(), 1);
}

void TestAddInBridge::startIsEchoedEachTime()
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

void TestAddInBridge::pageAnswersCarryTheRequest()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // Quotes, a backslash and a line end reach the page as the add-in's text.
    const QString data = QStringLiteral("{\"subject\":\"It's a \\\\ test\\n');alert(1);//\"}");
    addIn.write(request(QStringLiteral("m-1"), ZkOutLookService::CreateMeeting, data));
    const QByteArray text = nextReply(addIn);
    // Exactly four members, in key order.
    const QJsonObject reply = objectOf(text);
    QCOMPARE(reply.keys(), (QStringList{"data", "messageId", "subtype", "type"}));
    QVERIFY(text.indexOf("\"data\"") < text.indexOf("\"messageId\""));
    QVERIFY(text.indexOf("\"messageId\"") < text.indexOf("\"subtype\""));
    QVERIFY(text.indexOf("\"subtype\"") < text.indexOf("\"type\""));
    QCOMPARE(reply.value("messageId").toString(), QStringLiteral("m-1"));
    QCOMPARE(reply.value("subtype").toString(), QStringLiteral("OL_CREATEMEETING"));
    QCOMPARE(reply.value("type").toString(), QStringLiteral("KestroOutlookPlugin"));
    const QJsonObject answer = objectOf(reply.value("data").toString().toUtf8());
    QCOMPARE(answer.value("meetingNumber").toString(), QStringLiteral("90031"));
    QCOMPARE(answer.value("request").toString(), data);

    addIn.write(request(QStringLiteral("m-2"), ZkOutLookService::CancelMeeting, QStringLiteral("90031")));
    const QJsonObject cancelled = objectOf(nextReply(addIn));
    QCOMPARE(cancelled.value("messageId").toString(), QStringLiteral("m-2"));
    QCOMPARE(objectOf(cancelled.value("data").toString().toUtf8()).value("cancelled").toString(),
             QStringLiteral("90031"));

    // The page speaking again with nothing asked: the reply cleared them.
    m_service->ScheduleMeetingResult(QStringLiteral("{\"late\":1}"));
    const QJsonObject late = objectOf(nextReply(addIn));
    QCOMPARE(late.value("messageId").toString(), QString());
    QCOMPARE(late.value("subtype").toString(), QString());
    QCOMPARE(late.value("type").toString(), QStringLiteral("KestroOutlookPlugin"));
    QCOMPARE(late.value("data").toString(), QStringLiteral("{\"late\":1}"));
}

void TestAddInBridge::numericIdComesBackAsText()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QJsonObject numbered = objectOf(request(QString(), ZkOutLookService::GetShareInfo));
    numbered.insert(QStringLiteral("messageId"), 42);
    addIn.write(QJsonDocument(numbered).toJson(QJsonDocument::Compact));
    const QJsonObject shared = objectOf(nextReply(addIn));
    QCOMPARE(shared.value("messageId").toString(), QStringLiteral("42"));
    QCOMPARE(shared.value("subtype").toString(), QStringLiteral("OL_GET_SHAREINFO"));
    QVERIFY(shared.value("data").toString().contains(QLatin1String("/j/90001")));
}

// The page's answer goes out with what is stored when it comes: an "exit"
// clears the id and action, a newer request puts its own in their place.
void TestAddInBridge::laterAnswerCarriesWhatIsStored_data()
{
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::addColumn<QString>("messageId");
    QTest::addColumn<QString>("subtype");
    QTest::newRow("nothing") << QByteArray() << QStringLiteral("held") << QStringLiteral("OL_HOLD");
    QTest::newRow("exit") << QByteArray("{\"type\":\"exit\",\"messageId\":\"held\"}") << QString() << QString();
    QTest::newRow("newer request") << request(QStringLiteral("newer"), QStringLiteral("OL_OTHER"))
                                   << QStringLiteral("newer") << QStringLiteral("OL_OTHER");
}

void TestAddInBridge::laterAnswerCarriesWhatIsStored()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, messageId);
    QFETCH(QString, subtype);
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    // An action the page is not asked to run: the request stays stored.
    m_service->recvMsg(QString::fromUtf8(request(QStringLiteral("held"), QStringLiteral("OL_HOLD"))));
    if (!meanwhile.isEmpty())
        m_service->recvMsg(QString::fromUtf8(meanwhile));
    m_service->ScheduleMeetingResult(QStringLiteral("answer"));
    const QJsonObject reply = objectOf(nextReply(addIn));
    QCOMPARE(reply.value("messageId").toString(), messageId);
    QCOMPARE(reply.value("subtype").toString(), subtype);
    QCOMPARE(reply.value("data").toString(), QStringLiteral("answer"));
}

// Texts the client does not act on: the next thing the add-in hears is the
// echo of the start request written after them.
void TestAddInBridge::unheardTextsGetNoReply_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not JSON") << QByteArray("hello");
    QTest::newRow("another type") << QByteArray("{\"type\":\"Other\",\"subtype\":\"OL_START_MEETING\"}");
    QTest::newRow("unknown action") << request(QStringLiteral("u"), QStringLiteral("OL_UNKNOWN"));
}

void TestAddInBridge::unheardTextsGetNoReply()
{
    QFETCH(QByteArray, text);
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    addIn.write(text);
    QVERIFY(addIn.waitForBytesWritten(5000));
    QVERIFY(nextReply(addIn, 1500).isEmpty());
    const QByteArray start = request(QStringLiteral("after"), ZkOutLookService::StartMeeting);
    addIn.write(start);
    QCOMPARE(nextReply(addIn), start);
    QCOMPARE(starts.count(), 1);
}

// Two requests in one arrival are one text: the first is acted on (its
// echo is the whole text), the second never.
void TestAddInBridge::joinedRequestsAreOneText()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    const QByteArray joined = request(QStringLiteral("j1"), ZkOutLookService::StartMeeting) +
                              request(QStringLiteral("j2"), ZkOutLookService::GetShareInfo);
    addIn.write(joined);
    QCOMPARE(nextReply(addIn, 3000), joined);
    QCOMPARE(starts.count(), 1);
    const QByteArray start = request(QStringLiteral("next"), ZkOutLookService::StartMeeting);
    addIn.write(start);
    QCOMPARE(nextReply(addIn), start);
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

// Something was handled in this process: a start kept while signed out is
// not replayed by a later sign-in; the add-in asks again.
void TestAddInBridge::signedOutStartAfterAHandledOneWaitsForTheNextRequest()
{
    QTcpSocket addIn;
    QVERIFY(connectAddIn(addIn));
    signOutAndIn(request(QStringLiteral("kept"), ZkOutLookService::StartMeeting), addIn);
    QSignalSpy starts(m_service, &ZkOutLookService::startMeeting);
    m_service->loadWeb();
    QCOMPARE(starts.count(), 0);
    const QByteArray again = request(QStringLiteral("again"), ZkOutLookService::StartMeeting);
    addIn.write(again);
    QCOMPARE(nextReply(addIn), again);
    QCOMPARE(starts.count(), 1);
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
        "print(len(d))\n").arg(kAddInPort);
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

ZK_TEST_MAIN(TestAddInBridge)
#include "tst_addinbridge.moc"
