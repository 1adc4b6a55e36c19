#include "support/ClientProcess.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Sharing an application window from the real client against the stand-in:
// when the shared window is minimised the service pauses its capture, and the
// sharing toolbar's strip says so; shown again, the strip is back to sharing;
// closed, the share ends.
class TestAppWindowShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void minimisedWindowPausesTheStrip();

private:
    QWidget m_target;
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QString kTargetTitle = QStringLiteral("Shared notes");
// The strip's middle while sharing, and while the share is paused.
const QColor kSharingBlue(0x23, 0x94, 0xdc);
const QColor kPausedAmber(0xff, 0xad, 0x52);

int stripPixels(const QColor& colour)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect top(screen.center().x() - 400, 0, 800, 200);
    return ZkX11::pixelsNear(ZkX11::grab(top), QRect(QPoint(0, 0), top.size()), colour);
}
} // namespace

void TestAppWindowShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    m_target.setWindowTitle(kTargetTitle);
    QPalette palette = m_target.palette();
    palette.setColor(QPalette::Window, QColor(0x2e, 0x7d, 0x32));
    m_target.setPalette(palette);
    m_target.setAutoFillBackground(true);
    m_target.setGeometry(60, 500, 400, 300);
    m_target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_target));
}

void TestAppWindowShareX11::minimisedWindowPausesTheStrip()
{
    StartedClient::Options options;
    options.scenario = QJsonObject{{"sharing", QJsonObject{{"reportWindowState", true}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);

    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("appwindowshare-chooser.png"));
    // The open windows follow the fixed items: ours is the second of the second row.
    const QRect frame = ZkX11::geometry(chooser);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 20 + 108 + 274),
                            QString::number(frame.y() + 32 + 20 + 70 + 212)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    const QString captured = QStringLiteral("content capture from X, type=1 window=0x%1")
                                 .arg(QString::number(quint64(m_target.winId()), 16));
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(captured), qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::sharingToolbar().isEmpty(), 10000);

    // The strip, brought out from its handle, shows the colour of the share's state.
    const auto stripShows = [](const QColor& colour) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!ZkX11::bringOutSharingToolbar())
                return false;
            if (stripPixels(colour) > 200)
                return true;
        }
        return false;
    };
    QVERIFY(stripShows(kSharingBlue));
    ZkX11::screenshot(QStringLiteral("appwindowshare-sharing.png"));

    // Minimised, the window is not captured: the service says so and the strip turns amber.
    m_target.showMinimized();
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("shared window out of sight")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QVERIFY(stripShows(kPausedAmber));
    ZkX11::screenshot(QStringLiteral("appwindowshare-minimised.png"));
    QCOMPARE(stripPixels(kSharingBlue), 0);

    // Shown again, the share goes on.
    m_target.showNormal();
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("shared window shown again")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QVERIFY(stripShows(kSharingBlue));
    ZkX11::screenshot(QStringLiteral("appwindowshare-shown.png"));
    QCOMPARE(stripPixels(kPausedAmber), 0);

    // Closed, the window can no longer be shared: the service says so, the
    // client stops the capture and the sharing toolbar goes away.
    m_target.windowHandle()->destroy();
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("shared window closed")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content capture ended")),
                              qPrintable(client.sdkLog().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::sharingToolbar().isEmpty(), 10000);
    ZkX11::screenshot(QStringLiteral("appwindowshare-closed.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestAppWindowShareX11)

#include "tst_appwindowshare_x11.moc"
