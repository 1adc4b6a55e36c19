#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

// The participant list of the real client against the stand-in: someone who
// does not host the meeting opens "参会者" from the toolbar and the service's
// page lists the meeting's people.
class TestParticipantListX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void participantSeesThePeople();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestParticipantListX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestParticipantListX11::participantSeesThePeople()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90004"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(800);
    QVERIFY(ZkX11::activate(meeting));
    // "参会者" sits third on the toolbar, after "更多" and "全屏".
    QVERIFY(ZkX11::clickInMeeting(meeting, 181, 600));
    const QString list = ZkX11::waitForOtherWindow(QStringLiteral("^参会者$"), {meeting, homeWindow});
    QVERIFY2(!list.isEmpty(), qPrintable(client.sdkLog()));
    // The user, Frank and Grace.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("attendees listed 3")), 20000);
    QVERIFY(client.sdkLog().contains(QLatin1String("conferenceNo=90004")));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("participantlist-90004.png"));
    const QRect frame = ZkX11::geometry(list);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(!screen.isNull());
    // The page's white body fills the window below its dark title bar: no load-failure panel.
    QCOMPARE(screen.pixelColor(frame.center().x(), frame.top() + 15).name(), QStringLiteral("#242936"));
    const QRect body(frame.left(), frame.top() + 60, frame.width(), frame.height() - 60);
    const int samples = (body.width() / 2) * (body.height() / 2);
    QVERIFY(ZkX11::pixelsNear(screen, body, Qt::white, 4) * 10 > samples * 9);
    QVERIFY(!client.sdkLog().contains(QLatin1String("loadFinished result=0")));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestParticipantListX11)
#include "tst_participantlist_x11.moc"
