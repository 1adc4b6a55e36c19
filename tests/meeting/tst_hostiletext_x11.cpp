#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/inotify.h>
#include <unistd.h>

// The real client in a meeting of the stand-in whose people send hostile
// texts: names of tiles and reminders, the subject, a caption, a request to
// speak, and chat messages while the chat window is closed (pictures of
// /dev/ptmx, /dev/zero and a local file, a heading, control and
// bidirectional characters, 64 KiB). The client keeps answering its window
// manager throughout, its memory stays flat, the local picture is never
// opened and never on screen.
class TestHostileTextX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileChatAndNames();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The scenario's stand-in for a picture on the receiver's disk.
const QString kScenarioPicture = QStringLiteral("/tmp/zk-hostile-picture.png");
constexpr int kHostileMessages = 6;
// What answering means: every ping answered within 100 ms; on this shared
// machine one in twenty may be late, none by a stall a user would notice.
constexpr qint64 kPromptMs = 100;
constexpr qint64 kStallMs = 1000;
constexpr qint64 kMemoryGrowthKb = 64 * 1024;

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The client runs at this scale; it logs logical pixels.
constexpr double kScale = 1.25;

// The share of white samples inside the bubble's white box.
double bubbleWhite(const QImage& screen, const QRect& bubble)
{
    if (bubble.isEmpty())
        return 0;
    const QRect box(qRound((bubble.x() + 4) * kScale), qRound((bubble.y() + 4) * kScale),
                    qRound((bubble.width() - 8) * kScale), qRound((bubble.height() - 20) * kScale));
    int white = 0;
    int samples = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2) {
        for (int x = box.left(); x <= box.right(); x += 2) {
            white += screen.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            ++samples;
        }
    }
    return samples > 0 ? double(white) / samples : 0;
}

// Pixels of the local picture's pure red on the screen.
int redPixels(const QImage& screen)
{
    int red = 0;
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2)
            red += screen.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return red;
}
} // namespace

void TestHostileTextX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestHostileTextX11::hostileChatAndNames()
{
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    const QString picture = pictures.filePath(QStringLiteral("picture.png"));
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QVERIFY(red.save(picture));
    // The scenario's meeting, its local picture made this one.
    QByteArray scenarioText = QJsonDocument(StartedClient::shippedScenario()).toJson();
    QVERIFY(scenarioText.contains(kScenarioPicture.toUtf8()));
    scenarioText.replace(kScenarioPicture.toUtf8(), picture.toUtf8());

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(picture).constData(), IN_OPEN | IN_ACCESS) >= 0);

    StartedClient::Options options;
    options.scenarioBase = QJsonDocument::fromJson(scenarioText).object();
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(kScale));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90045"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    const qint64 pid = run.process()->processId();
    // Measured from Alice's tile on screen: the first OpenGL tile loads the
    // driver and has it compile its shaders (a second or more and some 40 MB
    // with Mesa's software rasteriser), once and before any text arrives.
    const QRect meetingFrame = ZkX11::geometry(meeting);
    const QColor alice = ZkX11::shownThroughI420(QColor(0xC6, 0x28, 0x28));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::pixelsNear(ZkX11::grab(meetingFrame), QRect(QPoint(), meetingFrame.size()), alice, 20) > 500, 15000);
    const qint64 startKb = residentKb(pid);
    qInfo("tile at %lld kB", startKb);
    QVERIFY(startKb > 0);

    // Until every hostile message has reached the bubble: the client asked
    // all along, the bubble looked at in every round. The bubble goes three
    // seconds after the last message: each round reads the screen once, the
    // messages counted before it, so that a round that comes too late fails
    // within the minute instead of waiting on a bubble already gone.
    QList<qint64> answers;
    qint64 peakKb = startKb;
    int received = 0;
    int shownUpTo = 0;
    QElapsedTimer clock;
    clock.start();
    while (shownUpTo < kHostileMessages && clock.elapsed() < 60000) {
        answers.append(ZkX11::pingMs(meeting, int(kStallMs)));
        QVERIFY2(answers.last() >= 0, qPrintable(QStringLiteral("no answer after %1 pings").arg(answers.size())));
        peakKb = qMax(peakKb, residentKb(pid));
        received = client.sdkLog().count(QLatin1String("chat page delivered msgType:0 withdraw:0"));
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QCOMPARE(redPixels(screen), 0);
        const QRect place = ZkX11::chatBubbleIn(screen, ZkX11::geometry(meeting), kScale);
        // The bubble is its white box with a line of small text, whatever the message held.
        if (received > shownUpTo && !place.isEmpty()) {
            shownUpTo = received;
            ZkX11::screenshot(QStringLiteral("hostiletext-bubble-%1.png").arg(shownUpTo));
            const double white = bubbleWhite(screen, place);
            QVERIFY2(white >= 0.6, qPrintable(QStringLiteral("bubble %1: %2 white").arg(shownUpTo).arg(white)));
        }
        QTest::qWait(50);
    }
    QCOMPARE(received, kHostileMessages);
    QCOMPARE(shownUpTo, kHostileMessages);
    // The caption and the request to speak came on the way.
    QVERIFY(client.sdkLog().contains(QLatin1String("rtcsdk: caption action=add")));
    QVERIFY(client.sdkLog().contains(QLatin1String("rtcsdk: speaking application requestSpeak")));
    ZkX11::screenshot(QStringLiteral("hostiletext-meeting.png"));
    QCOMPARE(redPixels(QGuiApplication::primaryScreen()->grabWindow(0).toImage()), 0);

    std::sort(answers.begin(), answers.end());
    const qint64 late = answers.at(answers.size() * 19 / 20);
    qInfo("%d pings: median %lld ms, 95th %lld ms, slowest %lld ms; memory %lld -> peak %lld kB",
          int(answers.size()), answers.at(answers.size() / 2), late, answers.last(), startKb, peakKb);
    QVERIFY2(late <= kPromptMs, qPrintable(QString::number(late)));
    QVERIFY2(peakKb - startKb < kMemoryGrowthKb, qPrintable(QString::number(peakKb - startKb)));
    char events[4096];
    QVERIFY2(read(watch, events, sizeof events) <= 0, "the local picture was opened");
    close(watch);
    QCOMPARE(run.process()->state(), QProcess::Running);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHostileTextX11)
#include "tst_hostiletext_x11.moc"
