#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

// What a participant does to their own recording from the meeting window, on
// the real client against the stand-in service (meeting 90046): the record
// button recording in the cloud where local recording is offered; the more
// menu's rename and remote-camera entries, shown, open nothing.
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
        client.sdkLog().contains(QLatin1String("rtcsdk: rename allowed")), 10000);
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

    // Renaming allowed by the host: the more menu still offers no rename, nor
    // the remote camera: three entries of 30, its top 90 above its bottom
    // (virtual background, settings, chat).
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("meetingsettings pos is,y:%1,").arg(kMenuBottom - 90)),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTest::qWait(400);
    ZkX11::screenshot(QStringLiteral("roomcontrols-more-menu.png"));
    // A round trip through the window: the more button closes the menu again.
    const int menuLines = client.sdkLog().count(QLatin1String("_moreButtonAction"));
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kMoreX, kButtonsY));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("_moreButtonAction")) > menuLines, 10000);
    ZkX11::screenshot(QStringLiteral("roomcontrols-entries-open-nothing.png"));
    QVERIFY(!client.sdkLog().contains(QLatin1String("_showModifyNameDialog")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: setUserNameInMeeting")));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("遥控摄像头")).isEmpty());
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: farEndHardwareControl")));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestRoomControlsX11)
#include "tst_roomcontrols_x11.moc"
