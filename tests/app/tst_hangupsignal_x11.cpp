#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

#include <csignal>

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kResumeLine = QStringLiteral("resume: _meetingResume num:");
} // namespace

// A terminal closed under the client, or a session ending, hangs it up: in
// a meeting it leaves the call and ends as it does when asked to, and the
// next start takes that for an orderly end, not a crash to recover from.
class TestHangUpSignal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void leavesTheCallAndEndsCleanly_data();
    void leavesTheCallAndEndsCleanly();
};

void TestHangUpSignal::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestHangUpSignal::leavesTheCallAndEndsCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TestHangUpSignal::leavesTheCallAndEndsCleanly()
{
    QFETCH(int, signalNumber);
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: dropCall")), 0);

    ::kill(static_cast<pid_t>(run.process()->processId()), signalNumber);
    QVERIFY(run.process()->waitForFinished(15000));
    QCOMPARE(run.process()->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process()->exitCode(), 0);
    const QString log = client.sdkLog();
    QCOMPARE(log.count(QLatin1String("rtcsdk: dropCall")), 1);
    QVERIFY(log.indexOf(QLatin1String("rtcsdk: dropCall")) < log.lastIndexOf(QLatin1String("rtcsdk: shutdown")));

    // The next start signs in by itself and looks for a meeting to resume:
    // it finds the leave, and asks nothing.
    const int resumesBefore = client.sdkLog().count(kResumeLine);
    QVERIFY(run.restart());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(kResumeLine) > resumesBefore, 30000);
    const QString next = client.sdkLog();
    const QString resume = next.mid(next.lastIndexOf(kResumeLine)).section(QLatin1Char('\n'), 0, 0);
    // An orderly leave: the rules of resuming offer nothing for it.
    QVERIFY2(resume.contains(QLatin1String("num:90001 reason:STATE:200")), qPrintable(resume));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHangUpSignal)
#include "tst_hangupsignal_x11.moc"
