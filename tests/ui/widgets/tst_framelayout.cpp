/*
 * Checks a layout that lays its widgets on top of each other: each gets the same rectangle, the
 * area less the margin, except caption bars, which keep the geometry their owner gave them. The
 * two bar classes are declared here so that the layout can meet both the base class and one
 * derived from it. The other tests cover size reporting and the index and ownership rules that
 * QLayout expects of its subclasses.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/FrameLayout.h"

#include <QtTest>

// The meeting window's caption bar, which the layout leaves to its owner.
class SubtitleBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// Q_OBJECT gives this class a meta-object and class name of its own, so a layout comparing exact
// class names would miss it; derived bars must be recognised too.
class MeetingSubtitleBar : public SubtitleBar
{
    Q_OBJECT

public:
    using SubtitleBar::SubtitleBar;
};

class TestFrameLayout : public QObject
{
    Q_OBJECT

private slots:
    void emptyLayoutReportsInvalidSizes();
    void minimumSizeTakesLargestOfEachSide();
    void everyWidgetButCaptionBarsGetsTheInnerRect_data();
    void everyWidgetButCaptionBarsGetsTheInnerRect();
    void indexesOutOfRangeGiveNull();
    void takeAtHandsOverTheItem();
};

void TestFrameLayout::emptyLayoutReportsInvalidSizes()
{
    FrameLayout layout(nullptr, 0, 0, 0);
    QCOMPARE(layout.count(), 0);
    // QSize(-1, -1) is Qt's invalid size, which is different from an empty layout asking for zero
    // pixels.
    QCOMPARE(layout.minimumSize(), QSize(-1, -1));
    QCOMPARE(layout.sizeHint(), QSize(-1, -1));
    QVERIFY(!layout.minimumSize().isValid());
}

void TestFrameLayout::minimumSizeTakesLargestOfEachSide()
{
    QWidget host;
    auto* layout = new FrameLayout(&host, 7);
    host.setLayout(layout);
    auto* wide = new QWidget;
    wide->setMinimumSize(100, 20);
    auto* tall = new QWidget;
    tall->setMinimumSize(40, 60);
    layout->addWidget(wide);
    layout->addWidget(tall);
    // Margins are not added.
    QCOMPARE(layout->minimumSize(), QSize(100, 60));
    // The hint follows the minimum sizes here, since the widgets have no larger hint of their own.
    QCOMPARE(layout->sizeHint(), QSize(100, 60));
}

void TestFrameLayout::everyWidgetButCaptionBarsGetsTheInnerRect_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    // QRect corners are inclusive: an area 200 x 100 ends at (199, 99), and 5 less on each side
    // gives (5, 5) to (194, 94), a size of 190 x 90.
    QTest::newRow("margin 5") << 5 << QRect(0, 0, 200, 100) << QRect(QPoint(5, 5), QPoint(194, 94));
    QTest::newRow("no margin, offset") << 0 << QRect(10, 20, 50, 40) << QRect(10, 20, 50, 40);
}

void TestFrameLayout::everyWidgetButCaptionBarsGetsTheInnerRect()
{
    QFETCH(int, margin);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QWidget host;
    auto* layout = new FrameLayout(&host, margin, 0, 0);
    host.setLayout(layout);
    auto* back = new QWidget;
    auto* front = new QWidget;
    auto* caption = new SubtitleBar;
    auto* derivedCaption = new MeetingSubtitleBar;
    layout->addWidget(back);
    layout->addWidget(caption);
    layout->addWidget(derivedCaption);
    layout->addWidget(front);
    // A spacer has no widget, so the layout must step over it rather than use a null pointer.
    layout->addItem(new QSpacerItem(10, 10));
    const QRect captionGeometry(3, 4, 30, 12);
    caption->setGeometry(captionGeometry);
    derivedCaption->setGeometry(captionGeometry);

    // The second round repeats the same area to show that the result does not drift, for instance
    // by applying the margin twice.
    for (int round = 0; round < 2; ++round) {
        layout->setGeometry(area);
        QCOMPARE(back->geometry(), expected);
        QCOMPARE(front->geometry(), expected);
        QCOMPARE(caption->geometry(), captionGeometry);
        QCOMPARE(derivedCaption->geometry(), captionGeometry);
    }
}

void TestFrameLayout::indexesOutOfRangeGiveNull()
{
    FrameLayout layout;
    layout.addItem(new QSpacerItem(1, 1));
    QVERIFY(layout.itemAt(0));
    QVERIFY(!layout.itemAt(-1));
    // count() is one past the last valid index, the usual end of a loop that asks until it gets
    // null.
    QVERIFY(!layout.itemAt(layout.count()));
    QVERIFY(!layout.takeAt(layout.count()));
    QVERIFY(!layout.takeAt(-1));
    // The failed takeAt calls must not have removed anything.
    QCOMPARE(layout.count(), 1);
}

void TestFrameLayout::takeAtHandsOverTheItem()
{
    FrameLayout layout;
    auto* first = new QSpacerItem(1, 1);
    auto* second = new QSpacerItem(2, 2);
    layout.addItem(first);
    layout.addItem(second);
    // Taking passes ownership to the caller, hence the delete below, and the items behind move
    // down one index. The item left in the layout is still the layout's to free.
    QLayoutItem* taken = layout.takeAt(0);
    QCOMPARE(taken, first);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(layout.itemAt(0), second);
    delete taken;
}

ZK_TEST_MAIN(TestFrameLayout)
#include "tst_framelayout.moc"
