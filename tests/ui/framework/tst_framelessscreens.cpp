/*
 * Checks how a frameless window keeps its size through screen changes, DPI changes and system
 * sleep. One offscreen screen cannot produce these events, so the tests call the engine's handlers
 * directly and then look at the window. The size to return to travels in the dynamic property
 * "originSize", which the tests set by hand and expect to be gone once it has been used. The
 * window's hooks record their calls, and the answers they return decide whether the engine carries
 * on by itself.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ILogPrinter.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkFramelessWidget.h"

#include <QScreen>
#include <QtTest>

namespace {

class TestWindow : public ZkFramelessWidget
{
public:
    TestWindow()
    {
        setFramelessAttribute(ZkFL::Effect, false);
        resize(400, 300);
        // The window is its own title bar, so a press inside it away from the edges can start a
        // move.
        setTitleBar(this);
    }
    ZkFramelessHelper* engine() const { return framelessHelper(); }
    // The answer is set by the test: true takes the event over from the engine, false leaves the
    // default handling in place.
    bool onDormancyStateChanged(bool dormant) override
    {
        dormancyCalls.append(dormant);
        return handleDormancy;
    }
    bool onScreenDisplayChanged(bool changed, QRect& rect) override
    {
        // Stores a copy of the rectangle, since the parameter is a reference to the caller's
        // variable.
        displayChanges.append(qMakePair(changed, rect));
        return interceptDisplay;
    }
    void onLogicalDotsPerInchChanged() override { ++dpiChanges; }

    QList<bool> dormancyCalls;
    bool handleDormancy = false;
    QList<QPair<bool, QRect>> displayChanges;
    bool interceptDisplay = false;
    int dpiChanges = 0;
};

class Lines : public ILogPrinter
{
public:
    explicit Lines(QStringList* lines)
        : m_lines(lines)
    {
    }
    void logPrint(const QString& text) override { m_lines->append(text); }

private:
    // Belongs to the test, which must remove the printer before the list goes away.
    QStringList* m_lines;
};

} // namespace

// Screen, DPI and sleep handling that one offscreen screen can show.
class TestFramelessScreens : public QObject
{
    Q_OBJECT

private slots:
    void centreOnScreenUsesAvailableGeometry();
    void screenChangeOutsideDragKeepsSize();
    void endOfDragGivesRememberedSizeWithCornerFixed();
    void engineMoveRestoresSizeOnNextResize();
    void dpiChangeKeepsSizeUnlessIntercepted();
    void sleepMinimisesAndWakeRestores();
    void wakeWithoutRecordedSizeUsesNormalGeometry();
    void hookCanTakeOverSleep();
    void displayChangeAsksWindowAndLogs();
};

void TestFramelessScreens::centreOnScreenUsesAvailableGeometry()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves the window off centre first, so that the check cannot pass without any centring.
    window.move(5, 5);
    window.moveToScreenCenter(nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window.pos(), QPoint(area.x() + (area.width() - 400) / 2, area.y() + (area.height() - 300) / 2));
    QCOMPARE(window.size(), QSize(400, 300));
    // Centring on the screen the window is already on must not leave a remembered size behind, or
    // a later resize could be undone by mistake.
    QVERIFY(!window.property("originSize").isValid());
}

void TestFramelessScreens::screenChangeOutsideDragKeepsSize()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window manager put the window on another screen, and the platform rescales it.
    window.engine()->onScreenChanged(window.screen());
    QVERIFY(window.engine()->testState(ZkFramelessHelper::FS_SystemToScreenChanged));
    // 500 x 375 is 400 x 300 scaled by 1.25, as a platform would do on a denser screen. The flag
    // makes the engine undo this one resize and is then cleared.
    window.resize(500, 375);
    QTRY_COMPARE(window.size(), QSize(400, 300));
    QVERIFY(!window.engine()->testState(ZkFramelessHelper::FS_SystemToScreenChanged));
    // Later resizes are the window's own.
    window.resize(450, 320);
    QCOMPARE(window.size(), QSize(450, 320));
}

void TestFramelessScreens::endOfDragGivesRememberedSizeWithCornerFixed()
{
    TestWindow window;
    window.setFramelessAttribute(ZkFL::WMCombineStartMoved, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(100, 100, 500, 375);
    window.setProperty("originSize", QSize(400, 300));
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(window.engine()->isMoving());
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // The bottom-right corner stays put: it is at 100 + 500 = 600 and 100 + 375 = 475, so the new
    // origin is 600 - 400 = 200 and 475 - 300 = 175.
    QCOMPARE(window.geometry(), QRect(200, 175, 400, 300));
    QVERIFY(!window.property("originSize").isValid());
}

void TestFramelessScreens::engineMoveRestoresSizeOnNextResize()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setProperty("originSize", QSize(400, 300));
    // As moveToScreenCenter marks a move onto another screen.
    window.engine()->moveToScreenCenter(window.screen());
    // The flag covers just the move itself. Left set, it would tie later resizes of the user to a
    // screen change.
    QVERIFY(!window.engine()->testState(ZkFramelessHelper::FS_CallMoveFuncToScreenChanged));
    // Set again so that the following steps don't depend on what the centring did with the
    // property.
    window.setProperty("originSize", QSize(400, 300));
    window.engine()->fixMoveResizeFuncToScreen();
    QVERIFY(window.property("originSize").isValid()); // equal sizes: nothing to restore yet
    window.resize(600, 450);
    window.engine()->fixMoveResizeFuncToScreen();
    // Now the size differs from the remembered one, so 600 x 450 goes back to 400 x 300 and the
    // property is used up.
    QCOMPARE(window.size(), QSize(400, 300));
    QVERIFY(!window.property("originSize").isValid());
}

void TestFramelessScreens::dpiChangeKeepsSizeUnlessIntercepted()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.engine()->onLogicalDotsPerInchChanged();
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(window.dpiChanges, 1);

    // A window that takes display changes over also takes DPI changes.
    window.interceptDisplay = true;
    // Has to come first: this call asks the hook, and its answer is remembered for the DPI change
    // that follows. The counter therefore stays at 1.
    window.engine()->onScreenDisplayChanged();
    window.engine()->onLogicalDotsPerInchChanged();
    QCOMPARE(window.dpiChanges, 1);
}

void TestFramelessScreens::sleepMinimisesAndWakeRestores()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.engine()->onDormancyStateChanged(true);
    QVERIFY(window.isSystemDormancy());
    // The size is recorded when sleep begins, before the window is minimised.
    QCOMPARE(window.dormancySize(), QSize(400, 300));
    QTRY_VERIFY(window.isMinimized());
    window.engine()->onDormancyStateChanged(false);
    QVERIFY(!window.isSystemDormancy());
    QTRY_VERIFY(!window.isMinimized());
    // One pixel smaller, then one larger than the recorded size.
    QTRY_COMPARE(window.size(), QSize(401, 301));
    // The hook is asked on the way in and on the way out, even though it declines both times.
    QCOMPARE(window.dormancyCalls, (QList<bool>{true, false}));
}

void TestFramelessScreens::wakeWithoutRecordedSizeUsesNormalGeometry()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // (-1, -1) is Qt's invalid size and means that nothing was recorded. Waking then falls back to
    // the normal geometry.
    QCOMPARE(window.dormancySize(), QSize(-1, -1));
    const QSize normal = window.normalGeometry().size();
    window.engine()->onDormancyStateChanged(false);
    QTRY_COMPARE(window.size(), normal + QSize(1, 1));
}

void TestFramelessScreens::hookCanTakeOverSleep()
{
    TestWindow window;
    window.handleDormancy = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.engine()->onDormancyStateChanged(true);
    // The sleep state is tracked even when the hook takes over; what falls away is recording the
    // size and minimising.
    QVERIFY(window.isSystemDormancy());
    QCOMPARE(window.dormancySize(), QSize(-1, -1));
    QVERIFY(!window.isMinimized());
}

void TestFramelessScreens::displayChangeAsksWindowAndLogs()
{
    QStringList lines;
    ZkFramelessHelper::setLoginPrinter(new Lines(&lines));
    TestWindow window;
    window.setObjectName(QStringLiteral("probe"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.engine()->onScreenDisplayChanged();
    QCOMPARE(window.displayChanges.size(), 1);
    // Nothing about the screen really changed, so the hook gets false together with the current
    // geometry.
    QCOMPARE(window.displayChanges.first().first, false);
    QCOMPARE(window.displayChanges.first().second, QGuiApplication::primaryScreen()->geometry());
    QVERIFY(lines.last().startsWith(QStringLiteral("[ZkFrameless] onScreenDisplayChanged probe name:")));
    // The log line ends with the hook's answer, here false, printed as 0.
    QVERIFY(lines.last().endsWith(QStringLiteral(" intercept:0")));
    // Removes the printer before the list it writes to is destroyed.
    ZkFramelessHelper::setLoginPrinter(nullptr);
}

ZK_TEST_MAIN(TestFramelessScreens)
#include "tst_framelessscreens.moc"
