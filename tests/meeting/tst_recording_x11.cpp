/*
 * Drives the record button of a running client with xdotool and judges the outcome by the client's
 * log and by pictures of the screen. Both tests join meeting 90001, wait for the button's state to
 * be logged, then use one click to start the recording and a second on the same spot to stop it.
 * The first follows the log through that cycle and goes on to the media panel; the second compares
 * pictures of the button before, during and after. Input and reaction are asynchronous, so a click
 * is followed by a wait for its log line before the next step.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QImage>
#include <QtTest>

// Cloud recording on the real client against the stand-in service, which
// offers local recording too: the record button starts it, the strip counts
// it, the button stops it; then the testers' media panel opens from the
// duration.
class TestRecordingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordStartsCountsAndStops();
    void recordButtonReadsTheCloudRecording();

private:
    // The result covers the click alone; whether it started or stopped a recording has to be read
    // from the log.
    static bool _clickRecord(const QString& window);
    static QImage _recordButtonOnScreen(const QString& window);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
} // namespace

// A skip here makes Qt Test skip the test functions too, so no client is started.
void TestRecordingX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

// Buttons repeat every 70 units, so the centre is 16 + 350 + 25 = 391 across and 600 down in the
// 960 x 628 layout.
bool TestRecordingX11::_clickRecord(const QString& window)
{
    // The sixth button of the left group, 50 wide with 20 between them.
    return ZkX11::clickInMeeting(window, 16 + 5 * 70 + 25, 628 - 28);
}

QImage TestRecordingX11::_recordButtonOnScreen(const QString& window)
{
    // The pointer rests on the button, so that the tool bar shows and the button looks hovered each time.
    const QRect frame = ZkX11::geometry(window);
    // Layout units become screen pixels here: a window 1200 wide gives 1.25, so the pointer goes
    // to (489, 750) and the picture is 63 x 70, taken from (458, 715) inside the window.
    const double scale = frame.width() / 960.0;
    ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                    QString::number(qRound((16 + 5 * 70 + 25) * scale)), QString::number(qRound((628 - 28) * scale))});
    QTest::qWait(1000);
    // The pointer was placed relative to the window, but the grab takes screen coordinates, hence
    // the frame's origin is added.
    return ZkX11::grab(QRect(frame.x() + qRound((16 + 5 * 70) * scale), frame.y() + qRound((628 - 56) * scale),
                             qRound(50 * scale), qRound(56 * scale)));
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
    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    // The home and meeting windows share a title, so the home window's id is excluded to find the
    // new one.
    const QString meeting = ZkX11::waitForOtherWindow(kMeetingAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    // The window alone is not enough: the call must be connected and the button refreshed before
    // it is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_refreshRecordButtonState ==> 3")),
                             10000);
    QTest::qWait(800);

    QVERIFY(ZkX11::activate(meeting));
    // Local recording is offered as well; the button still records in the cloud at once.
    QVERIFY(_clickRecord(meeting));
    // This line also proves that local recording was on offer, which gives the cloud start below
    // its meaning.
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("btRecord clicked enableLocalRecording=1")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record start")), 10000);
    // The request reaching the SDK and the state coming back are separate events; the second click
    // waits for both.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=1")),
                             10000);
    QTest::qWait(1200);
    ZkX11::screenshot(QStringLiteral("recording-running.png"));

    QVERIFY(_clickRecord(meeting));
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
    // X button 3 is the right one; 80 ms between the clicks lets them count as a double-click.
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("3")}));
    QStringList panels;
    // The macro evaluates its condition repeatedly, so the assignment inside it leaves the list
    // that ended the wait in `panels`, with at least one entry for `first()`.
    QTRY_VERIFY_WITH_TIMEOUT(!(panels = ZkX11::visibleWindows(QStringLiteral("^Statistics$"))).isEmpty(),
                             10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("recording-debug-panel.png"));
    // "UpdateDumpFlags" with no point ticked hands the SDK an empty mask.
    const QRect panel = ZkX11::geometry(panels.first());
    // The panel has its own layout width, 904: at 1130 wide the scale is 1.25 and the point (160,
    // 54) becomes (200, 68).
    const double panelScale = panel.width() / 904.0;
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), panels.first(),
                            QString::number(qRound(160 * panelScale)),
                            QString::number(qRound(54 * panelScale))}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: media dump mask=0")), 10000);
    QVERIFY(run.stop());
}

void TestRecordingX11::recordButtonReadsTheCloudRecording()
{
    StartedClient::Options options;
    // The enlarged interface also exercises the scaling of the click and grab positions.
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_refreshRecordButtonState ==> 3")), 10000);
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(meeting));
    // The reference picture has to be taken before the first click; both later pictures are
    // compared with it.
    const QImage idle = _recordButtonOnScreen(meeting);

    // The user's own cloud recording: the button reads "stop".
    QVERIFY(_clickRecord(meeting));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=1")),
                             10000);
    const QImage recording = _recordButtonOnScreen(meeting);
    ZkX11::screenshot(QStringLiteral("recording-cloud-button.png"));
    // Counts a grid of every fourth pixel each way: a 63 x 70 picture gives 15 * 17 = 255. More
    // than a thirtieth must differ, so 9 changed pixels pass and 8 do not.
    const int samples = (idle.width() / 4) * (idle.height() / 4);
    const int changed = ZkX11::changedPixels(idle, recording);
    QVERIFY2(changed * 30 > samples, qPrintable(QStringLiteral("%1 of %2 changed").arg(changed).arg(samples)));
    QVERIFY(!client.sdkLog().contains(QLatin1String("local recording started")));

    // Stopped with the same button: it reads "start" again.
    QVERIFY(_clickRecord(meeting));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onRecordStateChanged recordState=0")),
                             10000);
    const QImage stopped = _recordButtonOnScreen(meeting);
    const int back = ZkX11::changedPixels(idle, stopped);
    // The limit is tighter than the one for a change: with 255 samples at most 4 pixels may differ
    // from the idle picture, which leaves room for small drawing differences.
    QVERIFY2(back * 60 < samples, qPrintable(QStringLiteral("%1 of %2 changed").arg(back).arg(samples)));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestRecordingX11)
#include "tst_recording_x11.moc"
