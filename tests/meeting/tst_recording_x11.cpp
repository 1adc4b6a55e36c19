#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

// Cloud recording on the real client against the stand-in service: the
// record button's menu starts it, the strip counts it, the menu stops it;
// then the testers' media panel opens from the duration.
class TestRecordingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordStartsCountsAndStops();

private:
    static bool _clickRecord(const QString& window);
    static bool _recordInTheCloud(const ClientProcess& client, const QString& window);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestRecordingX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

bool TestRecordingX11::_clickRecord(const QString& window)
{
    // The sixth button of the left group, 50 wide with 20 between them.
    return ZkX11::clickInMeeting(window, 16 + 5 * 70 + 25, 628 - 28);
}

bool TestRecordingX11::_recordInTheCloud(const ClientProcess& client, const QString& window)
{
    // The service offers local recording too: the button opens the menu, whose cloud row records in the
    // cloud.
    const QString row = QStringLiteral("recording menu row item_cloudRecord at ");
    const int shown = client.sdkLog().count(row);
    if (!_clickRecord(window))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (client.sdkLog().count(row) == shown && waited.elapsed() < 10000)
        QTest::qWait(100);
    const QString log = client.sdkLog();
    const int at = log.lastIndexOf(row);
    if (client.sdkLog().count(row) == shown || at < 0)
        return false;
    const QStringList numbers = log.mid(at + row.size(), 40)
                                    .section(QLatin1Char('\n'), 0, 0)
                                    .split(QRegularExpression(QStringLiteral("[, x]")), Qt::SkipEmptyParts);
    if (numbers.size() < 4)
        return false;
    // Logical coordinates, as the meeting window is scaled on screen.
    const double scale = ZkX11::geometry(window).width() / 960.0;
    const int x = qRound((numbers[0].toInt() + numbers[2].toInt() / 2) * scale);
    const int y = qRound((numbers[1].toInt() + numbers[3].toInt() / 2) * scale);
    QTest::qWait(300);
    return ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}) &&
           ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void TestRecordingX11::recordStartsCountsAndStops()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(homeWindow));
    QTest::qWait(300);
    QVERIFY(ZkX11::type(QStringLiteral("90001")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QString meeting = ZkX11::waitForOtherWindow(kMeetingAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_refreshRecordButtonState ==> 3")),
                             10000);
    QTest::qWait(800);

    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(_recordInTheCloud(client, meeting));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record start")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=1")),
                             10000);
    // The strip counts the recording: "云端录制 00:00:0x".
    QTRY_VERIFY2_WITH_TIMEOUT(
        client.sdkLog().contains(QStringLiteral("cloud record notice 云端录制 00:00:0")),
        qPrintable(client.sdkLog().right(3000)), 10000);
    QTest::qWait(1200);
    ZkX11::screenshot(QStringLiteral("recording-running.png"));

    QVERIFY(_recordInTheCloud(client, meeting));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record stop")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=0")),
                             10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("recording-stopped.png"));

    // A right double-click on the duration opens the testers' media panel.
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(qRound(86 * scale)), QString::number(qRound(16 * scale))}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("3")}));
    QStringList panels;
    QTRY_VERIFY_WITH_TIMEOUT(!(panels = ZkX11::visibleWindows(QStringLiteral("^Statistics$"))).isEmpty(),
                             10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("recording-debug-panel.png"));
    // "UpdateDumpFlags" with no point ticked hands the SDK an empty mask.
    const QRect panel = ZkX11::geometry(panels.first());
    const double panelScale = panel.width() / 904.0;
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), panels.first(),
                            QString::number(qRound(160 * panelScale)),
                            QString::number(qRound(54 * panelScale))}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: media dump mask=0")), 10000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestRecordingX11)
#include "tst_recording_x11.moc"
