#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// A join of 90001 on the real client, from the home window to the end of the
// call: no X request goes to a window that is gone. (Calls the chat page
// receives while it still loads fail in the page; its load end hears the
// meeting's flags again.)
class TestJoinLogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joinLeavesNoFailedCall();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestJoinLogX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestJoinLogX11::joinLeavesNoFailedCall()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QString home;
    const QString meeting = ZkX11::joinAsDemo(run.client(), kAppTitle, QStringLiteral("90001"), &home);
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    // The chat page has loaded and heard the meeting's flags; the others join.
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("chat page window.isHost(")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("participant joined: 200004")), 30000);
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("joinlog-meeting.png"));

    // Hang up: the home window returns.
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kAppTitle).contains(home), 15000);
    QTest::qWait(1000);
    QVERIFY(run.stop());

    const QString said = run.output() + run.sdkLog() + ZkTest::logFolderText(run.home());
    {
        QFile dump(ZkTest::binDir() + QStringLiteral("/../test-artefacts/joinlog-said.txt"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(said.toUtf8());
    }
    const QStringList failed = ZkTest::linesMatching(
        said, QRegularExpression(QStringLiteral("BadWindow|XCB error")));
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestJoinLogX11)
#include "tst_joinlog_x11.moc"
