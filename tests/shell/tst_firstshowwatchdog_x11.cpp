/*
 * Puts real windows on an X server, takes them away in different ways and checks whether
 * ZkFirstShowWatchdog shows them again, gives up with a reason or does nothing. Each test shows a
 * FilledWindow, starts a watch on it with signal spies attached, disturbs it or leaves it alone,
 * then waits for the watchdog to be gone, which marks the end of the watch. Qt's view of a window
 * (isVisible, isExposed) and the display's (mappedOnServer, filledPixelsOnScreen) are asked
 * separately, since the watchdog's work begins where they differ.
 */
#include "shell/ZkFirstShowWatchdog.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkRasterWindow.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QX11Info>
#include <QtTest>

#include <X11/Xlib.h>

namespace {
const QColor kFill(200, 30, 200);
// Passed to watch() by each test. The shortest time limit below, 5000 ms, leaves room for about
// eight such delays.
constexpr int kDelayMs = 600;

// A window of one colour, to be found on the screen.
class FilledWindow : public QWidget
{
public:
    FilledWindow()
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kFill);
        setPalette(colours);
        // 320 by 200 is 64000 pixels, so the threshold of 1000 used below is met with less than 2
        // percent of the window showing.
        setGeometry(200, 150, 320, 200);
    }
};

// Asks the server itself, not Qt. The query waits for a reply, so requests sent earlier on this
// connection are handled first. IsViewable also needs the window's ancestors to be mapped, and a
// failed query counts as not mapped.
bool mappedOnServer(QWidget* window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(QX11Info::display(), static_cast<Window>(window->winId()), &attributes) &&
           attributes.map_state == IsViewable;
}

// What the display loses behind Qt's back: the window is unmapped while Qt
// still takes it as shown.
void loseTheMap(QWidget* window)
{
    XUnmapWindow(QX11Info::display(), static_cast<Window>(window->winId()));
    // Xlib buffers requests; without the flush the unmap could wait there while the test already
    // looks for its effect.
    XFlush(QX11Info::display());
}

// Counts on the screen, so a window that is mapped but not yet painted gives no hits. The grabbed
// picture starts at the window's corner, hence the area moved to the origin.
int filledPixelsOnScreen(QWidget* window)
{
    const QRect area = window->geometry();
    return ZkX11::pixelsNear(ZkX11::grab(area), QRect(QPoint(), area.size()), kFill);
}
} // namespace

// A start's first window that Qt shows but the display does not: shown again
// after a few seconds, else the terminal says why; left alone when it is on
// screen or closed.
class TestFirstShowWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void lostMapIsShownAgain();
    void windowOnScreenIsLeftAlone();
    void closedWindowIsNotBroughtBack();
    void minimisedWindowStaysMinimised();
    void displayThatNeverShowsItIsToldOnTheTerminal();
    void hiddenWithNothingInItsPlaceIsToldOnTheTerminal();
    void hiddenForAnotherWindowEndsTheWatch();
    void hiddenAfterTheUserSawItIsLeftAlone();
};

void TestFirstShowWatchdog::lostMapIsShownAgain()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    // The tests never delete the watchdog. The QPointer turns null when it is destroyed, and that
    // is how they see the watch end.
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    // The window must have been on screen first, else there would be no map to lose.
    QTRY_VERIFY_WITH_TIMEOUT(window.windowHandle()->isExposed(), 15000);
    loseTheMap(&window);
    QTRY_VERIFY_WITH_TIMEOUT(!window.windowHandle()->isExposed(), 5000);
    // An unmap by the server leaves Qt's visible flag set, unlike hide(). That difference marks
    // the window as lost and not as put away.
    QVERIFY(window.isVisible());
    QVERIFY(!mappedOnServer(&window));
    QCOMPARE(filledPixelsOnScreen(&window), 0);

    QTRY_COMPARE_WITH_TIMEOUT(shownAgain.count(), 1, 5000);
    // The signal does not mean the window is back yet: the server maps it and Qt learns of it
    // later, so both are polled.
    QTRY_VERIFY_WITH_TIMEOUT(mappedOnServer(&window) && window.windowHandle()->isExposed(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(filledPixelsOnScreen(&window) > 1000, 10000);
    // On screen now: the watch is over.
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
}

void TestFirstShowWatchdog::windowOnScreenIsLeftAlone()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QTRY_VERIFY_WITH_TIMEOUT(window.windowHandle()->isExposed(), 15000);
    // Started only once the window is exposed, unlike in the other tests, so the watch has nothing
    // to repair from its first look on.
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
    // The spy keeps its own record and can still be read after the watchdog is gone.
    QCOMPARE(shownAgain.count(), 0);
    QVERIFY(mappedOnServer(&window));
}

void TestFirstShowWatchdog::closedWindowIsNotBroughtBack()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QTRY_VERIFY_WITH_TIMEOUT(window.windowHandle()->isExposed(), 15000);
    loseTheMap(&window);
    // The lost map alone would bring the window back, as in lostMapIsShownAgain. The close that
    // follows at once has to win over it.
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
    QCOMPARE(shownAgain.count(), 0);
    QVERIFY(!window.isVisible());
    QVERIFY(!mappedOnServer(&window));
}

void TestFirstShowWatchdog::minimisedWindowStaysMinimised()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QTRY_VERIFY_WITH_TIMEOUT(window.windowHandle()->isExposed(), 15000);
    // Minimising also ends the exposure and unmaps the window, just as a lost map does; only the
    // window state tells the two apart.
    window.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(!window.windowHandle()->isExposed(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
    QCOMPARE(shownAgain.count(), 0);
    QVERIFY(window.isMinimized());
    QVERIFY(!mappedOnServer(&window));
}

void TestFirstShowWatchdog::displayThatNeverShowsItIsToldOnTheTerminal()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy gaveUp(watchdog.data(), &ZkFirstShowWatchdog::sigGaveUp);
    // Whatever maps it, the display takes it away again at once.
    QTimer unmapper;
    // One unmap would not do, since the watchdog shows the window again. The timer is declared
    // after the window and so stops before the window is destroyed.
    connect(&unmapper, &QTimer::timeout, &window, [&window] {
        if (mappedOnServer(&window))
            loseTheMap(&window);
    });
    unmapper.start(5);
    QTRY_COMPARE_WITH_TIMEOUT(gaveUp.count(), 1, 15000);
    // The first argument of the first emission is the text of the reason.
    const QString reason = gaveUp.first().first().toString();
    QVERIFY2(reason.contains(QLatin1String("does not map it")), qPrintable(reason));
    QVERIFY2(reason.contains(QString::fromLocal8Bit(qgetenv("DISPLAY"))), qPrintable(reason));
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
}

void TestFirstShowWatchdog::hiddenWithNothingInItsPlaceIsToldOnTheTerminal()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QSignalSpy gaveUp(watchdog.data(), &ZkFirstShowWatchdog::sigGaveUp);
    // Hidden without waiting for it to reach the screen, which sets this case apart from
    // hiddenAfterTheUserSawItIsLeftAlone.
    window.hide();
    QTRY_COMPARE_WITH_TIMEOUT(gaveUp.count(), 1, 15000);
    const QString reason = gaveUp.first().first().toString();
    QVERIFY2(reason.contains(QLatin1String("nothing came in its place")), qPrintable(reason));
    // Hidden by the client: not shown behind its back.
    QCOMPARE(shownAgain.count(), 0);
    QVERIFY(window.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 5000);
}

void TestFirstShowWatchdog::hiddenForAnotherWindowEndsTheWatch()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QSignalSpy gaveUp(watchdog.data(), &ZkFirstShowWatchdog::sigGaveUp);
    // The hand-over to the next window, as a sign-in makes it.
    FilledWindow next;
    // The first window covers x 200 to 519 and y 150 to 349, so the two do not overlap and neither
    // hides the other.
    next.move(600, 400);
    ZkRasterWindow::show(&next);
    // Hidden only after the next window is shown, so that at no moment is the client without a
    // window.
    window.hide();
    QTRY_VERIFY_WITH_TIMEOUT(next.windowHandle()->isExposed(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 15000);
    QCOMPARE(shownAgain.count(), 0);
    QCOMPARE(gaveUp.count(), 0);
    QVERIFY(window.isHidden());
}

void TestFirstShowWatchdog::hiddenAfterTheUserSawItIsLeftAlone()
{
    FilledWindow window;
    ZkRasterWindow::show(&window);
    QPointer<ZkFirstShowWatchdog> watchdog = ZkFirstShowWatchdog::watch(&window, kDelayMs);
    QSignalSpy shownAgain(watchdog.data(), &ZkFirstShowWatchdog::sigShownAgain);
    QSignalSpy gaveUp(watchdog.data(), &ZkFirstShowWatchdog::sigGaveUp);
    // Waits for pixels, not just for exposure: the window has to have been really seen. No other
    // window takes its place afterwards, so having been seen is all that keeps the watchdog from
    // giving up.
    QTRY_VERIFY_WITH_TIMEOUT(filledPixelsOnScreen(&window) > 1000, 15000);
    // Closed to the tray, as the close button does where there is one.
    window.hide();
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.isNull(), 15000);
    QCOMPARE(shownAgain.count(), 0);
    QCOMPARE(gaveUp.count(), 0);
    QVERIFY(window.isHidden());
}

ZK_TEST_MAIN(TestFirstShowWatchdog)
#include "tst_firstshowwatchdog_x11.moc"
