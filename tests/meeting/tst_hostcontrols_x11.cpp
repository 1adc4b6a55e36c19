#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The host's orders on the real client against the stand-in service: the
// meeting's title in the title bar, a forced mute, a raised hand, the
// host's permission to speak and the end of that speaking time.
class TestHostControlsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void forcedMuteRaisedHandPermissionAndEnd();

private:
    static QJsonObject _scenario();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

bool whiteIn(const QImage& image, int y, int fromX, int toX)
{
    for (int x = fromX; x < toX && x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (qMin(c.red(), qMin(c.green(), c.blue())) > 180)
            return true;
    }
    return false;
}

// The tallest run of rows at the strip's left edge that show an icon notice's
// picture: white where the picture stands (18-34 px in), none in the blank
// before its text.
int speakerPictureRows(const QImage& strip, double scale)
{
    int tallest = 0;
    int run = 0;
    for (int y = 0; y < strip.height(); ++y) {
        const bool picture = whiteIn(strip, y, qRound(18 * scale), qRound(34 * scale)) &&
                             !whiteIn(strip, y, qRound(35 * scale), qRound(38 * scale));
        run = picture ? run + 1 : 0;
        tallest = qMax(tallest, run);
    }
    return tallest;
}
} // namespace

void TestHostControlsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QJsonObject TestHostControlsX11::_scenario()
{
    // The host forces the mute six seconds in, and allows a raised hand eight seconds after it is raised
    // (time enough for the looks taken in between on a loaded machine).
    QJsonObject scenario = StartedClient::shippedScenario();
    QJsonArray meetings = scenario.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("number")).toString() != QLatin1String("90001"))
            continue;
        const QJsonObject management{
            {QStringLiteral("chairman"), QStringLiteral("200001@mivolane.test")},
            {QStringLiteral("consoleUrl"), QStringLiteral("https://console.mivolane.test/m/90001?securityKey=x1")},
            {QStringLiteral("muteMic"), QStringLiteral("forcemute")},
            {QStringLiteral("muteSpk"), QStringLiteral("on")},
            {QStringLiteral("disableMute"), true}};
        meeting.insert(QStringLiteral("events"),
                       QJsonArray{QJsonObject{{QStringLiteral("atMs"), 6000},
                                              {QStringLiteral("management"), management}}});
        meeting.insert(QStringLiteral("speakingAllowedAfterMs"), 8000);
        meetings.replace(i, meeting);
    }
    scenario.insert(QStringLiteral("meetings"), meetings);
    return scenario;
}


void TestHostControlsX11::forcedMuteRaisedHandPermissionAndEnd()
{
    StartedClient::Options options;
    options.scenarioBase = _scenario();
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    const QString meeting = ZkX11::waitForOtherWindow(kMeetingAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    // The meeting's name, longer than its number, in the title.
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::titleTextWidth(meeting) >= qRound(60 * scale), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("hostcontrols-title.png"));

    // The microphone button as the user sees it, with the pointer parked on an
    // empty stretch of the toolbar: the toolbar stays up and the button shows
    // no hover state.
    const QRect frame = ZkX11::geometry(meeting);
    const QRect micButton(frame.x() + qRound((960 - 16 - 25 - 70 - 32) * scale),
                          frame.y() + qRound((628 - 56) * scale), qRound(64 * scale), qRound(54 * scale));
    const auto park = [&meeting, scale] {
        for (const int y : {590, 600})
            ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(qRound(560 * scale)), QString::number(qRound(y * scale))});
        QTest::qWait(700);
    };
    const auto micButtonLook = [micButton] { return ZkX11::grab(micButton); };
    const auto differs = [](const QImage& a, const QImage& b) { return ZkX11::changedPixels(a, b) > 8; };
    const QString forcedMute = QStringLiteral("rtcsdk: management muteMic=forcemute");
    park();
    const QImage beforeOrder = micButtonLook();
    QVERIFY(!client.sdkLog().contains(forcedMute));

    // Forced mute: the microphone button turns into the one that raises the hand.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(forcedMute), 15000);
    park();
    QTRY_VERIFY_WITH_TIMEOUT(differs(micButtonLook(), beforeOrder), 5000);
    QTest::qWait(500);
    const QImage handUp = micButtonLook();
    ZkX11::screenshot(QStringLiteral("hostcontrols-forced-mute.png"));
    // Listening forbidden too: the notice's speaker stands left of its text,
    // a blank between them (the main-venue notice's text runs on unbroken).
    const QRect strip(frame.x(), frame.y() + qRound(30 * scale), qRound(60 * scale), qRound(170 * scale));
    QTRY_VERIFY_WITH_TIMEOUT(speakerPictureRows(ZkX11::grab(strip), scale) >= qRound(8 * scale), 5000);
    const QString log = client.sdkLog();
    // The console address carries the account's key: it reaches no log in the clear.
    QVERIFY(!log.contains(QLatin1String("securityKey=x1")));

    // Raising the hand: the request goes out and the button offers to take it down.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25 - 70, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: speaking request ask")), 10000);
    park();
    QTRY_VERIFY_WITH_TIMEOUT(differs(micButtonLook(), handUp), 5000);
    QTest::qWait(500);
    const QImage handDown = micButtonLook();
    ZkX11::screenshot(QStringLiteral("hostcontrols-hand-raised.png"));
    // Past the next one-second tick, which must leave the raised hand alone.
    QTest::qWait(1300);
    park();
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: management muteMic=unmute")));
    QVERIFY(!differs(micButtonLook(), handDown));

    // The host allows it: the button mutes again.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: management muteMic=unmute")), 15000);
    park();
    QTRY_VERIFY_WITH_TIMEOUT(differs(micButtonLook(), handDown) && differs(micButtonLook(), handUp), 5000);
    ZkX11::screenshot(QStringLiteral("hostcontrols-allowed.png"));

    // Ending the speaking: the forced mute takes the microphone back, and
    // the button offers to raise the hand again.
    QCOMPARE(client.sdkLog().count(forcedMute), 1);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25 - 70, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: speaking end")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(client.sdkLog().count(forcedMute), 2, 10000);
    park();
    QTRY_VERIFY_WITH_TIMEOUT(!differs(micButtonLook(), handUp), 10000);
    ZkX11::screenshot(QStringLiteral("hostcontrols-speaking-ended.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHostControlsX11)
#include "tst_hostcontrols_x11.moc"
