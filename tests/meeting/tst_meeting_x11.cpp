#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QJsonObject>
#include <QtTest>

// A meeting as a new user sees it on the real client and the stand-in
// service: the calling page, the toolbar and the notices, the microphone,
// the end; and a meeting that asks for its password.
class TestMeetingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joinSpeakAndHangUp();
    void passwordIsAskedAgainWhenWrong();

private:
    // Signs in, joins `number` from the home window's join page and returns
    // the meeting window; `homeWindow` receives the home window.
    QString _signInAndJoin(const ClientProcess& client, const QString& number, QString& homeWindow);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

// A slower answer keeps the calling page on screen long enough to see it.
StartedClient::Options slowerAnswer()
{
    StartedClient::Options options;
    options.scenario = {{"calls", QJsonObject{{"delaysMs", QJsonObject{{"connected", 2500}}}}}};
    return options;
}
} // namespace

void TestMeetingX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingX11::_signInAndJoin(const ClientProcess& client, const QString& number, QString& homeWindow)
{
    homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    if (homeWindow.isEmpty())
        return QString();
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    QTest::qWait(800);
    ZkX11::enterMeetingNumber(homeWindow, number);
    return ZkX11::waitForOtherWindow(kMeetingAppTitle, {homeWindow});
}


void TestMeetingX11::joinSpeakAndHangUp()
{
    StartedClient run(slowerAnswer());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _signInAndJoin(client, QStringLiteral("90001"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: makeCall number=90001")), 10000);
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("meeting-calling.png"));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meeting-connected.png"));
    // Carol Wang joins four seconds in; the reminder names her.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("participant joined: 200003")), 15000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meeting-reminder.png"));

    // The padlock beside the network bars names the call's encryption.
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(qRound(56 * scale)), QString::number(qRound(20 * scale))}));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meeting-encryption.png"));

    // The microphone is the second of the three right-hand buttons.
    const int micsBefore = client.sdkLog().count(QLatin1String("rtcsdk: setMicMute"));
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25 - 70, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: setMicMute")) > micsBefore, 10000);
    QTest::qWait(400);
    ZkX11::screenshot(QStringLiteral("meeting-microphone.png"));

    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kMeetingAppTitle).contains(homeWindow), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 15000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meeting-back-home.png"));
    QVERIFY(run.stop());
}

void TestMeetingX11::passwordIsAskedAgainWhenWrong()
{
    StartedClient run(slowerAnswer());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _signInAndJoin(client, QStringLiteral("90002"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("reason=InvalidConfPasswd")), 15000);
    QTest::qWait(1200);
    ZkX11::screenshot(QStringLiteral("meeting-password.png"));

    // The password field has the focus on its page.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::type(QStringLiteral("1111")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("reason=InvalidConfPasswd")) >= 2, 15000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("meeting-password-wrong.png"));

    QVERIFY(ZkX11::type(QStringLiteral("4321")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90002")),
                             15000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meeting-password-connected.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingX11)
#include "tst_meeting_x11.moc"
