#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// The waiting room on the real client against the stand-in service: a held
// meeting shows the waiting-room page, the microphone and camera chosen there
// are what the toolbar shows and what the service has once the host admits.
class TestWaitingRoomX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choicesMadeWhileWaitingAreAppliedOnAdmission();

private:
    static int _lastFlag(const QString& log, const QString& prefix, int from);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The page's microphone and camera buttons, 45 px left and right of the middle,
// 233 px above the bottom of the 960 x 628 window while the toolbar is away.
constexpr int kAudioButtonX = 435;
constexpr int kVideoButtonX = 525;
constexpr int kButtonsY = 628 - 233;
} // namespace

void TestWaitingRoomX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

int TestWaitingRoomX11::_lastFlag(const QString& log, const QString& prefix, int from)
{
    const int at = log.lastIndexOf(prefix);
    if (at < from)
        return -1;
    return log.mid(at + prefix.size(), 1).toInt();
}

void TestWaitingRoomX11::choicesMadeWhileWaitingAreAppliedOnAdmission()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    const QString meeting = ZkX11::callFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90008"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: held in the waiting room")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: changeCallMode index=0 mode=7")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("waiting room page")), 10000);
    QTest::qWait(1000);
    const int held = client.sdkLog().indexOf(QLatin1String("rtcsdk: held in the waiting room"));
    const int heldMic = _lastFlag(client.sdkLog(), QStringLiteral("rtcsdk: setMicMute muted="), held);
    QVERIFY2(heldMic >= 0, qPrintable(client.sdkLog().mid(held)));
    ZkX11::screenshot(QStringLiteral("waitingroom-held.png"));

    // The user turns the microphone over and the camera off while waiting.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, kAudioButtonX, kButtonsY));
    QTest::qWait(400);
    QVERIFY(ZkX11::clickInMeeting(meeting, kVideoButtonX, kButtonsY));
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("waitingroom-choices.png"));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: admitted from the waiting room")),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: applied after admission")), 10000);
    const QString log = client.sdkLog();
    const QRegularExpression applied(
        QStringLiteral("applied after admission mic muted=(\\d) video muted=(\\d) camera running=(\\d)"));
    const QRegularExpressionMatch match = applied.match(log);
    QVERIFY(match.hasMatch());
    const int wantMic = 1 - heldMic;
    // The service has the microphone as chosen, not as it was held.
    QCOMPARE(match.captured(1).toInt(), wantMic);
    // What the toolbar shows is the same choice.
    const QRegularExpression shown(QStringLiteral("_onMediaOnhold, admitted videoMute:(\\d) audioMute:(\\d)"));
    const QRegularExpressionMatch toolbar = shown.match(log);
    QVERIFY(toolbar.hasMatch());
    QCOMPARE(toolbar.captured(2).toInt(), wantMic);
    QCOMPARE(match.captured(2).toInt(), toolbar.captured(1).toInt());
    QCOMPARE(match.captured(3).toInt(), 1 - toolbar.captured(1).toInt());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: changeCallMode index=0 mode=0")), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("waitingroom-admitted.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestWaitingRoomX11)
#include "tst_waitingroom_x11.moc"
