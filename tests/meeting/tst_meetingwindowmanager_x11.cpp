#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

// The meeting as the window manager and a task list see it on the real
// client: every window has a title a user recognises, the title bar's close
// asks before the meeting is left while the window manager's close leaves at
// once, and the sharing toolbar sits centred.
class TestMeetingWindowManagerX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesAndTheCloseQuestion();
    void windowManagerCloseLeavesAtOnce();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// The leave question's dialog.
const QString kQuestionTitle = QStringLiteral("^青禾畅联");

} // namespace

void TestMeetingWindowManagerX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMeetingWindowManagerX11::titlesAndTheCloseQuestion()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90020"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);

    // The title bar's close button asks; the meeting goes on meanwhile.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16, 16));
    const QString question = ZkX11::waitForOtherWindow(kQuestionTitle, {});
    QVERIFY2(!question.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    ZkX11::screenshot(QStringLiteral("windowmanager-close-question.png"));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")));
    // Cancelled, the meeting stays.
    QVERIFY(ZkX11::activate(question));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kQuestionTitle).contains(question), 10000);
    QTest::qWait(500);
    QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")));

    // Sharing brings the frame, the sharing toolbar and the floating window.
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog().right(3000)));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("windowmanager-sharing.png"));
    // The bar, with its annotate button, sits at the top centre of the shared screen.
    const QRect bar = ZkX11::geometry(ZkX11::sharingToolbar());
    QVERIFY2(qAbs(bar.center().x() - 960) <= 2, qPrintable(QStringLiteral("the bar's centre is at %1").arg(bar.center().x())));
    QVERIFY(run.stop());
}

void TestMeetingWindowManagerX11::windowManagerCloseLeavesAtOnce()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);

    // Alt+F4 leaves the meeting without a question (one would hold the call
    // until answered), and the window goes.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")), 10000);
    QVERIFY(client.sdkLog().contains(QLatin1String("Meeting: close from 0")));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting), 10000);
    ZkX11::screenshot(QStringLiteral("windowmanager-close-left.png"));
    QVERIFY(run.stop());
}

QTEST_MAIN(TestMeetingWindowManagerX11)
#include "tst_meetingwindowmanager_x11.moc"
