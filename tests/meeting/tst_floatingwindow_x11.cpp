#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The floating window in the real client against the stand-in: minimising a
// connected meeting by the title bar's button hands it over to the floating
// window, whose tile plays video, and its restore button or the taskbar brings
// the meeting back; while the screen is
// shared, the sharing toolbar's microphone and the floating window's agree
// with what the stand-in was asked, whichever of them is clicked. An
// audio-only meeting minimises into it too, and one admitted from the waiting
// room while minimised shows its running camera there and is laid out there.
class TestFloatingWindowX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void minimiseHandsOverAndRestoreComesBack_data();
    void minimiseHandsOverAndRestoreComesBack();
    void microphoneAgreesWithTheStandIn();
    void minimisedWithoutVideoOrWhileHeld_data();
    void minimisedWithoutVideoOrWhileHeld();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
int micRequests(const ClientProcess& client, bool muted)
{
    return client.sdkLog().count(muted ? QLatin1String("rtcsdk: setMicMute muted=1")
                                       : QLatin1String("rtcsdk: setMicMute muted=0"));
}
} // namespace

void TestFloatingWindowX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestFloatingWindowX11::minimiseHandsOverAndRestoreComesBack_data()
{
    QTest::addColumn<bool>("fromTaskbar");
    QTest::newRow("restore button") << false;
    QTest::newRow("taskbar") << true;
}

void TestFloatingWindowX11::minimiseHandsOverAndRestoreComesBack()
{
    QFETCH(bool, fromTaskbar);
    const QString tag = QLatin1String(fromTaskbar ? "taskbar" : "button");
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    QTest::qWait(2000);
    ZkX11::screenshot(QStringLiteral("floating-%1-meeting.png").arg(tag));
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    const QRect floating = ZkX11::floatingWindowRect(scale);

    QVERIFY(ZkX11::activate(meeting));
    // The title bar's minimise button, left of maximise and close.
    QVERIFY(ZkX11::clickInMeeting(meeting, 876, 16));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    // One request lays the meeting window and the floating window (mode 10) out together.
    const QRegularExpression handOver(QStringLiteral("rtcsdk: changeLayout windows=2 modes=\\d+,10"));
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().contains(handOver), qPrintable(run.sdkLog().right(3000)), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("floating-%1-minimised.png").arg(tag));
    // Its own minimise that follows is not taken for a second one.
    QCOMPARE(run.sdkLog().count(handOver), 1);

    // The floating window stands in the corner, and its tile moves.
    const QRect video(floating.x(), floating.y(), floating.width(), qRound(135 * scale));
    const QImage first = ZkX11::grab(video);
    QTest::qWait(1000);
    const QImage second = ZkX11::grab(video);
    QStringList small;
    for (const QString& line : run.sdkLog().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("SmallView")) || line.contains(QLatin1String("changeLayout"))
            || line.contains(QLatin1String("onStreamChanged")))
            small.append(line);
    }
    QVERIFY2(ZkX11::changedPixels(first, second) > 20,
             qPrintable(QStringLiteral("changed pixels: %1\n").arg(ZkX11::changedPixels(first, second))
                        + small.join(QLatin1Char('\n')).right(4000)));
    // Its bar of buttons is the dark blue-grey of the floating window.
    QCOMPARE(ZkX11::grab(floating).pixelColor(5, qRound(150 * scale)).name(), QStringLiteral("#242936"));

    if (fromTaskbar) {
        // From the taskbar: the window manager maps and activates the meeting again.
        QVERIFY(ZkX11::xdotool({QStringLiteral("windowactivate"), meeting}));
    } else {
        // Its restore button brings the meeting back in place of it.
        QVERIFY(ZkX11::clickAt(ZkX11::inFloatingWindow(scale, 210, 156)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("floating-%1-restored.png").arg(tag));
    QVERIFY(ZkX11::grab(floating).pixelColor(5, qRound(150 * scale)).name() != QLatin1String("#242936"));
    const QRect frame = ZkX11::geometry(meeting);
    QVERIFY2(frame.width() >= 960 && frame.height() >= 628,
             qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    // The streams are laid into the meeting window alone again.
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().split(QLatin1Char('\n')).filter(QLatin1String("changeLayout")).last().contains(
                                  QLatin1String("windows=1")),
                              qPrintable(run.sdkLog().right(2000)), 5000);
    if (!fromTaskbar)
        QVERIFY(run.sdkLog().contains(QLatin1String("Restore Screen Button clicked")));
}

void TestFloatingWindowX11::microphoneAgreesWithTheStandIn()
{
    // Without a compositor no frame covers the shared screen, and the toolbar takes every click.
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    const QPoint floatingMic = ZkX11::inFloatingWindow(scale, 150, 156);
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("floating-mic-sharing.png"));

    // The sharing toolbar at the top centre; the microphone is its last button.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint toolbarMic(screen.center().x() + 112, 45);
    const QRect toolbarMicIcon(toolbarMic.x() - 15, 22, 30, 28);
    bool muted = client.sdkLog().lastIndexOf(QLatin1String("setMicMute muted=1"))
                 > client.sdkLog().lastIndexOf(QLatin1String("setMicMute muted=0"));
    // The bar is out when the icon's corner shows its dark ground, not the screen behind.
    const auto barOut = [&] { return ZkX11::grab(toolbarMicIcon).pixelColor(0, 0).lightness() < 80; };
    for (int n = 0; n < 4; ++n) {
        const bool fromToolbar = n % 2 == 0;
        const int before = micRequests(client, !muted);
        if (fromToolbar) {
            for (int attempt = 0; attempt < 4 && !barOut(); ++attempt)
                QVERIFY(ZkX11::bringOutSharingToolbar());
            QVERIFY(barOut());
            QVERIFY(ZkX11::clickAt(toolbarMic));
        } else {
            QVERIFY(ZkX11::clickAt(floatingMic));
        }
        muted = !muted;
        for (int wait = 0; wait < 50 && micRequests(client, muted) == before; ++wait)
            QTest::qWait(100);
        if (micRequests(client, muted) != before + 1) {
            for (const QString& line : client.sdkLog().split(QLatin1Char('\n')))
                if (line.contains(QLatin1String("Mic")) || line.contains(QLatin1String("shareToolbar"))
                    || line.contains(QLatin1String("_audioOperation")))
                    qInfo("%s", qPrintable(line));
        }
        const QString step = QStringLiteral("click %1 from the %2, muted %3")
                                 .arg(n + 1)
                                 .arg(fromToolbar ? QStringLiteral("toolbar") : QStringLiteral("floating window"))
                                 .arg(muted);
        QTRY_VERIFY2_WITH_TIMEOUT(micRequests(client, muted) == before + 1, qPrintable(step), 10000);
        // Look at the toolbar's button with the pointer on the bar, away from the button.
        // The pointer rests on the bar's middle, which keeps it out, off the button.
        QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x() - 60),
                                QStringLiteral("45")}));
        QTest::qWait(800);
        int red = -1;
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!barOut())
                QVERIFY(ZkX11::bringOutSharingToolbar());
            red = barOut() ? ZkX11::redPixels(ZkX11::grab(toolbarMicIcon)) : -1;
            if (muted ? red > 20 : (red >= 0 && red < 5))
                break;
            QTest::qWait(500);
        }
        ZkX11::screenshot(QStringLiteral("floating-mic-%1.png").arg(n + 1));
        QVERIFY2(muted ? red > 20 : (red >= 0 && red < 5), qPrintable(step + QStringLiteral(", red %1").arg(red)));
        const int floatingRed = ZkX11::redPixels(ZkX11::grab(QRect(floatingMic.x() - 15, floatingMic.y() - 15, 30, 30)));
        QVERIFY2(muted ? floatingRed > 20 : floatingRed < 5,
                 qPrintable(step + QStringLiteral(", floating red %1").arg(floatingRed)));
    }
}

void TestFloatingWindowX11::minimisedWithoutVideoOrWhileHeld_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("ready");
    // 90005 turns audio only 6 s into the call, and back 6 s later.
    QTest::newRow("audio only") << QStringLiteral("90005") << QStringLiteral("rtcsdk: call mode 1 asked");
    // 90008 holds the user in its waiting room for 12 s: the window asks for the
    // waiting-room call mode as it turns to the waiting-room page.
    QTest::newRow("waiting room") << QStringLiteral("90008")
                                  << QStringLiteral("rtcsdk: changeCallMode index=0 mode=7");
}

void TestFloatingWindowX11::minimisedWithoutVideoOrWhileHeld()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    QFETCH(QString, number);
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, number);
    QFETCH(QString, ready);
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(ready), 15000);
    QTest::qWait(800);
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    const QRect floating = ZkX11::floatingWindowRect(scale);
    // The audio-only notice stands modal in the meeting's middle: its "知道了" closes it.
    if (number == QLatin1String("90005")) {
        ZkX11::screenshot(QStringLiteral("floating-audio-only-notice.png"));
        QVERIFY(ZkX11::clickInMeeting(meeting, 480 + 150, 314 + 42));
    }
    // The title bar's minimise button.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 876, 16));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting), 10000);
    // The floating window is mapped in the corner: its bar's dark blue-grey.
    QTRY_COMPARE(ZkX11::grab(floating).pixelColor(5, qRound(150 * scale)).name(), QStringLiteral("#242936"));
    ZkX11::screenshot(QStringLiteral("floating-minimised-%1.png").arg(number));
    QVERIFY2(!run.sdkLog().contains(QLatin1String("rtcsdk: call mode 0 asked")) &&
                 !run.sdkLog().contains(QLatin1String("admitted from the waiting room")),
             "the audio-only time or the wait was over before the window was minimised");
    if (number != QLatin1String("90008"))
        return;

    // Admitted while minimised: the camera stays off as the join page left it (its
    // camera box starts ticked "off"), and the floating window's button shows the red slash.
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: applied after admission")), 20000);
    const int admitted = run.sdkLog().indexOf(QLatin1String("rtcsdk: admitted from the waiting room"));
    QVERIFY(run.sdkLog().contains(QLatin1String("camera running=0")));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("floating-admitted.png"));
    const QPoint camera = ZkX11::inFloatingWindow(scale, 90, 156);
    const int red = ZkX11::redPixels(ZkX11::grab(QRect(camera.x() - 15, camera.y() - 15, 30, 30)));
    QVERIFY2(red > 20, qPrintable(QStringLiteral("red pixels of the camera button: %1").arg(red)));
    // Laid out in the floating window alone, in its mode; not in the hidden meeting window.
    const QString after = run.sdkLog().mid(admitted);
    QVERIFY2(after.contains(QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=1 modes=10\\b"))),
             qPrintable(after.left(3000)));
    QVERIFY2(!after.contains(QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=1 modes=0\\b"))),
             qPrintable(after.left(3000)));
}

ZK_TEST_MAIN(TestFloatingWindowX11)
#include "tst_floatingwindow_x11.moc"
