#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

// What a participant does to their own recording, name and the far end's
// camera, on the real client against the stand-in service (meeting 90046):
// the record button recording in the cloud where local recording is offered, a new
// name through the more menu's rename dialog, and the remote camera turned
// and zoomed from its dialog.
class TestRoomControlsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordRenameAndControlTheCamera();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr int kButtonsY = 628 - 28;
constexpr int kMoreX = 16 + 25;
// The sixth button of the left group, 50 wide with 20 between them.
constexpr int kRecordX = 16 + 5 * 70 + 25;
// The more menu's bottom edge above the tool bar; entries are 30 high.
constexpr int kMenuBottom = 628 - 56 - 3;

// The numbers of the last log line matching the pattern, or an empty list.
QList<int> lastNumbers(const QString& log, const QString& pattern)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(log);
    while (it.hasNext())
        last = it.next();
    QList<int> numbers;
    for (int i = 1; last.hasMatch() && i <= last.lastCapturedIndex(); ++i)
        numbers.append(last.captured(i).toInt());
    return numbers;
}

// The client logs logical coordinates; the screen may scale them.
QPoint onScreen(const QString& meeting, const QPoint& logical)
{
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    return QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale));
}

bool moveTo(const QPoint& point)
{
    return ZkX11::xdotool(
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

bool clickAt(const QPoint& point)
{
    return moveTo(point) && ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

void TestRoomControlsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestRoomControlsX11::recordRenameAndControlTheCamera()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // The client's log stays beside the screenshots, for a run that fails.
    const auto keepLog = qScopeGuard([&client] {
        QFile log(QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts/roomcontrols.log")));
        if (log.open(QIODevice::WriteOnly))
            log.write(client.sdkLog().toUtf8());
    });
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    const QString meeting =
        ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90046"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("onMeetingControlNameChangable allowed:1")), 10000);
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(meeting));

    // Local recording is offered here, yet the record button opens no menu:
    // it records in the cloud, and a second click stops that recording.
    QVERIFY(ZkX11::clickInMeeting(meeting, kRecordX, kButtonsY));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record start")),
                              qPrintable(client.sdkLog().right(1000)), 10000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("roomcontrols-cloud-recording.png"));
    QVERIFY(ZkX11::clickInMeeting(meeting, kRecordX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: cloud record stop")), 10000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("recording menu row")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: startLocalRecord")));

    // Renaming: the more menu offers it once the host allows it (five entries).
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("setMeetingSettingHeight size:108x150")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(400);
    ZkX11::screenshot(QStringLiteral("roomcontrols-more-menu.png"));
    // From the top: virtual background, settings, chat, remote camera, rename.
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 54, kMenuBottom - 15));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("_showModifyNameDialog at")), 10000);
    QTest::qWait(600);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("Renamed Demo")));
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("roomcontrols-rename-dialog.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: setUserNameInMeeting")) &&
                                  client.sdkLog().contains(QLatin1String(" name=Renamed Demo ")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("onModifyUserNameInMeetingResult code:0")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("rename applied, local tile shows Renamed Demo")), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("roomcontrols-renamed.png"));

    // Far-end camera control of the participant in the large window.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    QTest::qWait(600);
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 54, kMenuBottom - 45));
    const QString dialogPattern = QStringLiteral(
        "remote camera dialog at (-?\\d+),(-?\\d+) zoom in (-?\\d+),(-?\\d+) up (-?\\d+),(-?\\d+)");
    QTRY_VERIFY2_WITH_TIMEOUT(lastNumbers(client.sdkLog(), dialogPattern).size() == 6,
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QVERIFY(client.sdkLog().contains(QLatin1String("_retargetRemoteCamera capability:22 target:3")));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("roomcontrols-camera-dialog.png"));
    const QList<int> dialog = lastNumbers(client.sdkLog(), dialogPattern);
    QVERIFY(clickAt(onScreen(meeting, QPoint(dialog[2], dialog[3]))));
    const QString uri =
        QStringLiteral("rtcsdk: farEndHardwareControl uri=200046@mivolane.test command=%1 value=10");
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(uri.arg(12)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(uri.arg(14)), 10000);
    // Held: the camera turns up until the button is let go.
    QVERIFY(moveTo(onScreen(meeting, QPoint(dialog[4], dialog[5]))));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(uri.arg(5)), 10000);
    QVERIFY(!client.sdkLog().contains(uri.arg(9)));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(uri.arg(9)), 10000);
    QVERIFY(!client.sdkLog().contains(uri.arg(6)));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestRoomControlsX11)
#include "tst_roomcontrols_x11.moc"
