/*
 * Exercises the window helpers of IZkUiCompat, ZkUiCompat and XUtils where no X display is
 * available, so results come from plain calculation or from Qt's own window state. The pure
 * conversions are table driven: a slot ending in _data fills named columns, and the slot with the
 * same base name runs once per row and fetches them by those names. The remaining slots build
 * small widgets, mostly never shown, and check what the helpers answer or change on them.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/IZkUiCompat.h"
#include "ui/framework/XUtils.h"
#include "ui/framework/ZkUiCompat.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class TestUiCompat : public QObject
{
    Q_OBJECT

private slots:
    void devicePixelConversion_data();
    void devicePixelConversion();
    void geometryScaleMismatch_data();
    void geometryScaleMismatch();
    void motifHintsWithoutResize_data();
    void motifHintsWithoutResize();
    void screenOfUnshownWidget();
    void systemMoveNeedsWindowManager();
    void sizeFixedAndDisableResize();
    void centreOverReference();
    void x11RequestsDoNothingWithoutDisplay();
};

void TestUiCompat::devicePixelConversion_data()
{
    QTest::addColumn<QPoint>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("device");
    QTest::newRow("ratio 1") << QPoint(100, 50) << 1.0 << QPoint(100, 50);
    QTest::newRow("ratio 2") << QPoint(100, 50) << 2.0 << QPoint(200, 100);
    // Both directions round to the nearest pixel: 101 * 1.25 = 126.25 gives 126 and 3 * 1.25 =
    // 3.75 gives 4. Going back, 126 / 1.25 = 100.8 gives 101 and 4 / 1.25 = 3.2 gives 3, so the
    // row survives the round trip.
    QTest::newRow("ratio 1.25 rounds") << QPoint(101, 3) << 1.25 << QPoint(126, 4);
}

void TestUiCompat::devicePixelConversion()
{
    QFETCH(QPoint, logical);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, device);
    // The primary offscreen screen starts at (0, 0).
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(IZkUiCompat::toDevicePixels(logical, screen, ratio), device);
    QCOMPARE(IZkUiCompat::fromDevicePixels(device, screen, ratio), logical);
}

void TestUiCompat::geometryScaleMismatch_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("reported");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("changed");
    const QRect g(0, 0, 1920, 1080);
    QTest::newRow("ratio 1") << g << g << 1.0 << false;
    // Equal rectangles still count as a mismatch here, because the ratio takes part in the
    // comparison.
    QTest::newRow("ratio 2 on 1920") << g << g << 2.0 << true;
    QTest::newRow("moved corner") << g << QRect(10, 0, 1920, 1080) << 1.0 << true;
    // The tolerance is inclusive: a width off by 4 (1924 against 1920) passes, off by 5 in the
    // next row does not.
    QTest::newRow("within 4 pixels") << QRect(0, 0, 1924, 1080) << g << 1.0 << false;
    QTest::newRow("5 pixels off") << QRect(0, 0, 1925, 1080) << g << 1.0 << true;
}

void TestUiCompat::geometryScaleMismatch()
{
    QFETCH(QRect, geometry);
    QFETCH(QRect, reported);
    QFETCH(qreal, ratio);
    QFETCH(bool, changed);
    QCOMPARE(IZkUiCompat::isGeometryScaleMismatch(geometry, reported, ratio), changed);
}

void TestUiCompat::motifHintsWithoutResize_data()
{
    QTest::addColumn<ulong>("functions");
    QTest::addColumn<ulong>("decorations");
    QTest::addColumn<ulong>("flags");
    QTest::addColumn<ulong>("newFunctions");
    QTest::addColumn<ulong>("newDecorations");
    QTest::addColumn<ulong>("newFlags");
    // In Motif hints bit 1 means "all", and other bits beside it are then taken as exclusions, so
    // it has to be replaced by an explicit list. Functions become 4 + 8 + 32 = 44 (move, minimise,
    // close), decorations 2 + 8 + 16 = 26 (border, title, menu). Flags 3 marks both fields as
    // valid.
    QTest::newRow("all and all") << 1ul << 1ul << 0ul << 44ul << 26ul << 3ul;
    // With explicit bits the resize bit goes from each field (2 from the functions, 4 from the
    // decorations), the others stay, and close (32) is added to the functions.
    QTest::newRow("explicit resize bits") << (2ul | 4ul) << (2ul | 4ul | 8ul) << 2ul << (4ul | 32ul) << (2ul | 8ul)
                                          << 3ul;
}

void TestUiCompat::motifHintsWithoutResize()
{
    QFETCH(ulong, functions);
    QFETCH(ulong, decorations);
    QFETCH(ulong, flags);
    XUtils::MotifHints hints;
    hints.flags = flags;
    hints.functions = functions;
    hints.decorations = decorations;
    const XUtils::MotifHints result = XUtils::withoutResize(hints);
    // QTEST compares with the named column of the current row, which is why the three expected
    // values are not fetched above.
    QTEST(result.functions, "newFunctions");
    QTEST(result.decorations, "newDecorations");
    QTEST(result.flags, "newFlags");
}

void TestUiCompat::screenOfUnshownWidget()
{
    QWidget widget;
    widget.move(10, 10);
    // Without a native window the screen cannot be read from a window handle, so the lookup has to
    // work from the widget alone.
    QVERIFY(!widget.windowHandle());
    QCOMPARE(IZkUiCompat::screen(&widget), QGuiApplication::primaryScreen());
    // No screen contains this point. The widget lookup falls back to the primary screen, while
    // screenAt answers null for the same point, so its callers must check the result.
    widget.move(-50000, -50000);
    QCOMPARE(ZkUiCompat::screen(&widget), QGuiApplication::primaryScreen());
    QCOMPARE(ZkUiCompat::screenAt(QPoint(-50000, -50000)), nullptr);
}

void TestUiCompat::systemMoveNeedsWindowManager()
{
    QVERIFY(!IZkUiCompat::isSupportSystemMove(nullptr));
    QWidget window;
    QVERIFY(IZkUiCompat::isSupportSystemMove(&window));
    // A window that bypasses the window manager is not managed by it, so there is nobody to carry
    // out a system move.
    QWidget notice(nullptr, Qt::Tool | Qt::BypassWindowManagerHint);
    QVERIFY(!IZkUiCompat::isSupportSystemMove(&notice));
}

void TestUiCompat::sizeFixedAndDisableResize()
{
    QWidget window;
    window.resize(320, 240);
    QVERIFY(!IZkUiCompat::isSizeFixed(&window));
    // Fixes the window at the size it has now, so the resize above must come first.
    IZkUiCompat::disableResize(&window);
    QVERIFY(IZkUiCompat::isSizeFixed(&window));
    QCOMPARE(window.minimumSize(), QSize(320, 240));
}

void TestUiCompat::centreOverReference()
{
    QWidget reference;
    reference.resize(500, 400);
    QWidget child(&reference);
    child.resize(101, 50);
    IZkUiCompat::center(&child, &reference);
    // The child's position is relative to its parent: (500 - 101) / 2 = 199.5 is cut to 199, and
    // (400 - 50) / 2 = 175.
    QCOMPARE(child.pos(), QPoint(199, 175));
}

void TestUiCompat::x11RequestsDoNothingWithoutDisplay()
{
    // Precondition for everything below: with a display the requests would really be sent and the
    // state checks would not hold.
    QVERIFY(!XUtils::isX11Available());
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    IZkUiCompat::showMaximized(&window);
    IZkUiCompat::showMinimized(&window);
    IZkUiCompat::showFullScreen(&window);
    IZkUiCompat::startSystemMove(&window);
    XUtils::disableResize(&window);
    ZkUiCompat::transparentInputEvent(window.winId(), QRect(10, 20, 100, 50), true);
    // Without the window manager nothing changes state, and no release mark is left behind.
    QVERIFY(!window.property("system_operate").isValid());
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    IZkUiCompat::showNormal(&window);
    QVERIFY(window.isVisible());
}

ZK_TEST_MAIN(TestUiCompat)
#include "tst_uicompat.moc"
