/*
 * Checks the frameless-window engine through its hosts, a widget and a dialog, and through its
 * static helpers. The event tests build a 400 x 300 window, name its title bar, show it and then
 * send hand-made mouse and hover events straight to it. They read the result back from the
 * engine's state flags and from the window's position, size and cursor. Edge detection, cursor
 * shapes, resize arithmetic and placement are checked against tables or worked positions. The log
 * printer is shared by the whole process, so the test that installs one also removes it.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ILogPrinter.h"
#include "ui/framework/ZkFramelessDialog.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkFramelessWidget.h"

#include <QHoverEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Writes to a list and a flag that belong to the test, because the printer itself is handed over
// and deleted elsewhere. Both targets must outlive the printer.
class RecordingPrinter : public ILogPrinter
{
public:
    RecordingPrinter(QStringList* lines, bool* deleted)
        : m_lines(lines)
        , m_deleted(deleted)
    {
    }
    // The flag lets a test see the deletion without touching the freed object.
    ~RecordingPrinter() override { *m_deleted = true; }
    void logPrint(const QString& text) override { m_lines->append(text); }

private:
    QStringList* m_lines;
    bool* m_deleted;
};

// A frameless window with a title bar, as windows of the client build it.
class TestWindow : public ZkFramelessWidget
{
public:
    // With zero margins the title starts at the window's top-left corner, so a point in rows 0 to
    // 39 has the same coordinates in the window and in the title. Everything from row 40 down is
    // body.
    TestWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        title = new QWidget(this);
        title->setFixedHeight(40);
        layout->addWidget(title);
        layout->addStretch();
        resize(400, 300);
    }
    ZkFramelessHelper* engine() const { return framelessHelper(); }
    // Keeps the reported states in order, so that a test can look at the latest one.
    void onWindowStateChanged(Qt::WindowStates state) override { states.append(state); }

    QWidget* title = nullptr;
    QList<Qt::WindowStates> states;
};

// Delivers a mouse event synchronously, so the engine's state can be checked on the next line. The
// event goes to the given widget even where a child covers the point, since no hit test by the
// platform takes place.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button)
{
    // QMouseEvent wants the buttons held after the event: on a release the button is already up,
    // on a press it is included.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The event carries local coordinates and has no effect on the real cursor. Callers first put the
// cursor on the same point with QCursor::setPos, so both sources agree.
void sendHover(QWidget* target, const QPoint& local)
{
    QHoverEvent event(QEvent::HoverMove, local, local);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestFramelessHelper : public QObject
{
    Q_OBJECT

private slots:
    void newHostsStartWithTheirAttributes();
    void dialogLosesMoveWhenRunModally();
    void testAttributeMatchesAnyBit();
    void edgeTest_data();
    void edgeTest();
    void cursorForEdge_data();
    void cursorForEdge();
    void resizeArithmetic_data();
    void resizeArithmetic();
    void equalMinimumAndMaximumIsNotResizable();
    void pressOnEdgeResizesEvenOverTitle();
    void pressOnTitleMovesAndDragMovesWindow();
    void hoverShowsEdgeCursorAndLeavingRestoresIt();
    void firstShowPinsSizeUnlessResizable_data();
    void firstShowPinsSizeUnlessResizable();
    void synthesizedReleaseEndsMoveAndClearsMark();
    void releaseAfterEffectFixGrowsOnePixel();
    void windowStateDisablesAndCallsHook();
    void logPrinterIsOwnedAndReplaced();
    void centringHelpers();
    void widgetPositionHelper_data();
    void widgetPositionHelper();
};

void TestFramelessHelper::newHostsStartWithTheirAttributes()
{
    ZkFramelessWidget widget;
    // The two defaults differ in bit 0x40, which the widget has and the dialog lacks.
    QCOMPARE(int(widget.framelessAttributes()), 0x74);
    ZkFramelessDialog dialog;
    QCOMPARE(int(dialog.framelessAttributes()), 0x34);
}

void TestFramelessHelper::dialogLosesMoveWhenRunModally()
{
    ZkFramelessDialog dialog;
    // Must be queued before exec(), which blocks in its own event loop. The timer fires once that
    // loop runs and closes the dialog; without it the test would hang.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
    // Running modally takes bit 0x04 out of the default: 0x34 becomes 0x30. The change is still
    // there after exec() has returned.
    QCOMPARE(int(dialog.framelessAttributes()), 0x30);
}

void TestFramelessHelper::testAttributeMatchesAnyBit()
{
    ZkFramelessWidget widget;
    widget.setFramelessAttributes(ZkFL::Resizable);
    // The cast packs two bits into the type of a single flag, which is what the test function
    // accepts.
    const auto both = static_cast<ZkFL::FramelessAttribute>(int(ZkFL::Resizable | ZkFL::Moveable));
    // One of the two bits is set and the answer is already true. A caller that needs both bits
    // must therefore ask for them one at a time.
    QVERIFY(widget.testFramelessAttribute(both));
    QVERIFY(!widget.testFramelessAttribute(ZkFL::Moveable));
    // The singular setter adds its bit to those present, while the plural one above replaces the
    // whole set.
    widget.setFramelessAttribute(ZkFL::Moveable, true);
    QCOMPARE(int(widget.framelessAttributes()), ZkFL::Resizable | ZkFL::Moveable);
}

// Edges are bits: 1 top, 2 left, 4 right, 8 bottom. A corner is the sum of its two sides, so
// bottom-left is 2 + 8 = 10. The rows sit on both sides of each limit: with a width of 400 the
// right band covers x 397 to 399, so 397 gives 4 and 396 gives 0.
void TestFramelessHelper::edgeTest_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("edge");
    // 400 x 300 host: top band rows 1-3 (row 0 is not an edge), left band 4 wide, right and bottom 3.
    QTest::newRow("row 0 is no edge") << QPoint(200, 0) << 0;
    QTest::newRow("row 1 top") << QPoint(200, 1) << 1;
    QTest::newRow("row 3 top") << QPoint(200, 3) << 1;
    QTest::newRow("row 4 inside") << QPoint(200, 4) << 0;
    QTest::newRow("left band x 3") << QPoint(3, 100) << 2;
    QTest::newRow("x 4 inside") << QPoint(4, 100) << 0;
    // The left band has no outer limit here: a point outside the window still counts, unlike row 0
    // at the top.
    QTest::newRow("left of the host") << QPoint(-2, 100) << 2;
    QTest::newRow("right band") << QPoint(397, 100) << 4;
    QTest::newRow("x 396 inside") << QPoint(396, 100) << 0;
    QTest::newRow("bottom band") << QPoint(200, 297) << 8;
    QTest::newRow("top-left") << QPoint(2, 2) << 3;
    QTest::newRow("top-right") << QPoint(398, 2) << 5;
    QTest::newRow("bottom-left") << QPoint(1, 298) << 10;
    QTest::newRow("bottom-right") << QPoint(399, 299) << 12;
}

void TestFramelessHelper::edgeTest()
{
    QFETCH(QPoint, local);
    QFETCH(int, edge);
    TestWindow window;
    window.engine()->setFramelessAttributes(ZkFL::Resizable | ZkFL::Moveable);
    window.setTitleBar(window.title);
    window.move(100, 50);
    // The table holds for exactly this size. If the layout forced another one, this check would
    // fail first instead of the band rows failing in a confusing way.
    QCOMPARE(window.size(), QSize(400, 300));
    // The engine takes global coordinates, so the local point is offset by the window position:
    // (3, 100) is tested as (103, 150).
    QCOMPARE(window.engine()->testResizeEdge(window.pos() + local), edge);
}

void TestFramelessHelper::cursorForEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("shape");
    QTest::newRow("left") << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("right") << 4 << int(Qt::SizeHorCursor);
    QTest::newRow("top") << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << 8 << int(Qt::SizeVerCursor);
    // Opposite corners lie on the same diagonal and share a cursor: 3 and 12 use one shape, 5 and
    // 10 the other.
    QTest::newRow("top-left") << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << 12 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << 5 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << 10 << int(Qt::SizeBDiagCursor);
    QTest::newRow("none") << 0 << int(Qt::ArrowCursor);
    // 6 is left and right together, which is no corner, so it falls back to the arrow just as 0
    // does.
    QTest::newRow("left and right") << 6 << int(Qt::ArrowCursor);
}

void TestFramelessHelper::cursorForEdge()
{
    QFETCH(int, edge);
    QFETCH(int, shape);
    QCOMPARE(int(ZkFramelessHelper::cursorShapeForEdge(edge)), shape);
}

// QRect's right and bottom are the last pixels inside, so a dragged edge lands on the cursor's
// pixel and the size is the difference plus one. Right edge to 550: 550 - 100 + 1 = 451 wide. Left
// edge to 50 with the right side fixed at 499: 499 - 50 + 1 = 450 wide.
void TestFramelessHelper::resizeArithmetic_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("expected");
    const QRect g(100, 100, 400, 300); // right 499, bottom 399
    QTest::newRow("right grows") << g << QSize(0, 0) << 4 << QPoint(550, 200) << QRect(100, 100, 451, 300);
    // A left drag changes both x and the width, so the right side must stay at 499 or the window
    // would creep across the screen.
    QTest::newRow("left grows") << g << QSize(0, 0) << 2 << QPoint(50, 200) << QRect(50, 100, 450, 300);
    QTest::newRow("left at minimum pushed right stays")
        << g << QSize(399, 0) << 2 << QPoint(150, 200) << g;
    QTest::newRow("left at minimum pulled left grows")
        << g << QSize(399, 0) << 2 << QPoint(80, 200) << QRect(80, 100, 420, 300);
    // Pulling the bottom up to 300 would leave 201 rows, below the minimum of 299. The expected
    // result is the unchanged rectangle, not one cut down to the minimum.
    QTest::newRow("bottom at minimum pushed up stays") << g << QSize(0, 299) << 8 << QPoint(200, 300) << g;
    // Both axes follow the same rule: 499 - 90 + 1 = 410 wide and 399 - 80 + 1 = 320 high.
    QTest::newRow("top-left corner") << g << QSize(0, 0) << 3 << QPoint(90, 80) << QRect(90, 80, 410, 320);
    QTest::newRow("bottom-right corner") << g << QSize(0, 0) << 12 << QPoint(520, 420)
                                         << QRect(QPoint(100, 100), QPoint(520, 420));
}

void TestFramelessHelper::resizeArithmetic()
{
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    QFETCH(int, edge);
    QFETCH(QPoint, cursor);
    QFETCH(QRect, expected);
    // The calculation is static and works on plain values, so no window is needed here.
    QCOMPARE(ZkFramelessHelper::resizedGeometry(geometry, minimum, edge, cursor), expected);
}

void TestFramelessHelper::equalMinimumAndMaximumIsNotResizable()
{
    TestWindow window;
    window.setResizeEnable(true);
    window.setTitleBar(window.title);
    QVERIFY(window.engine()->isResizable());
    // Makes the minimum and maximum width equal and leaves the height free. One fixed dimension is
    // enough to stop resizing, although the attribute stays set.
    window.setFixedWidth(window.width());
    QVERIFY(!window.engine()->isResizable());
}

void TestFramelessHelper::pressOnEdgeResizesEvenOverTitle()
{
    TestWindow window;
    window.setResizeEnable(true);
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Row 2 lies in the title bar and in the top resize band.
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(200, 2), Qt::LeftButton);
    // The resize band wins over the title bar, so the window can still be resized from the top
    // although the title reaches up to its edge.
    QVERIFY(window.engine()->testState(ZkFramelessHelper::FS_Resizing));
    QVERIFY(!window.engine()->isMoving());
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(200, 2), Qt::LeftButton);
    QVERIFY(!window.engine()->isTestResizing());
}

void TestFramelessHelper::pressOnTitleMovesAndDragMovesWindow()
{
    TestWindow window;
    // The offscreen platform has no window manager: the engine moves the window itself.
    window.setFramelessAttribute(ZkFL::WMCombineStartMoved, true);
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(100, 100);
    // Read back instead of assuming (100, 100), so the later comparison measures the distance
    // moved from where the window really is.
    const QPoint start = window.pos();
    const QCursor before = window.cursor();

    sendMouse(&window, QEvent::MouseButtonPress, QPoint(50, 20), Qt::LeftButton);
    QVERIFY(window.engine()->isMoving());
    QCOMPARE(window.cursor().shape(), Qt::ClosedHandCursor);
    // The target is worked out while the window is still at its start. Press at (50, 20), cursor
    // at (80, 35): the window has to follow by (30, 15).
    QCursor::setPos(window.mapToGlobal(QPoint(80, 35)));
    sendHover(&window, QPoint(80, 35));
    QCOMPARE(window.pos(), start + QPoint(30, 15));
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(50, 20), Qt::LeftButton);
    QVERIFY(!window.engine()->isMoving());
    // The closed hand lasts as long as the drag; the release must bring back the shape from before
    // the press.
    QCOMPARE(window.cursor().shape(), before.shape());

    // A press in the body below the title does not move.
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(50, 200), Qt::LeftButton);
    QVERIFY(!window.engine()->isMoving());
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(50, 200), Qt::LeftButton);
    // Other buttons are ignored.
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(50, 20), Qt::RightButton);
    QVERIFY(!window.engine()->testState(ZkFramelessHelper::FS_Pressed));
}

void TestFramelessHelper::hoverShowsEdgeCursorAndLeavingRestoresIt()
{
    TestWindow window;
    window.setResizeEnable(true);
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCursor::setPos(window.mapToGlobal(QPoint(398, 298)));
    // In a 400 x 300 window this point is in the right and bottom bands, edge 4 + 8 = 12. No
    // button is down, so this is the hover state, not a resize.
    sendHover(&window, QPoint(398, 298));
    QCOMPARE(window.cursor().shape(), Qt::SizeFDiagCursor);
    QVERIFY(window.engine()->testState(ZkFramelessHelper::FS_TestEdge));

    QCursor::setPos(window.mapToGlobal(QPoint(398, 2)));
    // Goes from one corner straight to another, edge 4 + 1 = 5, without passing the inside. The
    // shape has to change directly.
    sendHover(&window, QPoint(398, 2));
    QCOMPARE(window.cursor().shape(), Qt::SizeBDiagCursor);

    QCursor::setPos(window.mapToGlobal(QPoint(200, 150)));
    sendHover(&window, QPoint(200, 150));
    // Leaving the bands must undo both the cursor and the edge state, or a later press in the body
    // could still be taken for a resize.
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!window.engine()->isTestResizing());
}

void TestFramelessHelper::firstShowPinsSizeUnlessResizable_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("pinned");
    // Pairs with the next row: the values differ in bit 0x40, so that bit alone keeps the size
    // free. The last row adds 0x02 to the dialog's value with the same effect.
    QTest::newRow("default window") << 0x74 << false;
    QTest::newRow("dialog attributes") << 0x34 << true;
    QTest::newRow("resizable") << 0x36 << false;
}

void TestFramelessHelper::firstShowPinsSizeUnlessResizable()
{
    QFETCH(int, attributes);
    QFETCH(bool, pinned);
    TestWindow window;
    // Has to come before show(), because the size is pinned on the first show according to the
    // attributes set by then.
    window.setFramelessAttributes(ZkFL::FramelessAttributes(attributes));
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Pinned means that minimum and maximum are equal in both directions. A free widget keeps Qt's
    // very large default maximum, so the two differ.
    QCOMPARE(window.minimumSize() == window.maximumSize(), pinned);
}

void TestFramelessHelper::synthesizedReleaseEndsMoveAndClearsMark()
{
    TestWindow window;
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(50, 20), Qt::LeftButton);
    QVERIFY(window.engine()->isMoving());
    // As the window-manager hand-over marks the window before its synthetic release.
    window.setProperty("system_operate", true);
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(50, 20), Qt::LeftButton);
    QVERIFY(!window.engine()->isMoving());
    // An invalid value means that the property is gone, not merely set to false. A mark left
    // behind would still be there at the next release.
    QVERIFY(!window.property("system_operate").isValid());
}

void TestFramelessHelper::releaseAfterEffectFixGrowsOnePixel()
{
    TestWindow window;
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    // The effect was dropped during a drag across screens; the release brings it back.
    window.engine()->fixScreenChangedEffect(false);
    QVERIFY(window.engine()->testState(ZkFramelessHelper::FS_FixedScreenChangedEffect));
    // No press comes before this release, so the effect must be restored even when no move is
    // under way.
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(50, 20), Qt::LeftButton);
    QVERIFY(!window.engine()->testState(ZkFramelessHelper::FS_FixedScreenChangedEffect));
    // One pixel smaller, then one pixel larger than before: the window ends one pixel larger.
    QCOMPARE(window.size(), size + QSize(1, 1));
}

void TestFramelessHelper::windowStateDisablesAndCallsHook()
{
    TestWindow window;
    window.setTitleBar(window.title);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMaximized);
    // Polls, because the state change may arrive through the event loop some time after the call.
    QTRY_VERIFY(window.engine()->testState(ZkFramelessHelper::FS_Disable));
    // Guards the next line: last() must not be called on an empty list.
    QVERIFY(!window.states.isEmpty());
    QVERIFY(window.states.last().testFlag(Qt::WindowMaximized));
    window.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!window.engine()->testState(ZkFramelessHelper::FS_Disable));
}

void TestFramelessHelper::logPrinterIsOwnedAndReplaced()
{
    QStringList firstLines;
    bool firstDeleted = false;
    // Ownership passes to the helper, which writes one greeting line to the new printer at once.
    ZkFramelessHelper::setLoginPrinter(new RecordingPrinter(&firstLines, &firstDeleted));
    QCOMPARE(firstLines.size(), 1);
    // The host name follows this prefix and differs between machines, so the line is checked in
    // pieces instead of as a whole.
    QVERIFY(firstLines.first().startsWith(QStringLiteral("[ZkFrameless] frameless version 3.9.1.20230913, host name:")));
    QVERIFY(firstLines.first().contains(QStringLiteral(", ratio track log - device pixel ratio 1, scale ratio:")));

    QStringList secondLines;
    bool secondDeleted = false;
    auto* second = new RecordingPrinter(&secondLines, &secondDeleted);
    ZkFramelessHelper::setLoginPrinter(second);
    // Replacing the printer deletes the previous one.
    QVERIFY(firstDeleted);
    QCOMPARE(secondLines.size(), 1);

    // Installing the same sink again keeps it.
    ZkFramelessHelper::setLoginPrinter(second);
    // Deleting the old printer without comparing pointers would free the one being installed. The
    // greeting is written again, hence two lines.
    QVERIFY(!secondDeleted);
    QCOMPARE(secondLines.size(), 2);

    // The printer points to lists on this function's stack, so it must be removed before they go
    // out of scope. Passing null deletes it.
    ZkFramelessHelper::setLoginPrinter(nullptr);
    QVERIFY(secondDeleted);
}

void TestFramelessHelper::centringHelpers()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(300, 200);
    ZkFramelessHelper::moveToFrameLessCenter(&window, nullptr);
    // Half of the space left over on each axis is added to the corner of the available area, which
    // leaves out space reserved by the desktop, such as a panel.
    QCOMPARE(window.geometry().center(), QRect(available.topLeft(), QSize(300, 200))
                                             .translated((available.width() - 300) / 2, (available.height() - 200) / 2)
                                             .center());

    QWidget reference;
    reference.setGeometry(200, 100, 800, 600);
    QWidget top;
    top.resize(300, 200);
    ZkFramelessHelper::moveToFrameLessCenter(&top, &reference);
    // (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200, added to the reference's global origin
    // because a top-level window is placed in screen coordinates.
    QCOMPARE(top.pos(), reference.mapToGlobal(QPoint(0, 0)) + QPoint(250, 200));

    // A child is placed in its reference's coordinates.
    QWidget child(&reference);
    child.resize(100, 50);
    ZkFramelessHelper::moveToFrameLessCenter(&child, &reference);
    // (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275, without the global origin.
    QCOMPARE(child.pos(), QPoint(350, 275));
}

void TestFramelessHelper::widgetPositionHelper_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("childPos");
    QTest::newRow("top") << 0 << QPoint(350, 0);
    // The height of 50 and a gap of 50 are taken off the bottom, which gives 500. The top position
    // has no gap inside a reference.
    QTest::newRow("bottom") << 1 << QPoint(350, 600 - 50 - 50);
    QTest::newRow("centre") << 2 << QPoint(350, 275);
}

// Each position is tried three ways: as a child of the reference, as a separate window over it,
// and with no reference, where the screen takes its place.
void TestFramelessHelper::widgetPositionHelper()
{
    QFETCH(int, position);
    QFETCH(QPoint, childPos);
    QWidget reference;
    reference.setGeometry(200, 100, 800, 600);
    // Declared after its parent and so destroyed first, which takes it out of the parent's list of
    // children. In the other order the parent would delete an object on the stack.
    QWidget toast(&reference);
    toast.resize(100, 50);
    ZkFramelessHelper::moveToFrameLessWidgetPosition(&toast, &reference, position);
    QCOMPARE(toast.pos(), childPos);

    QWidget window;
    window.resize(100, 50);
    ZkFramelessHelper::moveToFrameLessWidgetPosition(&window, &reference, position);
    QCOMPARE(window.pos(), reference.mapToGlobal(QPoint(0, 0)) + childPos);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ZkFramelessHelper::moveToFrameLessWidgetPosition(&window, nullptr, position);
    // Against the screen the top position does get a gap of 50. bottom() is the last row inside,
    // so 1 is added before height and gap come off: on a screen 800 high at y 0, 799 + 1 - 100 =
    // 700.
    const int expectedY = position == 0 ? screen.y() + 50
        : position == 1                 ? screen.bottom() + 1 - 50 - 50
                                        : screen.y() + (screen.height() - 50) / 2;
    QCOMPARE(window.pos(), QPoint(screen.x() + (screen.width() - 100) / 2, expectedY));
}

ZK_TEST_MAIN(TestFramelessHelper)
#include "tst_framelesshelper.moc"
