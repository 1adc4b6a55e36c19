#include "meeting/MeetingSurfacePlacer.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Where a surface over the meeting goes when its wanted place is taken.
class TestMeetingSurfacePlacer : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
};

void TestMeetingSurfacePlacer::place_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<QRect>>("taken");
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("placed");
    const QRect area(0, 0, 1000, 700);
    QTest::newRow("free stays") << area << QList<QRect>{QRect(0, 0, 1000, 32)} << QRect(100, 300, 200, 80)
                                << QRect(100, 300, 200, 80);
    QTest::newRow("past the left edge comes in") << area << QList<QRect>() << QRect(-120, 300, 200, 80)
                                                 << QRect(0, 300, 200, 80);
    QTest::newRow("past the bottom right comes in") << area << QList<QRect>() << QRect(900, 650, 200, 80)
                                                    << QRect(800, 620, 200, 80);
    // Off another surface the shortest way.
    QTest::newRow("over a surface moves the shortest way") << area << QList<QRect>{QRect(80, 520, 260, 90)}
                                                           << QRect(100, 540, 200, 60) << QRect(100, 618, 200, 60);
    QTest::newRow("over a surface near the top goes below it") << area << QList<QRect>{QRect(80, 20, 260, 90)}
                                                               << QRect(100, 10, 200, 60) << QRect(100, 118, 200, 60);
    // The floating window in the screen's corner, over the chat's input at the right edge: beside the chat.
    QTest::newRow("floating window beside the chat")
        << QRect(0, 0, 1920, 1080) << QList<QRect>{QRect(1520, 140, 400, 800)} << QRect(1580, 800, 320, 180)
        << QRect(1192, 800, 320, 180);
    // Above the toolbar and below the title bar, between two bubbles.
    QTest::newRow("between two neighbours")
        << area << QList<QRect>{QRect(0, 0, 1000, 32), QRect(0, 644, 1000, 56), QRect(100, 540, 300, 96)}
        << QRect(120, 560, 200, 60) << QRect(120, 472, 200, 60);
    QTest::newRow("no room anywhere keeps the wanted place")
        << QRect(0, 0, 300, 100) << QList<QRect>{QRect(0, 0, 300, 100)} << QRect(10, 10, 100, 50)
        << QRect(10, 10, 100, 50);
}

void TestMeetingSurfacePlacer::place()
{
    QFETCH(QRect, area);
    QFETCH(QList<QRect>, taken);
    QFETCH(QRect, wanted);
    MeetingSurfacePlacer placer(area);
    for (const QRect& rect : taken)
        placer.take(rect);
    QTEST(placer.place(wanted), "placed");
}

ZK_TEST_MAIN(TestMeetingSurfacePlacer)
#include "tst_meetingsurfaceplacer.moc"
