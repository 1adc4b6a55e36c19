/*
 * Covers the hint bubble, with its size, arrow, styles and shadow, and the scrolling text label
 * with its life cycle. The bubble's layout is read straight after the setters, without showing it.
 * The ticker is driven in two ways: by calling tick() in a loop that never returns to the event
 * loop, which makes the count exact, or by letting its real timer run while the test waits. Its
 * running flag and its timer are separate things, and the last test depends on that difference.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkBubbleWidget.h"
#include "ui/widgets/ZkLabelTicker.h"

#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QtTest>
#include <QLayout>

class TestBubbleTicker : public QObject
{
    Q_OBJECT

private slots:
    void bubbleIsAFramelessToolWindow();
    void longTextGrowsDownAndArrowStaysUnderTheBox();
    void singleLineStyle();
    void everyShowSetsOneNewShadow();
    void tickerFinishesWhenTheTextHasPassed_data();
    void tickerFinishesWhenTheTextHasPassed();
    void startTwiceRunsOneTimerAndStopResets();
    void hiddenTickerNeedsStopBeforeStart();
};

void TestBubbleTicker::bubbleIsAFramelessToolWindow()
{
    ZkBubbleWidget bubble;
    QVERIFY(bubble.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(bubble.windowType(), Qt::Tool);
    QVERIFY(bubble.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(bubble.textLabel()->text(), QStringLiteral("会议中共享内容以独立窗口弹出"));
}

void TestBubbleTicker::longTextGrowsDownAndArrowStaysUnderTheBox()
{
    ZkBubbleWidget bubble;
    bubble.setText(QStringLiteral("short"));
    // Read without showing the bubble, so setText must have adjusted the height by the time it
    // returns.
    const int shortHeight = bubble.height();
    bubble.setText(QStringLiteral("this hint explains a feature in quite a few words ").repeated(6));
    QVERIFY(bubble.height() > shortHeight);

    bubble.setStartPos(20);
    const QPolygon arrow = bubble.arrowPolygon();
    const QRect frame = bubble.contentFrame()->geometry();
    QCOMPARE(arrow.size(), 3);
    // The tip sits at width / 2 + start position, 10 below the frame, and the base is 15 wide,
    // from 7 left of the tip to 8 right of it. For a bubble 200 wide and start position 20, the
    // base runs from x 113 to 128 with the tip at 120.
    QCOMPARE(arrow.at(0), QPoint(bubble.width() / 2 + 20 - 7, frame.top() + frame.height()));
    QCOMPARE(arrow.at(1), arrow.at(0) + QPoint(7, 10));
    QCOMPARE(arrow.at(2), arrow.at(0) + QPoint(15, 0));
    // The bottom margin holds the arrow.
    QVERIFY(arrow.at(1).y() <= bubble.height());
}

void TestBubbleTicker::singleLineStyle()
{
    ZkBubbleWidget bubble;
    bubble.setSingleLine(true);
    QVERIFY(!bubble.textLabel()->wordWrap());
    QVERIFY(bubble.textLabel()->styleSheet().contains(QLatin1String("11px")));
    QCOMPARE(bubble.contentFrame()->layout()->contentsMargins(), QMargins(7, 6, 7, 6));
    // The style must be reversible: leaving single line mode brings back both word wrap and the
    // wide margins.
    bubble.setSingleLine(false);
    QVERIFY(bubble.textLabel()->wordWrap());
    QCOMPARE(bubble.contentFrame()->layout()->contentsMargins(), QMargins(14, 13, 14, 13));
}

void TestBubbleTicker::everyShowSetsOneNewShadow()
{
    ZkBubbleWidget bubble;
    bubble.show();
    // A QPointer turns null when its object is deleted, so the last check proves that the old
    // effect was destroyed and not merely replaced.
    QPointer<QGraphicsEffect> first = bubble.graphicsEffect();
    QVERIFY(first);
    bubble.hide();
    bubble.show();
    QVERIFY(bubble.graphicsEffect());
    QVERIFY(bubble.graphicsEffect() != first.data());
    QVERIFY(!first);
}

void TestBubbleTicker::tickerFinishesWhenTheTextHasPassed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << "Recording is on in this meeting";
    // With no text the width is 0, and the ticker still has to cross its own 300 pixels before it
    // finishes.
    QTest::newRow("empty") << "";
}

void TestBubbleTicker::tickerFinishesWhenTheTextHasPassed()
{
    QFETCH(QString, text);
    ZkLabelTicker ticker;
    ticker.resize(300, 20);
    ticker.setTickerText(text);
    const int textWidth = ticker.fontMetrics().horizontalAdvance(text);
    QSignalSpy finished(&ticker, &ZkLabelTicker::finish);
    ticker.start();
    // One tick moves one pixel, and the text is gone after the label's width plus its own. The
    // loop below starts at 1 and so runs one tick short of that, leaving the offset at ticks - 1
    // with no finish yet.
    const int ticks = 300 + textWidth;
    for (int i = 1; i < ticks; ++i)
        ticker.tick();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(ticker.scrollOffset(), ticks - 1);
    // The last tick does it all at once: it emits finish, returns the offset to 0 and drops the
    // timer.
    ticker.tick();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(ticker.scrollOffset(), 0);
    QVERIFY(!ticker.isRunning());
    QVERIFY(!ticker.hasTimer());
}

void TestBubbleTicker::startTwiceRunsOneTimerAndStopResets()
{
    ZkLabelTicker ticker;
    // Narrow label and short text, so that a full pass on the real timer fits well within the
    // wait.
    ticker.resize(50, 20);
    ticker.setTickerText(QStringLiteral("abc"));
    QSignalSpy finished(&ticker, &ZkLabelTicker::finish);
    ticker.start();
    ticker.start();
    QVERIFY(finished.wait(5000));
    // A second timer would have kept ticking after the finish.
    QVERIFY(!finished.wait(300));
    QCOMPARE(ticker.scrollOffset(), 0);

    ticker.start();
    // QTRY_VERIFY runs the event loop while it waits, so this movement comes from the timer and
    // not from a call to tick().
    QTRY_VERIFY(ticker.scrollOffset() > 0);
    ticker.stop();
    QCOMPARE(ticker.scrollOffset(), 0);
    QVERIFY(!ticker.isRunning());

    ticker.setStep(25);
    ticker.start();
    ticker.tick();
    // The requested step of 25 is held to 10. It is read only after start and one tick, so this
    // does not tell which call applies the limit.
    QCOMPARE(ticker.step(), 10);
}

void TestBubbleTicker::hiddenTickerNeedsStopBeforeStart()
{
    QWidget window;
    auto* ticker = new ZkLabelTicker(&window);
    ticker->resize(100, 20);
    ticker->setTickerText(QStringLiteral("notice"));
    window.show();
    ticker->start();
    QVERIFY(ticker->hasTimer());
    // Hiding removes the timer but leaves the ticker marked as running. The start after show is
    // therefore ignored as a second start, and only stop clears the mark so that the next start
    // creates a timer again.
    ticker->hide();
    QVERIFY(!ticker->hasTimer());
    QVERIFY(ticker->isRunning());
    ticker->show();
    ticker->start();
    QVERIFY(!ticker->hasTimer());
    ticker->stop();
    ticker->start();
    QVERIFY(ticker->hasTimer());
}

ZK_TEST_MAIN(TestBubbleTicker)
#include "tst_bubbleticker.moc"
