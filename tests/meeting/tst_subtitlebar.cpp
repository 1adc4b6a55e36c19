/*
 * Drives a SubtitleBar through startSubtitle and reads the result back from its child widgets: a
 * plain label for static captions, a ticker for scrolling ones and the coloured panel. Placement
 * and style are checked without showing the area, since geometry, fonts and palettes can be read
 * from hidden widgets. The scrolling tests need an exposed window and running timers, and they let
 * the text move first so that a restart can be told from a ticker that never started.
 */
#include "meeting/SubtitleBar.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkLabelTicker.h"

#include <QLabel>
#include <QtTest>

namespace {

// The bar's parts, found as a user of the bar's widget tree finds them.
ZkLabelTicker* ticker(const SubtitleBar& bar)
{
    return bar.findChild<ZkLabelTicker*>();
}

QLabel* staticLabel(const SubtitleBar& bar)
{
    // A search for QLabel also returns classes derived from it, so the ticker is passed over by
    // type.
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (!qobject_cast<ZkLabelTicker*>(label))
            return label;
    }
    return nullptr;
}

QWidget* panel(const SubtitleBar& bar)
{
    return bar.findChild<QWidget*>(QStringLiteral("trueWidget"));
}

} // namespace

// The caption band: where it sits, how it draws and that it lets clicks through.
class TestSubtitleBar : public QObject
{
    Q_OBJECT

private slots:
    void placedInTheArea_data();
    void placedInTheArea();
    void staticThenScrolling();
    void scrollRestartsOnResize();
    void fontSizesAndColours();
};

void TestSubtitleBar::placedInTheArea_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<int>("y");
    QTest::newRow("top") << 0 << 720 << QPoint() << 0;
    // The bar is 50 px high, so the middle is (720 - 50) / 2 = 335.
    QTest::newRow("middle") << 1 << 720 << QPoint() << 335;
    QTest::newRow("bottom") << 2 << 720 << QPoint() << 670;
    // (721 - 50) / 2 is 335.5, rounded down to 335.
    QTest::newRow("middle of an odd height") << 1 << 721 << QPoint() << 335;
    // The area's own top counts too: 30 + 400 - 50 = 380.
    QTest::newRow("offset area") << 2 << 400 << QPoint(10, 30) << 380;
    // Here y stays at the 123 set by bar.move() in the test, while x still goes to the area's left
    // edge, 10.
    QTest::newRow("unknown position keeps its height") << 7 << 720 << QPoint(10, 0) << 123;
}

void TestSubtitleBar::placedInTheArea()
{
    QFETCH(int, position);
    QFETCH(int, areaHeight);
    QFETCH(QPoint, topLeft);
    QWidget area;
    area.resize(1280, 760);
    SubtitleBar bar(&area);
    bar.move(40, 123);
    // The same bar is used twice, so the second pass also shows that placing it again does not add
    // the offset a second time.
    for (bool scroll : {false, true}) {
        bar.startSubtitle(position, scroll, 0, 1280, areaHeight, Qt::white, Qt::black, QStringLiteral("Caption"),
                          topLeft);
        QTEST(bar.y(), "y");
        // Whatever the position, the bar starts at the area's left edge.
        QCOMPARE(bar.x(), topLeft.x());
        QCOMPARE(bar.size(), QSize(1280, 50));
        QVERIFY(!bar.isHidden());
    }
}

void TestSubtitleBar::staticThenScrolling()
{
    QWidget area;
    area.resize(800, 600);
    SubtitleBar bar(&area);
    // isVisible() is true only when the parents are shown as well, so the area has to be on screen
    // before the checks below.
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(bar.testAttribute(Qt::WA_TransparentForMouseEvents));
    bar.startSubtitle(0, false, 1, 800, 600, Qt::white, Qt::black, QStringLiteral("<b>Static</b>"), QPoint());
    QVERIFY(staticLabel(bar)->isVisible());
    QVERIFY(ticker(bar)->isHidden());
    // The service's text, never markup.
    QCOMPARE(staticLabel(bar)->textFormat(), Qt::PlainText);
    QCOMPARE(staticLabel(bar)->text(), QStringLiteral("<b>Static</b>"));
    bar.startSubtitle(2, true, 1, 800, 600, Qt::white, Qt::black, QStringLiteral("Scrolling"), QPoint());
    QVERIFY(staticLabel(bar)->isHidden());
    QVERIFY(ticker(bar)->isVisible());
    QCOMPARE(ticker(bar)->tickerText(), QStringLiteral("Scrolling"));
    // The text must have moved before the next caption, or the restart check would pass without
    // any restart.
    QTRY_VERIFY(ticker(bar)->scrollOffset() > 0);
    // A new caption starts again from the right edge.
    bar.startSubtitle(2, true, 1, 800, 600, Qt::white, Qt::black, QStringLiteral("Next"), QPoint());
    QVERIFY(ticker(bar)->scrollOffset() < 5);
}

void TestSubtitleBar::scrollRestartsOnResize()
{
    QWidget area;
    area.resize(800, 600);
    SubtitleBar bar(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    bar.startSubtitle(1, true, 2, 800, 600, Qt::white, Qt::black, QStringLiteral("Scrolling"), QPoint());
    // Waits well past the limit of 5 used below, so a small offset after the resize can only come
    // from a restart. That limit leaves room for a few px of movement.
    QTRY_VERIFY(ticker(bar)->scrollOffset() > 20);
    bar.resize(700, 50);
    QVERIFY(ticker(bar)->scrollOffset() < 5);
    QVERIFY(ticker(bar)->isRunning());
    // Hidden, the ticker stops; shown again, it runs from the right edge.
    bar.hide();
    QVERIFY(!ticker(bar)->hasTimer());
    bar.show();
    QVERIFY(ticker(bar)->hasTimer());
    QVERIFY(ticker(bar)->scrollOffset() < 5);

    // A static caption only moves.
    bar.startSubtitle(0, false, 2, 800, 600, Qt::white, Qt::black, QStringLiteral("Static"), QPoint());
    // The resize that restarts a scrolling caption must not start the ticker when the caption is
    // static.
    bar.resize(600, 50);
    QVERIFY(!ticker(bar)->hasTimer());
}

void TestSubtitleBar::fontSizesAndColours()
{
    QWidget area;
    SubtitleBar bar(&area);
    const QColor background(0x1E, 0x88, 0xE5, 127);
    // Points for size 0, 1 and 2, the index being the third argument of startSubtitle.
    int sizes[] = {18, 22, 26};
    for (int size = 0; size < 3; ++size) {
        bar.startSubtitle(0, false, size, 400, 300, QColor(Qt::yellow), background, QStringLiteral("x"), QPoint());
        QCOMPARE(staticLabel(bar)->font().pointSize(), sizes[size]);
        // The ticker takes the font as well, although scrolling is off.
        QCOMPARE(ticker(bar)->font().pointSize(), sizes[size]);
    }
    QCOMPARE(panel(bar)->palette().color(QPalette::Window), background);
    QVERIFY(panel(bar)->autoFillBackground());
    QCOMPARE(staticLabel(bar)->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // Names the Inactive group because a lookup by role alone reads just the current group.
    QCOMPARE(ticker(bar)->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::yellow));
}

ZK_TEST_MAIN(TestSubtitleBar)
#include "tst_subtitlebar.moc"
