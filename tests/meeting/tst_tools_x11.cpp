#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// The host's interactive tools on the real client against the stand-in
// service: the sign-in's countdown and answer, the quiz page with its end time
// and in-time submission, and the vote page's address; the log stays free of
// X errors and missing pictures.
class TestToolsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInQuizAndVote();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The tools' alerts carry the dialogs' common title, with the client's name after it.
const QString kAlertTitle = QStringLiteral("^青禾畅联");

// Clicks at a point of a window, in its own pixels.
bool clickAt(const QString& window, int x, int y)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                         QString::number(y)}))
        return false;
    QTest::qWait(400);
    return ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The rightmost button of an alert: 20 px from the right, 24 px above the bottom.
bool clickAlertButton(const QString& alert)
{
    const QRect frame = ZkX11::geometry(alert);
    return !frame.isEmpty() && clickAt(alert, frame.width() - 20 - 30, frame.height() - 24 - 16);
}

int countOf(const QString& log, const QString& text)
{
    return log.count(text);
}

// The log lines of the tools and interpretation, for a failure's message.
QByteArray toolLines(const ClientProcess& client)
{
    QStringList kept;
    const QRegularExpression tools(QStringLiteral(
        "interactive tool|MeetingControl|SignatureWsMsg|QuizH5|Quiz|Translat|Language|eventReport|call connected"));
    for (const QString& line : client.sdkLog().split(QLatin1Char('\n')))
        if (line.contains(tools))
            kept << line;
    return kept.join(QLatin1Char('\n')).toUtf8();
}
} // namespace

void TestToolsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestToolsX11::signInQuizAndVote()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), toolLines(client).constData());
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90070"));
    QVERIFY2(!meeting.isEmpty(), toolLines(client).constData());

    // Another meeting's vote shows nothing: the first alert on the screen is
    // the sign-in, which counts down and goes (a vote's alert would stay).
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("handleSignatureWsMsg meetingId:standin-meeting-other")),
                             15000);

    // The sign-in counts down from three seconds and goes.
    const QString signIn = ZkX11::waitForOtherWindow(kAlertTitle, {homeWindow, meeting});
    QVERIFY2(!signIn.isEmpty(), toolLines(client).constData());
    // Each second of the countdown redraws the alert's text.
    const QRect signInFrame = ZkX11::geometry(signIn);
    QVERIFY(!signInFrame.isEmpty());
    const QImage atThree = ZkX11::grab(signInFrame);
    ZkX11::screenshot(QStringLiteral("tools-signin-00-03.png"));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(ZkX11::grab(signInFrame), atThree) > 0, 5000);
    const QImage atTwo = ZkX11::grab(signInFrame);
    ZkX11::screenshot(QStringLiteral("tools-signin-00-02.png"));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::changedPixels(ZkX11::grab(signInFrame), atTwo) > 0, 5000);
    ZkX11::screenshot(QStringLiteral("tools-signin-00-01.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAlertTitle).contains(signIn), 5000);

    // The second sign-in is answered: the toast and the hint.
    const QString second = ZkX11::waitForOtherWindow(kAlertTitle, {homeWindow, meeting});
    QVERIFY2(!second.isEmpty(), toolLines(client).constData());
    QTest::qWait(500);
    QVERIFY(clickAlertButton(second));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: submitSignatureInfos")), 10000);
    QVERIFY(client.sdkLog().contains(QLatin1String("questionnaireId=sign-2")));
    // The stand-in answers SUCCESS 200 ms later.
    QVERIFY(client.sdkLog().contains(QLatin1String("answer=SUCCESS")));
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("tools-signin-success.png"));

    // The co-host notice, replaced by the quiz; "开始答题" opens its page.
    const QString cohost = ZkX11::waitForOtherWindow(kAlertTitle, {homeWindow, meeting, second});
    QVERIFY2(!cohost.isEmpty(), toolLines(client).constData());
    ZkX11::screenshot(QStringLiteral("tools-cohost.png"));
    const QString quiz = ZkX11::waitForOtherWindow(kAlertTitle, {homeWindow, meeting, cohost});
    QVERIFY2(!quiz.isEmpty(), toolLines(client).constData());
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("tools-quiz-alert.png"));
    QVERIFY(clickAlertButton(quiz));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("showQuizH5Window url:")), 10000);
    const QString page = ZkX11::waitForOtherWindow(QStringLiteral("^答题$"), {homeWindow, meeting, quiz});
    QVERIFY2(!page.isEmpty(), toolLines(client).constData());
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("tools-quiz-page.png"));

    // The quiz ends while its sheet is open: the page is told the end time.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("timeIsEnd(1767225600000)")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("js result: ended")), 10000);
    // No alert of the quiz's end over its open sheet.
    QVERIFY(ZkX11::visibleWindows(kAlertTitle).isEmpty());
    ZkX11::screenshot(QStringLiteral("tools-quiz-ended.png"));
    // The before-deadline button: the page gives way to the confirmation.
    QVERIFY(ZkX11::activate(page));
    QVERIFY(clickAt(page, 350, 34 + 32));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("handleQuizDidSubmitted status: 1")), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("tools-quiz-submitted.png"));

    // A vote without countdown: its page has no end.
    const QString vote = ZkX11::waitForOtherWindow(kAlertTitle, {homeWindow, meeting, page, quiz, cohost});
    QVERIFY2(!vote.isEmpty(), toolLines(client).constData());
    QTest::qWait(500);
    QVERIFY(clickAlertButton(vote));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("localEndtime=18446744073709551615")), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("tools-vote-page.png"));
    const QString log = client.sdkLog();
    // The pages' addresses carry the account's key: never in the log.
    QVERIFY(!log.contains(QLatin1String("standin-security-key-100001")));
    QCOMPARE(countOf(log, QStringLiteral("rtcsdk: eventReport sta-msgCallback signIn")), 2);
    QVERIFY(run.stop());
    // The tools' windows came and went without an X error or a missing picture in the log.
    const QStringList faults = ZkTest::faultLines(run.output() + ZkTest::logFolderText(run.home()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestToolsX11)
#include "tst_tools_x11.moc"
