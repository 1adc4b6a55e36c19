#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QtTest>

// A new user's road on the real client and the stand-in service: sign in, the
// home window, a meeting joined by number, and back home when it is left; then
// the rejoin question after the client died during a meeting; an expired
// sign-in back on the form, where a locked account's refusal is logged under
// its own name.
class TestHomeX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joinAndLeaveReturnsHome();
    void restartAfterCrashOffersRejoin();
    void incomingCallIsAnswered();
    void expiredSignInReturnsToLogin();

private:
    // Signs in on the login window and returns the home window's id.
    // `byItself`: the account is remembered and signs in without typing.
    QString _signIn(const ClientProcess& client, bool byItself = false);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestHomeX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestHomeX11::_signIn(const ClientProcess& client, bool byItself)
{
    const QString handOver = QStringLiteral("_sendScheduleMeetingNotiToHome");
    const int handOversBefore = client.sdkLog().count(handOver);
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    if (login.isEmpty())
        return QString();
    // A remembered account signs in by itself: then nothing is typed, or it
    // would land in the home window.
    QTest::qWait(1500);
    // However long a loaded machine takes: typed keys would land in the home window.
    for (int i = 0; byItself && i < 300 && client.sdkLog().count(handOver) == handOversBefore; ++i)
        QTest::qWait(100);
    if (client.sdkLog().count(handOver) > handOversBefore)
        return ZkX11::waitForOtherWindow(kAppTitle, {login});
    return ZkX11::signInDemo(client, kAppTitle, handOver);
}

void TestHomeX11::joinAndLeaveReturnsHome()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _signIn(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));

    // Centred on the screen at its designed size of 1006x572 logical pixels;
    // the client scales them by its HiDPI factor, the same in both directions.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(homeWindow)).isEmpty(), 10000);
    const double scale = frame.width() / 1006.0;
    QVERIFY2(scale >= 1.0 && qAbs(frame.height() - 572 * scale) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 2, qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 40, qPrintable(QString::number(frame.y())));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("home-join-page.png"));
    // The window's upper half (the call list below may change with the call).
    const QRect upperHalf(frame.topLeft(), QSize(frame.width(), frame.height() / 2));
    const QImage homeBefore = ZkX11::grab(upperHalf);

    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: makeCall number=90001")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "no meeting window");
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("home-meeting.png"));

    // The hang-up button is the last one of the bottom toolbar, which shows
    // itself again once the pointer moves over the meeting window.
    const QRect meetingFrame = ZkX11::geometry(meeting);
    const double meetingScale = meetingFrame.width() / 960.0;
    const QString hangUpX = QString::number(meetingFrame.width() - qRound(41 * meetingScale));
    const QString hangUpY = QString::number(meetingFrame.height() - qRound(28 * meetingScale));
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting, hangUpX, hangUpY}));
    QTest::qWait(700);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 15000);
    // The list is asked for again once the meeting is over.
    const int historyRequests = client.sdkLog().count(QLatin1String("rtcsdk: callHistory"));
    QVERIFY(historyRequests >= 2);
    // Hidden through the meeting, the window shows its whole picture again;
    // a text cursor may blink in it.
    const int samples = (upperHalf.width() / 4) * (upperHalf.height() / 4);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(homeBefore, ZkX11::grab(upperHalf)) < samples / 100, 5000);
    ZkX11::screenshot(QStringLiteral("home-after-meeting.png"));
    QVERIFY(run.stop());
}

void TestHomeX11::restartAfterCrashOffersRejoin()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    {
        const QString homeWindow = _signIn(client);
        QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
        QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                                 15000);
        QTest::qWait(300);
        run.process()->kill();
        QVERIFY(run.process()->waitForFinished(10000));
    }
    QTest::qWait(500);
    const int callsBefore = client.sdkLog().count(QLatin1String("rtcsdk: makeCall number=90001"));
    QVERIFY2(run.restart(), qPrintable(run.why()));
    const QString homeWindow = _signIn(client, true);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString question = ZkX11::waitForOtherWindow(QStringLiteral("^Dialog$"), {});
    QVERIFY2(!question.isEmpty(), "no rejoin question");
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("home-rejoin-question.png"));
    // "立即入会" is the right-hand button of the question.
    const QRect frame = ZkX11::geometry(question);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), question,
                            QString::number(frame.width() - 25 - 40), QString::number(frame.height() - 30 - 16),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: makeCall number=90001")) > callsBefore,
                             15000);
    QVERIFY(run.stop());
}

void TestHomeX11::incomingCallIsAnswered()
{
    StartedClient::Options options;
    options.scenario = {{"incomingCall", QJsonObject{{"afterLoginMs", 4000}, {"callerNumber", "200001"},
                                                     {"callerName", "Alice Chen"}, {"meetingNumber", "90001"}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _signIn(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: incoming call from 200001")), 15000);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "the call is not presented");
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("home-incoming-call.png"));
    // "接听" is the left one of the two buttons under the caller's name, at
    // 401 of the window's 628 logical pixels.
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(frame.width() / 2 - qRound(63 * scale)),
                            QString::number(qRound(401 * scale)), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: acceptCall")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    QVERIFY(run.stop());
}

void TestHomeX11::expiredSignInReturnsToLogin()
{
    StartedClient::Options options;
    options.scenario = {{"kickOut", QJsonObject{{"afterLoginMs", 4000}, {"code", 4003}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _signIn(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: kickOut code=4003")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::waitForOtherWindow(kAppTitle, {homeWindow}).isEmpty(), 10000);
    QTest::qWait(1800);
    ZkX11::screenshot(QStringLiteral("home-kicked-out.png"));

    // The notice confirmed ("确认", its right-hand button, over the form's lower
    // half), another account the service has locked signs in on the form: its
    // refusal is logged under its own name, not the account signed in before.
    const QStringList logins = ZkX11::visibleWindows(kAppTitle);
    QCOMPARE(logins.size(), 1);
    const QRect form = ZkX11::geometry(logins.first());
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(form.x() + int(form.width() * 0.835)),
                            QString::number(form.y() + int(form.height() * 0.645)), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(logins.first()));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("locked@mivolane.test")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("Locked-2024!")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("Login: error:1030")), 15000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHomeX11)
#include "tst_home_x11.moc"
