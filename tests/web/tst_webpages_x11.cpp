#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

// A new user's road through the service's meeting list on the real client
// and the stand-in: sign in, open my meetings, press a meeting's join button
// in the page, and the meeting connects.
class TestWebPagesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meetingListJoinButtonStartsTheMeeting();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestWebPagesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestWebPagesX11::meetingListJoinButtonStartsTheMeeting()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
    client.setEnvironment(env);
    QScopedPointer<QProcess> process(client.start({}));
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle, QStringLiteral("rtcsdk: callHistory"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: web pages on http://127.0.0.1:")), 10000);

    // "我的会议" is the third entry of the meetings menu, at (154, 159) of the
    // window's 1006x572 logical pixels.
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(homeWindow)).isEmpty(), 10000);
    const double scale = frame.width() / 1006.0;
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(int(154 * scale)), QString::number(int(159 * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("loadFinished success = 1, url = http://127.0.0.1:")),
                             20000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("web-my-meetings.png"));
    QVERIFY2(!client.sdkLog().contains(QLatin1String("makeCall")), "a meeting started by itself");

    // Into the page beside its heading, above every row, so that the next
    // button in focus order is the first meeting's join.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(int(800 * scale)), QString::number(int(50 * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: makeCall number=90001")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 15000);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: makeCall number=")), 1);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "no meeting window");
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("web-my-meetings-call.png"));

    QVERIFY(terminateClient(process.data()));
    QVERIFY2(process->exitStatus() == QProcess::NormalExit,
             process->readAll().right(4000).constData());
}

ZK_TEST_MAIN(TestWebPagesX11)
#include "tst_webpages_x11.moc"
