#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The host console of the real client against the stand-in: the host's
// button in meeting 90099 and in the user's own room 90009 opens the console
// page of that meeting.
class TestHostConsoleX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostButtonOpensTheMeetingsConsole_data();
    void hostButtonOpensTheMeetingsConsole();
    void consoleOrdersReachTheMeeting();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

// The last place the console page logged for its control `id`, on screen in the console window `frame`.
QPoint consoleControl(const QString& log, const QString& id, const QRect& frame)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("console control %1 at (\\d+),(\\d+) in (\\d+)x(\\d+)").arg(id)).globalMatch(log);
    while (it.hasNext())
        last = it.next();
    if (!last.hasMatch())
        return QPoint();
    // The page fills the window below its title bar.
    const double scale = double(frame.width()) / last.captured(3).toInt();
    const int viewTop = frame.bottom() + 1 - qRound(last.captured(4).toInt() * scale);
    return QPoint(frame.left() + qRound(last.captured(1).toInt() * scale),
                  viewTop + qRound(last.captured(2).toInt() * scale));
}

bool clickAt(const QPoint& at)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
        return false;
    QTest::qWait(300);
    return ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

void TestHostConsoleX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestHostConsoleX11::hostButtonOpensTheMeetingsConsole_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("hosted meeting") << QStringLiteral("90099");
    QTest::newRow("own room") << QStringLiteral("90009");
}

void TestHostConsoleX11::hostButtonOpensTheMeetingsConsole()
{
    QFETCH(QString, number);
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, number, &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    // The service makes the user host a second in, with the meeting's console address.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: host authority 1")), 15000);
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(meeting));
    // "主持会议" sits third on the toolbar, after "更多" and "全屏".
    QVERIFY(ZkX11::clickInMeeting(meeting, 181, 600));
    const QString console = ZkX11::waitForOtherWindow(QStringLiteral("^主持会议$"), {meeting, homeWindow});
    QVERIFY2(!console.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(2500);
    ZkX11::screenshot(QStringLiteral("hostconsole-open-%1.png").arg(number));
    QVERIFY(client.sdkLog().contains(QStringLiteral("conferenceNo=%1").arg(number)));
    const QRect frame = ZkX11::geometry(console);
    QVERIFY2(frame.width() >= 1000 * 1.25 - 2, qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(!screen.isNull());
    // The dark title bar on top, the page's white body below it.
    QCOMPARE(screen.pixelColor(frame.center().x(), frame.top() + 15).name(), QStringLiteral("#242936"));
    QCOMPARE(screen.pixelColor(frame.center().x(), frame.bottom() - 40).name(), QStringLiteral("#ffffff"));
    // The address holds the account's key: it reaches the log only masked.
    QVERIFY(!client.sdkLog().contains(QLatin1String("standin-console-key")));
    // Its close button, at the right end of the title bar, answers a real click.
    QVERIFY(ZkX11::clickAt(QPoint(frame.right() - qRound(15 * 1.25), frame.top() + qRound(15 * 1.25))));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("^主持会议$")).isEmpty(), 10000);
    QVERIFY(run.stop());
}

void TestHostConsoleX11::consoleOrdersReachTheMeeting()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90099"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: host authority 1")), 15000);
    // Two people wait: the host is told.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("holdcount:2")), 15000);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 181, 600));
    const QString console = ZkX11::waitForOtherWindow(QStringLiteral("^主持会议$"), {meeting, homeWindow});
    QVERIFY2(!console.isEmpty(), qPrintable(client.sdkLog()));
    const QRect frame = ZkX11::geometry(console);
    QTRY_VERIFY_WITH_TIMEOUT(!consoleControl(client.sdkLog(), QStringLiteral("console-admit"), frame).isNull(), 20000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("hostconsole-people.png"));

    // Before the admission only Alice's tile is there beside the user's.
    const QRect meetingFrame = ZkX11::geometry(meeting);
    // Their cameras' colours as the OpenGL tiles show them.
    const QColor henry = ZkX11::shownThroughI420(QColor(0x2E, 0x7D, 0x32));
    const QColor iris = ZkX11::shownThroughI420(QColor(0xAD, 0x14, 0x57));
    const auto tilesOf = [&meetingFrame](const QColor& colour) {
        // Scaled and filtered on the way: edges come back a few steps off.
        return ZkX11::pixelsNear(ZkX11::grab(meetingFrame), QRect(QPoint(), meetingFrame.size()), colour, 20);
    };
    QVERIFY(tilesOf(henry) < 20 && tilesOf(iris) < 20);

    // Admitted from the console: nobody waits any more, and the two who waited
    // join the meeting, each with a tile of their own.
    int mark = client.sdkLog().size();
    QVERIFY(clickAt(consoleControl(client.sdkLog(), QStringLiteral("console-admit"), frame)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String("rtcsdk: console admits the waiting room")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String("holdcount:0")), 10000);
    for (const char* joined : {"rtcsdk: participant joined: 200098@mivolane.test",
                               "rtcsdk: participant joined: 200099@mivolane.test"})
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String(joined)), 10000);
    // The console covers part of the meeting: the meeting comes to the front to be looked at.
    QVERIFY(ZkX11::activate(meeting));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("hostconsole-admitted.png"));
    QTRY_VERIFY_WITH_TIMEOUT(tilesOf(henry) > 500 && tilesOf(iris) > 500, 15000);
    QVERIFY(ZkX11::activate(console));

    // Everyone muted, from the page that came back: the participants' streams come again with their
    // microphones off.
    QTRY_VERIFY_WITH_TIMEOUT(
        !consoleControl(client.sdkLog().mid(mark), QStringLiteral("console-mute-all"), frame).isNull(), 10000);
    mark = client.sdkLog().size();
    QVERIFY(clickAt(consoleControl(client.sdkLog(), QStringLiteral("console-mute-all"), frame)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String("rtcsdk: console mutes everyone")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String("setVideoCells")), 10000);

    // Alice renamed, her name typed into her row.
    QTRY_VERIFY_WITH_TIMEOUT(
        !consoleControl(client.sdkLog().mid(mark), QStringLiteral("console-name-1"), frame).isNull(), 10000);
    mark = client.sdkLog().size();
    QVERIFY(clickAt(consoleControl(client.sdkLog(), QStringLiteral("console-name-1"), frame)));
    QVERIFY(ZkX11::type(QStringLiteral("Ally")));
    QVERIFY(clickAt(consoleControl(client.sdkLog(), QStringLiteral("console-rename-1"), frame)));
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().mid(mark).contains(QLatin1String("rtcsdk: console renames 200001@mivolane.test to Ally")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().mid(mark).contains(QLatin1String("setVideoCells")), 10000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("hostconsole-renamed.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHostConsoleX11)
#include "tst_hostconsole_x11.moc"
