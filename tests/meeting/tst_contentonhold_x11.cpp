#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QtTest>

// Content waiting for the host's broadcast, in the real client against the
// stand-in: the host of meeting 90098 is told of two waiting shares over the
// toolbar's host button, and "查看" opens the console on its waiting list.
class TestContentOnHoldX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostIsToldAndOpensTheConsole();
    void sharingWhileBroadcastingShowsTheNotice();

private:
    QProcess m_compositor;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

// The share of white among the pixels of `area` (window coordinates at 960 × 628).
double whiteShare(const QImage& screen, const QRect& frame, const QRect& area)
{
    const double scale = frame.width() / 960.0;
    int white = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = screen.pixelColor(frame.x() + qRound(x * scale), frame.y() + qRound(y * scale));
            white += colour.red() > 245 && colour.green() > 245 && colour.blue() > 245 ? 1 : 0;
            ++all;
        }
    }
    return all ? double(white) / all : 0;
}
} // namespace

void TestContentOnHoldX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestContentOnHoldX11::cleanupTestCase()
{
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        m_compositor.waitForFinished(5000);
    }
}

void TestContentOnHoldX11::hostIsToldAndOpensTheConsole()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90098"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: content on hold count=2")), 15000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("contentonhold-bubble.png"));
    const QRect frame = ZkX11::geometry(meeting);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(!screen.isNull());
    // The white bubble stands on the toolbar above the host button ("主持会议",
    // third from the left at x 181), and nowhere higher up.
    const double bubble = whiteShare(screen, frame, QRect(175, 500, 150, 50));
    QVERIFY2(bubble > 0.6, qPrintable(QStringLiteral("white share in the bubble's place: %1").arg(bubble)));
    const double above = whiteShare(screen, frame, QRect(175, 380, 150, 50));
    QVERIFY2(above < 0.2, qPrintable(QStringLiteral("white share above it: %1").arg(above)));

    // "查看" at the bubble's lower right opens the console on the waiting list.
    // The pointer brings the toolbar out, and the bubble rises by the bar's
    // height (56) with it.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 330, 550 - 56));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("tab=waited")), 10000);
    const QString console = ZkX11::waitForOtherWindow(QStringLiteral("^主持会议$"), {meeting, homeWindow});
    QVERIFY2(!console.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("contentonhold-console.png"));
    QVERIFY(!client.sdkLog().contains(QLatin1String("standin-console-key")));
    QVERIFY(run.stop());
}

void TestContentOnHoldX11::sharingWhileBroadcastingShowsTheNotice()
{
    // The share's frame and minimising want a compositing window manager.
    const QString xcompmgr = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
    if (xcompmgr.isEmpty())
        QSKIP("xcompmgr is not installed");
    m_compositor.start(xcompmgr, {});
    QVERIFY(m_compositor.waitForStarted());
    QTest::qWait(1000);
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90098"), &homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: content on hold count=2")), 15000);
    QTest::qWait(1000);
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));

    // The host is told that the room waits for broadcasting, over everything else.
    const QString notice = ZkX11::waitForOtherWindow(QStringLiteral("^青禾畅联$"), {meeting, homeWindow});
    QVERIFY2(!notice.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("contentonhold-notice.png"));
    const QRect frame = ZkX11::geometry(notice);
    QVERIFY2(qAbs(frame.height() - qRound(176 * 1.25)) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QCOMPARE(screen.pixelColor(frame.x() + 12, frame.center().y()).name(), QStringLiteral("#ffffff"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestContentOnHoldX11)
#include "tst_contentonhold_x11.moc"
