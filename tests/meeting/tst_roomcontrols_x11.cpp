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
// local recording started and stopped from the record button's menu, a new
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

int countOf(const QString& log, const QString& text)
{
    return log.count(text);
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

QImage grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// Share of light pixels: white text on the strip's dark notices.
int lightShare(const QImage& image)
{
    int light = 0;
    int all = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, ++all)
            light += qGray(image.pixel(x, y)) > 200;
    return light * 1000 / qMax(1, all);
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

    // Local recording: the record button opens the menu; its local row starts it.
    const QString rowPattern =
        QStringLiteral("recording menu row item_localRecord at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    QVERIFY(ZkX11::clickInMeeting(meeting, kRecordX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(lastNumbers(client.sdkLog(), rowPattern).size() == 4, 10000);
    QTest::qWait(400);
    ZkX11::screenshot(QStringLiteral("roomcontrols-recording-menu.png"));
    QList<int> row = lastNumbers(client.sdkLog(), rowPattern);
    QVERIFY(clickAt(onScreen(meeting, QPoint(row[0] + row[2] / 2, row[1] + row[3] / 2))));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: startLocalRecord")),
                              qPrintable(client.sdkLog().right(1000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: local recording started")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("rtcsdk: updateLocalRecordLayout elements=")), 10000);
    // The strip shows the count, white on dark, where the log says.
    const QString noticePattern =
        QStringLiteral("local record notice \\S+ 00:00:01 at (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    QTRY_VERIFY2_WITH_TIMEOUT(lastNumbers(client.sdkLog(), noticePattern).size() == 4,
                              qPrintable(client.sdkLog().right(3000)), 10000);
    const QList<int> at = lastNumbers(client.sdkLog(), noticePattern);
    const QRect notice(onScreen(meeting, QPoint(at[0], at[1])),
                       onScreen(meeting, QPoint(at[0] + at[2], at[1] + at[3])));
    QVERIFY2(notice.width() > 60 && notice.height() > 10,
             qPrintable(QStringLiteral("%1x%2").arg(at[2]).arg(at[3])));
    QTest::qWait(500);
    const QImage recording = grab(notice);
    QVERIFY2(lightShare(recording) > 20, qPrintable(QString::number(lightShare(recording))));
    ZkX11::screenshot(QStringLiteral("roomcontrols-local-recording.png"));

    // The same row now stops it; the notice says where the file went.
    const int menus = countOf(client.sdkLog(), QStringLiteral("recording menu row item_localRecord"));
    QVERIFY(ZkX11::clickInMeeting(meeting, kRecordX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(
        countOf(client.sdkLog(), QStringLiteral("recording menu row item_localRecord")) > menus, 10000);
    QTest::qWait(400);
    row = lastNumbers(client.sdkLog(), rowPattern);
    QVERIFY(clickAt(onScreen(meeting, QPoint(row[0] + row[2] / 2, row[1] + row[3] / 2))));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: stopLocalRecord bizId=")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: local recording stopped")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onLocalRecordResult saved")), 10000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("roomcontrols-local-recording-saved.png"));
    QTRY_VERIFY_WITH_TIMEOUT(grab(notice) != recording, 5000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: cloud record start")));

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
