/*
 * Runs two annotation_peer processes and checks that what one draws, cleans or stops is reported
 * by the other. Commands go to a process as lines on its standard input; JSON lines come back on
 * its standard output and are queued as events, which await() picks by name. The two peers of a
 * test share one runtime directory but have a temporary home each. The first peer must report
 * "joined" before the second is started, and later steps rest on the events taken by earlier ones,
 * so their order matters.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One annotation_peer process with its own HOME and account.
class Peer
{
public:
    Peer(const QString& runtime, const QString& account, const QString& password, const QString& size)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Settings, data and cache go under the temporary home, so the peers share none of them
        // with each other or with the user running the test.
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral(".cache")));
        // Unlike the home, this directory comes from the test and is the same for both peers.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        // Error output passes straight to the test's own, which leaves standard output to the
        // event lines alone.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // ZK_BIN_DIR must name the folder holding the program. start() reports no failure here: a
        // program that can't run shows up as an empty "joined" event in the test.
        m_process.start(qEnvironmentVariable("ZK_BIN_DIR") + QStringLiteral("/annotation_peer"),
                        {account, password, QStringLiteral("90020"), size});
    }
    ~Peer()
    {
        // Asks the process to leave by itself and kills it only after five seconds. The last wait
        // collects a killed process before m_process is destroyed.
        send("quit");
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    void send(const char* command)
    {
        // The line break ends the command. No event loop runs between the test's steps, so the
        // wait is what pushes the buffered bytes out.
        m_process.write(QByteArray(command) + '\n');
        m_process.waitForBytesWritten(1000);
    }

    // The next event of that name (earlier ones are kept for later questions).
    QJsonObject await(const QString& event, int timeoutMs = 30000)
    {
        // Looks through the kept events first, then reads for up to 100 ms and looks again. When
        // it gives up it returns an empty object, so callers check isEmpty() or compare a value
        // that an empty object can't give.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            // Takes the oldest match out of the list, so three calls with the same name give three
            // successive events.
            for (int i = 0; i < m_events.size(); ++i) {
                if (m_events.at(i).value("event").toString() == event)
                    return m_events.takeAt(i);
            }
            m_process.waitForReadyRead(100);
            while (m_process.canReadLine()) {
                const QJsonDocument line = QJsonDocument::fromJson(m_process.readLine());
                // Output that isn't a JSON object is dropped.
                if (line.isObject())
                    m_events << line.object();
            }
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
                break;
        }
        return QJsonObject();
    }

private:
    // Declared before m_process and so destroyed after it: the directory is removed only once the
    // process is gone.
    QTemporaryDir m_home;
    QProcess m_process;
    QList<QJsonObject> m_events;
};

QList<int> ints(const QJsonArray& array)
{
    // Points arrive as one flat list x, y, x, y; an entry that isn't an integer becomes 0.
    QList<int> values;
    for (const QJsonValue& value : array)
        values << value.toInt();
    return values;
}

// What the drawer sends for a canvas point: 0..1000 of its whole window.
int sent(int pixel, int size)
{
    // The cast cuts the fraction off: pixel 100 of a 1280 wide canvas is 78.125 and gives 78. The
    // results are compared exactly, so rounding here instead would break the tests.
    return int(float(pixel) * (1000.0f / float(size)));
}

} // namespace

// Two participants in separate processes, each with the stand-in SDK, meet in
// one meeting: strokes, request-all, clean and stop reach the other side.
class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whiteboardStrokesReachThePeer();
    void annotationStrokesReachThePeer();

private:
    QTemporaryDir m_runtime;
};

void TestRoundTrip::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // The XDG rules want a runtime directory that only its owner can enter (0700).
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestRoundTrip::whiteboardStrokesReachThePeer()
{
    Peer a(m_runtime.path(), QStringLiteral("demo@mivolane.test"), QStringLiteral("Demo-2024!"),
           QStringLiteral("1280x720"));
    QVERIFY(!a.await("joined").isEmpty());
    Peer b(m_runtime.path(), QStringLiteral("peer@mivolane.test"), QStringLiteral("Peer-2024!"),
           QStringLiteral("960x540"));
    QVERIFY(!b.await("joined").isEmpty());

    a.send("start");
    // Both sides are told the name of the one who started the board, the starter included.
    QCOMPARE(a.await("whiteboardStart").value("name").toString(), QStringLiteral("Demo User"));
    QCOMPARE(b.await("whiteboardStart").value("name").toString(), QStringLiteral("Demo User"));
    a.send("board");
    const QJsonObject board = a.await("board");
    QVERIFY(!board.isEmpty());
    a.send("draw");
    // The canvas size comes from the peer, as the expected points depend on it.
    const QJsonObject drawn = a.await("drawn");
    const int w = drawn.value("width").toInt();
    const int h = drawn.value("height").toInt();

    // B has no board open yet: the strokes reach its SDK bridge live all the same.
    for (int i = 0; i < 3; ++i) {
        // Taking the three live events here also empties the queue of them; otherwise the waits
        // after "board" would get these instead of the repeated ones.
        const QJsonObject live = b.await("whiteboardLine");
        QVERIFY(!live.isEmpty());
        QVERIFY(!live.value("receiving").toBool());
    }
    // B opens its board late: the strokes come again by request-all.
    b.send("board");
    QList<QJsonObject> lines;
    for (int i = 0; i < 3; ++i)
        lines << b.await("whiteboardLine");
    // The repeated strokes keep the order they were drawn in, so the index tells which one is
    // checked.
    QCOMPARE(lines.at(0).value("width").toInt(), 2);
    QCOMPARE(lines.at(0).value("color").toString(), QStringLiteral("#2081bfff"));
    QCOMPARE(lines.at(0).value("type").toInt(), 2);
    QCOMPARE(ints(lines.at(0).value("points").toArray()),
             QList<int>({sent(100, w), sent(100, h), sent(200, w), sent(150, h), sent(300, w), sent(100, h)}));
    QCOMPARE(lines.at(1).value("width").toInt(), 15);
    QCOMPARE(lines.at(1).value("color").toString(), QStringLiteral("#ff6666ff"));
    QCOMPARE(lines.at(2).value("width").toInt(), 25);
    QCOMPARE(lines.at(2).value("color").toString(), QStringLiteral("#00000000"));
    QCOMPARE(lines.at(2).value("type").toInt(), 3);
    for (const QJsonObject& line : lines) {
        // This flag tells a stroke repeated by request-all from a live one, where it was false
        // above.
        QVERIFY(line.value("receiving").toBool());
        QCOMPARE(line.value("lineId").toString().size(), 32);
        QVERIFY(line.value("isEnd").toBool());
    }

    // Live strokes once both boards are open.
    a.send("draw");
    // Only the first new stroke is taken. Others may stay queued, because the waits below ask for
    // different names.
    QCOMPARE(b.await("whiteboardLine").value("width").toInt(), 2);

    a.send("clean");
    // The clean is reported to its sender too, and neither side may have a stroke left.
    QCOMPARE(a.await("whiteboardClean").value("remaining").toInt(), 0);
    QCOMPARE(b.await("whiteboardClean").value("remaining").toInt(), 0);
    a.send("stop");
    QVERIFY(!a.await("whiteboardStop").isEmpty());
    QVERIFY(!b.await("whiteboardStop").isEmpty());
}

void TestRoundTrip::annotationStrokesReachThePeer()
{
    Peer a(m_runtime.path(), QStringLiteral("demo@mivolane.test"), QStringLiteral("Demo-2024!"),
           QStringLiteral("1280x720"));
    QVERIFY(!a.await("joined").isEmpty());
    Peer b(m_runtime.path(), QStringLiteral("peer@mivolane.test"), QStringLiteral("Peer-2024!"),
           QStringLiteral("960x540"));
    QVERIFY(!b.await("joined").isEmpty());
    a.send("layer");
    const QJsonObject layer = a.await("layer");
    a.send("draw");
    QCOMPARE(a.await("drawn").value("shown").toInt(), 1);
    const QJsonObject line = b.await("annotationLine");
    QCOMPARE(line.value("sourceId").toString(), QStringLiteral("content@round-trip"));
    QCOMPARE(line.value("width").toInt(), 3);
    QCOMPARE(line.value("color").toString(), QStringLiteral("#ff6666ff"));
    const int w = layer.value("width").toInt();
    const int h = layer.value("height").toInt();
    // A press adds no point: the stroke starts at the first move.
    QCOMPARE(ints(line.value("points").toArray()),
             QList<int>({sent(100, w), sent(85, h), sent(150, w), sent(120, h)}));
    // The sender's acknowledgement must name the very line that the other side received.
    QCOMPARE(a.await("annotationAck").value("lineId").toString(), line.value("lineId").toString());
    // Undrawn about a second later.
    QCOMPARE(a.await("faded").value("shown").toInt(), 0);
    a.send("clean");
    QVERIFY(!a.await("annotationClean").isEmpty());
    QVERIFY(!b.await("annotationClean").isEmpty());
}

// This process draws nothing itself; the peers do, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
