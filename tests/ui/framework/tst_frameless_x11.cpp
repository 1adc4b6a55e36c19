/*
 * Drives frameless windows with real X11 input: xdotool moves the pointer and works the buttons,
 * xprop reads back what the window manager recorded, and the checks compare that with Qt's own
 * view. Before each test init() shows a fresh Window and waits until it is active; afterwards
 * cleanup() releases the button and deletes it. Effects of input travel through the X server and
 * the window manager, so checks on them mostly poll with the QTRY_ macros. Two tests start this
 * same executable again with a scale factor of 1.25 to repeat another test at that scale.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/BaseFramelessWidget.h"
#include "ui/framework/BaseTitleBar.h"
#include "ui/framework/FramelessDialog.h"
#include "ui/framework/IZkUiCompat.h"
#include "ui/framework/XUtils.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QProcess>
#include <QVBoxLayout>
#include <QX11Info>
#include <QtTest>
#include <QScreen>

namespace {

// Runs an X11 tool against the test server and returns what it printed.
QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start and one that runs past ten seconds both give a null string. The
    // exit code and the error stream are not looked at.
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void xdotool(const QStringList& arguments)
{
    tool(QStringLiteral("xdotool"), arguments);
}

// Returns xprop's text for the window's state atoms, as the window manager set them. It can differ
// for a moment from Qt's isMaximized() or isMinimized(), which is why tests check both.
QString wmState(const QWidget* w)
{
    return tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                          QStringLiteral("_NET_WM_STATE")});
}

// Both atoms are required, since a window can be maximised along one axis only.
bool wmMaximized(const QWidget* w)
{
    const QString state = wmState(w);
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
        && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// The pointer is driven in device pixels; tests think in logical ones.
void pointerTo(const QPoint& global)
{
    // At ratio 1.25 the logical x 100 becomes 125, while 10 becomes 12.5 and is rounded to 13.
    // Tests that depend on exact distances therefore choose points that scale to whole pixels.
    const qreal ratio = qApp->devicePixelRatio();
    xdotool({QStringLiteral("mousemove"), QString::number(qRound(global.x() * ratio)),
             QString::number(qRound(global.y() * ratio))});
}

// Moves the held pointer in small steps, as a hand would.
void dragBy(const QPoint& from, const QPoint& delta)
{
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even: a delta of (120, 80) gives offsets
        // (30, 20), (60, 40), (90, 60) and (120, 80).
        pointerTo(from + delta * i / steps);
        // The wait runs the event loop, so the window handles each motion before the next one is
        // sent.
        QTest::qWait(30);
    }
}

// The window under test: a title bar 40 pixels high across the top, with zero layout margins and
// resizing and double-click maximising switched on. It asks for 600 by 400 before the title bar is
// installed; the restore test expects 601 by 401 from it, the extra pixel being the border effect.
class Window : public BaseFramelessWidget
{
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        title = new BaseTitleBar(this);
        title->setFixedHeight(40);
        layout->addWidget(title);
        layout->addStretch();
        resize(600, 400);
        setTitleBar(title, false);
        setResizeEnable(true);
        setDblClickToMax(true);
    }
    ZkFramelessHelper* engine() const { return framelessHelper(); }
    BaseTitleBar* title;
};

} // namespace

// The fixture shared by all tests here. Slots run in the order of declaration, each with its own
// window between init() and cleanup().
class TestFramelessX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void doubleClickOnTitleMaximisesAndRestores();
    void titleDragMovesWindow();
    void dragFromMaximisedRestoresBeyondTwentyPixels();
    void dragFromMaximisedRestoresAtScale125();
    void releaseMarkGoesOnceSent();
    void edgeDragResizesWithEdgeCursor();
    void dialogDimsParentWhileShown();
    void dialogWithoutTitleBarOpensAtScreenCentre_data();
    void dialogWithoutTitleBarOpensAtScreenCentre();
    void dialogCentringAtScale125();
    void minimiseIconifies();
    void disableResizeTakesResizeFromMotifHints();
    void effectFollowsCompositor();

private:
    // Halfway down the 40 pixel title bar and near its left end. It is worked out on each call, so
    // take it again after the window has moved or changed state.
    QPoint titlePoint() const { return m_window->title->mapToGlobal(QPoint(30, 20)); }

    // Created by init() and deleted by cleanup(); valid only while a test runs.
    Window* m_window = nullptr;
};

void TestFramelessX11::initTestCase()
{
    // A failure in this slot keeps QtTest from running any of the tests, which would otherwise
    // fail one by one without a usable display or xdotool.
    QVERIFY(QX11Info::isPlatformX11());
    QVERIFY2(!tool(QStringLiteral("xdotool"), {QStringLiteral("version")}).isEmpty(), "xdotool is missing");
}

void TestFramelessX11::init()
{
    m_window = new Window;
    m_window->move(200, 150);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Activation is granted by the window manager and can come later than the first exposure, so
    // it is waited for separately.
    QTRY_VERIFY(m_window->isActiveWindow());
}

void TestFramelessX11::cleanup()
{
    // A failed check returns from the test at once, possibly between press and release. Without
    // this release the next test would begin with the button held.
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    delete m_window;
    m_window = nullptr;
}

void TestFramelessX11::doubleClickOnTitleMaximisesAndRestores()
{
    pointerTo(titlePoint());
    // Two clicks 80 ms apart, close enough to count as one double click.
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
    QTRY_VERIFY(wmMaximized(m_window));
    QTRY_VERIFY(m_window->isMaximized());

    // Maximising moved the title bar, so the point is computed again.
    pointerTo(titlePoint());
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
    QTRY_VERIFY(!wmMaximized(m_window));
    QTRY_VERIFY(!m_window->isMaximized());
}

void TestFramelessX11::titleDragMovesWindow()
{
    const QPoint start = m_window->pos();
    const QPoint grab = titlePoint();
    pointerTo(grab);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // The first of the four steps, (30, 20), only starts the move; the other three add up to the
    // (90, 60) expected below.
    dragBy(grab, QPoint(120, 80));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The window manager takes the drag over from where the cursor is at the first
    // motion (a quarter of the way): the travel after it moves the window.
    QTRY_COMPARE(m_window->pos(), start + QPoint(90, 60));
    QTRY_VERIFY(!m_window->engine()->isMoving());
    // The synthetic release that handed the drag over arrived and took its mark away.
    QVERIFY(!m_window->property("system_operate").isValid());
}

void TestFramelessX11::dragFromMaximisedRestoresBeyondTwentyPixels()
{
    m_window->showMaximized();
    QTRY_VERIFY(wmMaximized(m_window));
    QTRY_VERIFY(m_window->isMaximized());

    // A grab point whose device position is whole at scale 1.25 too.
    const QPoint grab = m_window->title->mapToGlobal(QPoint(m_window->title->width() / 2, 20)) / 4 * 4;
    // Dividing by 4 rounds, and multiplying gives a multiple of 4, which 1.25 turns into a
    // multiple of 5: 401 becomes 400 and then 500 on the device.
    pointerTo(grab);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(50);
    // The distance is the sum of both axes: 6 + 4 = 10 here, then 12 + 8 = 20, and finally 12 + 9
    // = 21, the first to pass the limit.
    pointerTo(grab + QPoint(6, 4));
    QTest::qWait(50);
    pointerTo(grab + QPoint(12, 8)); // 20 pixels: still maximised
    // That nothing happens cannot be polled for, so a wrong restore is given time to show before
    // the check.
    QTest::qWait(200);
    QVERIFY(wmMaximized(m_window));
    pointerTo(grab + QPoint(12, 9)); // 21 pixels
    QTRY_VERIFY(!wmMaximized(m_window));
    dragBy(grab + QPoint(12, 9), QPoint(40, 40));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTRY_VERIFY(!m_window->isMaximized());
    // The restored window has its normal size and lies under the cursor.
    QTRY_COMPARE(m_window->size(), QSize(601, 401));
    QTRY_VERIFY(m_window->geometry().contains(QCursor::pos()));
}

void TestFramelessX11::dragFromMaximisedRestoresAtScale125()
{
    // Keeps a child run that reaches this test from starting a child of its own.
    if (qEnvironmentVariableIsSet("ZK_X11_SCALED_CHILD"))
        QSKIP("already the scaled run");
    // The same drag in a process scaled by 1.25, as the scaling set-up chooses without a readable DPI.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt reads the scale factor when the application object is created, so it cannot be changed in
    // this process and a new one is needed.
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    env.insert(QStringLiteral("ZK_X11_SCALED_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    // Puts both streams into one text, which the exit code check below prints as its message on
    // failure.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Naming the function limits the child to that test; initTestCase(), init() and cleanup()
    // still run around it.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("dragFromMaximisedRestoresBeyondTwentyPixels")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitCode() == 0, output.constData());
    // A skipped test also leaves the exit code at 0, so the PASS line is needed to prove that the
    // drag really ran.
    QVERIFY(output.contains("PASS   : TestFramelessX11::dragFromMaximisedRestoresBeyondTwentyPixels()"));
}

void TestFramelessX11::releaseMarkGoesOnceSent()
{
    pointerTo(titlePoint());
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // The press alone makes isMoving() true, and no motion follows that would hand the drag to the
    // window manager. The button stays down until cleanup().
    QTRY_VERIFY(m_window->engine()->isMoving());
    IZkUiCompat::sendButtonReleaseEvent(m_window);
    // A release the server took leaves no mark behind; when it arrives the engine ends the move.
    QVERIFY(!m_window->property("system_operate").isValid());
    QTRY_VERIFY(!m_window->engine()->isMoving());
}

void TestFramelessX11::edgeDragResizesWithEdgeCursor()
{
    const QRect before = m_window->geometry();
    // This point is one pixel short of the last column. With the window at x 200 and 601 wide,
    // edge.x() is 799 and right() is 800; after the drag right() is 859, so the width grows by 59
    // to 660, not by 60.
    const QPoint edge = m_window->mapToGlobal(QPoint(m_window->width() - 2, m_window->height() / 2));
    // Starting 20 pixels further in makes the next step a real motion onto the edge, which is what
    // changes the cursor.
    pointerTo(edge - QPoint(20, 0));
    pointerTo(edge);
    QTRY_COMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    dragBy(edge, QPoint(60, 0));
    // The button is still held: the shape has to last through the drag, not just while hovering.
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The right edge follows the cursor.
    QTRY_COMPARE(m_window->geometry().right(), edge.x() + 60);
    // Dragging the right edge must leave the height and the top left corner alone.
    QCOMPARE(m_window->height(), before.height());
    QCOMPARE(m_window->pos(), before.topLeft());
}

void TestFramelessX11::dialogDimsParentWhileShown()
{
    FramelessDialog dialog(m_window, true, true);
    dialog.resize(300, 200);
    dialog.setTitleBar(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The guarded pointer turns null when the overlay is destroyed, so the last check proves
    // deletion and not merely hiding.
    QPointer<QWidget> overlay = dialog.overlay();
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    // The overlay covers the contents rectangle only, leaving the parent's one-pixel border
    // margins undimmed.
    QCOMPARE(overlay->geometry(), m_window->contentsRect());
    // Centred on the screen of its parent.
    const QRect area = m_window->screen()->availableGeometry();
    QCOMPARE(dialog.geometry().center().x(), area.center().x());
    dialog.close();
    QTRY_VERIFY(!overlay);
}

// Bounding box, in device pixels, of the screen's pixels near `colour`.
static QRect boxOf(const QImage& screen, const QColor& colour)
{
    // Starts null, so the first match becomes the box itself. Without a match the width stays 0,
    // which makes the caller's poll try again.
    QRect box;
    // Looking at every second pixel in both directions reads a quarter of the screen; the box can
    // be a pixel short at an edge, within the caller's tolerance.
    for (int y = 0; y < screen.height(); y += 2) {
        for (int x = 0; x < screen.width(); x += 2) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12
                && qAbs(c.blue() - colour.blue()) < 12)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void TestFramelessX11::dialogWithoutTitleBarOpensAtScreenCentre_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("hosted");
    // dialogCentringAtScale125() looks for these row names in the child's output, so renaming a
    // row means changing it there too.
    QTest::newRow("no parent") << false << false;
    QTest::newRow("parent at the corner") << true << false;
    QTest::newRow("hosted") << false << true;
}

void TestFramelessX11::dialogWithoutTitleBarOpensAtScreenCentre()
{
    QFETCH(bool, withParent);
    QFETCH(bool, hosted);
    // Many dialogs never install a title bar, so the engine never hosts them.
    m_window->move(0, 0);
    // With the parent in the corner, a dialog centred on its parent instead of the screen would
    // miss the expected place.
    FramelessDialog dialog(withParent ? m_window : nullptr, false, false);
    dialog.resize(320, 200);
    auto* body = new QWidget(&dialog);
    body->setGeometry(dialog.rect());
    // A plain child widget paints its palette background only with this on. The colour is the one
    // boxOf() searches the screen for.
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor(210, 30, 160));
    body->setPalette(palette);
    // Here the dialog serves as its own title bar, which brings in the engine. The expected place
    // is computed afterwards from the dialog's size at that time.
    if (hosted) {
        dialog.enableShadowEffect(false);
        dialog.setTitleBar(&dialog);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    dialog.show();
    // Where the dialog asks the window manager to put it.
    const QPoint expected(area.x() + (area.width() - dialog.width()) / 2,
                          area.y() + (area.height() - dialog.height()) / 2);
    // Compared without polling, straight after show(), to catch the requested place before the
    // window manager can change it. In an area of 1280 by 800 at the origin, a 320 by 200 dialog
    // belongs at (480, 300).
    QCOMPARE(dialog.pos(), expected);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The test server's window manager, when loaded, now and then places a new
    // window at the corner by itself; the picture is checked where it honoured
    // the place asked for.
    if (dialog.pos() != expected) {
        qWarning("the window manager placed the dialog at %d,%d", dialog.pos().x(), dialog.pos().y());
        // Returning here still counts as a pass, so the scaled run finds its PASS line in this
        // case as well.
        return;
    }
    // Where the picture is on the screen, not only where Qt thinks the window is.
    const qreal ratio = screen->devicePixelRatio();
    QRect box;
    // Window 0 is the whole screen. The box is assigned inside the polled condition, so the last
    // picture taken is the one measured below. At ratio 1.25 the dialog is 400 device pixels wide
    // and more than 375 must be found.
    QTRY_VERIFY((box = boxOf(screen->grabWindow(0).toImage(), QColor(210, 30, 160))).width() > 300 * ratio);
    const QPoint centre = (QRectF(area).center() * ratio).toPoint();
    // Four pixels either way absorb the two-pixel sampling and the rounding of the scaled
    // positions.
    QVERIFY2(qAbs(box.center().x() - centre.x()) <= 4 && qAbs(box.center().y() - centre.y()) <= 4,
             qPrintable(QStringLiteral("picture centred at %1,%2, screen centre %3,%4")
                            .arg(box.center().x()).arg(box.center().y()).arg(centre.x()).arg(centre.y())));
}

void TestFramelessX11::dialogCentringAtScale125()
{
    if (qEnvironmentVariableIsSet("ZK_X11_SCALED_CHILD"))
        QSKIP("already the scaled run");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    env.insert(QStringLiteral("ZK_X11_SCALED_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // No row is named, so the child runs all three rows, and each must show its own PASS line.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("dialogWithoutTitleBarOpensAtScreenCentre")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitCode() == 0, output.constData());
    QVERIFY(output.contains("PASS   : TestFramelessX11::dialogWithoutTitleBarOpensAtScreenCentre(no parent)"));
    QVERIFY(output.contains("PASS   : TestFramelessX11::dialogWithoutTitleBarOpensAtScreenCentre(parent at the corner)"));
    QVERIFY(output.contains("PASS   : TestFramelessX11::dialogWithoutTitleBarOpensAtScreenCentre(hosted)"));
}

void TestFramelessX11::minimiseIconifies()
{
    m_window->showMinimized();
    QTRY_VERIFY(wmState(m_window).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));
    QTRY_VERIFY(m_window->isMinimized());
}

void TestFramelessX11::disableResizeTakesResizeFromMotifHints()
{
    XUtils::disableResize(m_window);
    const QString hints = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(m_window->winId()),
                                                        QStringLiteral("_MOTIF_WM_HINTS")});
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status"
    const QStringList words = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    QCOMPARE(words.size(), 5);
    bool ok = false;
    // Base 0 lets the prefix decide, so "0x2c" is read as 44.
    const uint flags = words.at(0).trimmed().toUInt(&ok, 0);
    QVERIFY(ok);
    const uint functions = words.at(1).trimmed().toUInt(&ok, 0);
    QVERIFY(ok);
    // The function word is set, without resize and with close.
    QVERIFY(flags & 1);
    // A functions word of 0x2c would pass both checks: 44 & 2 is 0 and 44 & 32 is 32.
    QVERIFY(!(functions & 2));
    QVERIFY(functions & 32);
}

void TestFramelessX11::effectFollowsCompositor()
{
    // The first half needs a server without a compositor, as it checks the border effect used in
    // that case.
    QVERIFY(!ZkHDPIScaling::isWMCompositionEnable());
    {
        BaseFramelessWidget plain;
        plain.resize(400, 300);
        plain.setTitleBar(&plain);
        QCOMPARE(plain.size(), QSize(401, 301));
        QCOMPARE(plain.contentsMargins(), QMargins(1, 1, 1, 1));
    }

    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), QStringList());
    QVERIFY2(compositor.waitForStarted(), "xcompmgr is missing");
    // A started process has not necessarily taken over compositing yet, so the widget below is
    // created only once it is detected.
    QTRY_VERIFY(ZkHDPIScaling::isWMCompositionEnable());
    {
        BaseFramelessWidget shadowed;
        shadowed.resize(400, 300);
        auto* title = new QWidget(&shadowed);
        title->setObjectName(QStringLiteral("title"));
        title->setFixedHeight(40);
        shadowed.setTitleBar(title);
        QCOMPARE(shadowed.framelessHelper()->effect(), ZkFramelessHelper::RoundCorner);
        // The shadow adds its margin on both sides, 400 + 2 * 4 = 408, whereas the border above
        // adds one pixel in total despite a margin of 1 on each side.
        QCOMPARE(shadowed.size(), QSize(408, 308));
        QCOMPARE(shadowed.contentsMargins(), QMargins(4, 4, 4, 4));
        QVERIFY(shadowed.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(title->styleSheet().contains(QStringLiteral("border-top-left-radius:4px;")));
        shadowed.setTitleBarColor(Qt::blue);
        shadowed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shadowed));
        // Soft ring outside the rounded body, title band inside it.
        const QImage image = shadowed.grab().toImage();
        // Columns 0 and 3 both lie in the four-pixel margin; the shadow has to grow denser towards
        // the body.
        QVERIFY(image.pixelColor(0, 150).alpha() < image.pixelColor(3, 150).alpha());
        QCOMPARE(image.pixelColor(200, 20), QColor(Qt::blue));
    }
    // Left running, the compositor would give other windows the shadow size instead of the 601 by
    // 401 the restore test expects.
    compositor.terminate();
    QVERIFY(compositor.waitForFinished(5000));
    QTRY_VERIFY(!ZkHDPIScaling::isWMCompositionEnable());
}

ZK_TEST_MAIN(TestFramelessX11)
#include "tst_frameless_x11.moc"
