#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QSystemTrayIcon>
#include <QX11Info>
#include <QtTest>

#include <X11/Xlib.h>

// This desktop (openbox alone) has no system tray: a hidden client could not
// be brought back nor quit. Closing its sign-in window ends the real client in
// order, with exit code 0 and the SDK shut down; the home window's close button
// only hides that window, and the client goes on.
class TestQuitWithoutTrayX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closingTheSignInWindowQuits();
    void closingTheHomeWindowOnlyHidesIt();

private:
    // Asks the window manager to close the window, as its close key or menu does.
    static void _closeThroughWindowManager(const QString& window);
    static void _expectOrderlyEnd(QProcess* process, const ClientProcess& client);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kShutdownLine = QStringLiteral("rtcsdk: shutdown");
} // namespace

void TestQuitWithoutTrayX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY2(!QSystemTrayIcon::isSystemTrayAvailable(), "the test X server offers a tray");
}

void TestQuitWithoutTrayX11::_closeThroughWindowManager(const QString& window)
{
    Display* display = QX11Info::display();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.toULong();
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    // Source: a pager or other tool acting for the user.
    event.xclient.data.l[1] = 2;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}

void TestQuitWithoutTrayX11::_expectOrderlyEnd(QProcess* process, const ClientProcess& client)
{
    QVERIFY2(process->waitForFinished(20000), "the client still runs");
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY2(client.sdkLog().contains(kShutdownLine), qPrintable(client.sdkLog().right(2000)));
}

void TestQuitWithoutTrayX11::closingTheSignInWindowQuits()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), "no sign-in window");
    QTest::qWait(1000);
    _closeThroughWindowManager(login);
    _expectOrderlyEnd(run.process(), client);
}

void TestQuitWithoutTrayX11::closingTheHomeWindowOnlyHidesIt()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(homeWindow)).isEmpty(), 10000);
    QTest::qWait(1000);

    // The close button at the right end of the title row, in the window's
    // designed 1006x572 coordinates scaled as the client scales them.
    const double scale = frame.width() / 1006.0;
    const QPoint close(qRound(986 * scale), qRound(12 * scale));
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(close.x()), QString::number(close.y())}));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("home-close-hover.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 10000);
    QVERIFY(run.isRunning());
}

ZK_TEST_MAIN(TestQuitWithoutTrayX11)
#include "tst_quitwithouttray_x11.moc"
