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
// The tool bar's microphone and camera icons, second and third from the right.
constexpr int kMicIconX = 960 - 16 - 25 - 70;
constexpr int kCameraIconX = 960 - 16 - 25 - 140;
constexpr int kIconY = 628 - 36;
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
    // The page comes with the microphone held as the waiting-room choice says.
    const int held = client.sdkLog().indexOf(QLatin1String("rtcsdk: held in the waiting room"));
    QTRY_VERIFY2_WITH_TIMEOUT(_lastFlag(client.sdkLog(), QStringLiteral("rtcsdk: setMicMute muted="), held) >= 0,
                              qPrintable(client.sdkLog().mid(held)), 10000);
    QTest::qWait(1000);
    const int heldMic = _lastFlag(client.sdkLog(), QStringLiteral("rtcsdk: setMicMute muted="), held);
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
    // What the toolbar shows is the same choice: a muted microphone and a closed
    // camera show red icons. The pointer on the bar keeps it out.
    QVERIFY(ZkX11::activate(meeting));
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    const auto icon = [&frame, scale](int x) {
        return QRect(frame.x() + qRound((x - 14) * scale), frame.y() + qRound((kIconY - 14) * scale),
                     qRound(28 * scale), qRound(28 * scale));
    };
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(qRound(480 * scale)), QString::number(qRound(kIconY * scale))}));
    const bool wantVideoOff = match.captured(2).toInt() == 1;
    QCOMPARE(match.captured(3).toInt(), wantVideoOff ? 0 : 1);
    const auto shows = [&](int x, bool off) {
        const int red = ZkX11::redPixels(ZkX11::grab(icon(x)));
        return off ? red > 20 : red < 5;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shows(kMicIconX, wantMic == 1) && shows(kCameraIconX, wantVideoOff),
                              qPrintable(QStringLiteral("red: microphone %1, camera %2")
                                             .arg(ZkX11::redPixels(ZkX11::grab(icon(kMicIconX))))
                                             .arg(ZkX11::redPixels(ZkX11::grab(icon(kCameraIconX))))),
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: changeCallMode index=0 mode=0")), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("waitingroom-admitted.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestWaitingRoomX11)
#include "tst_waitingroom_x11.moc"
