#include "support/MovieFile.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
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
    void recordButtonReadsTheLocalRecording();

private:
    static bool _clickRecord(const QString& window);
    static bool _recordInTheCloud(const ClientProcess& client, const QString& window);
    static bool _chooseInTheMenu(const ClientProcess& client, const QString& window, const QString& row);
    static QImage _recordButtonOnScreen(const QString& window);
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
    return _chooseInTheMenu(client, window, QStringLiteral("item_cloudRecord"));
}

QImage TestRecordingX11::_recordButtonOnScreen(const QString& window)
{
    // The pointer rests on the button, so that the tool bar shows and the button looks hovered each time.
    const QRect frame = ZkX11::geometry(window);
    const double scale = frame.width() / 960.0;
    ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                    QString::number(qRound((16 + 5 * 70 + 25) * scale)), QString::number(qRound((628 - 28) * scale))});
    QTest::qWait(1000);
    return ZkX11::grab(QRect(frame.x() + qRound((16 + 5 * 70) * scale), frame.y() + qRound((628 - 56) * scale),
                             qRound(50 * scale), qRound(56 * scale)));
}

bool TestRecordingX11::_chooseInTheMenu(const ClientProcess& client, const QString& window, const QString& item)
{
    const QString row = QStringLiteral("recording menu row %1 at ").arg(item);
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

void TestRecordingX11::recordButtonReadsTheLocalRecording()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_refreshRecordButtonState ==> 3")), 10000);
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(meeting));
    const QImage idle = _recordButtonOnScreen(meeting);

    // A local recording: the button reads "stop" as it does for the user's own cloud recording.
    QVERIFY(_chooseInTheMenu(client, meeting, QStringLiteral("item_localRecord")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onLocalRecordStatusChanged inRecord:1")), 10000);
    const QImage recording = _recordButtonOnScreen(meeting);
    ZkX11::screenshot(QStringLiteral("recording-local-running.png"));
    const int samples = (idle.width() / 4) * (idle.height() / 4);
    const int changed = ZkX11::changedPixels(idle, recording);
    QVERIFY2(changed * 30 > samples, qPrintable(QStringLiteral("%1 of %2 changed").arg(changed).arg(samples)));

    // Stopped from the same menu: the button reads "start" again.
    QVERIFY(_chooseInTheMenu(client, meeting, QStringLiteral("item_localRecord")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onLocalRecordStatusChanged inRecord:0")), 10000);
    const QImage stopped = _recordButtonOnScreen(meeting);
    ZkX11::screenshot(QStringLiteral("recording-local-stopped.png"));
    const int back = ZkX11::changedPixels(idle, stopped);
    QVERIFY2(back * 60 < samples, qPrintable(QStringLiteral("%1 of %2 changed").arg(back).arg(samples)));

    // The recording lies in the folder the recording settings name (the
    // client's recordings folder until the user picks another), as a movie
    // that plays.
    const QRegularExpression written(QStringLiteral("rtcsdk: local recording written (.+)"));
    QTRY_VERIFY_WITH_TIMEOUT(written.match(client.sdkLog()).hasMatch(), 10000);
    const QString path = written.match(client.sdkLog()).captured(1).trimmed();
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(run.home()).filePath(QStringLiteral(".local/share/mivolane/LocalRecord")));
    QCOMPARE(QFileInfo(path).suffix(), QStringLiteral("mov"));
    QFile movie(path);
    QVERIFY(movie.open(QIODevice::ReadOnly));
    const ZkTest::MovieFile parsed = ZkTest::MovieFile::read(movie.readAll());
    QVERIFY2(parsed.problem.isEmpty(), qPrintable(parsed.problem));
    QVERIFY(parsed.samples > 1);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestRecordingX11)
#include "tst_recording_x11.moc"
