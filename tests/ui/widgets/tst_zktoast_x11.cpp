/*
 * Checks that a custom toast stays in place when its window moves. Unlike the tests with unshown
 * windows, this one shows and exposes a real window, since moves are delivered by the window
 * system. The toast is then compared in window coordinates and on the screen.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QtTest>

class TestZkToastX11 : public QObject
{
    Q_OBJECT

private slots:
    void toastFollowsItsWindow_data();
    void toastFollowsItsWindow();
};

void TestZkToastX11::toastFollowsItsWindow_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedY");
    // Window 600 x 400; the custom toast is 32 high.
    QTest::newRow("top") << 0 << 0;
    // 400 - 50 - 32 puts the top edge at 318; the centred row below gives 184.
    QTest::newRow("bottom") << 2 << 400 - 50 - 32;
    QTest::newRow("point placed is re-centred") << 3 << (400 - 32) / 2;
}

void TestZkToastX11::toastFollowsItsWindow()
{
    QFETCH(int, position);
    QFETCH(int, expectedY);
    QWidget window;
    window.resize(600, 400);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ZkToast::instance()->showCustomToast(QStringLiteral("recording started"), &window,
                                         ZkToast::ZkToastPosition(position), QStringLiteral("white"),
                                         QStringLiteral("black"), false, QString(), false, QPoint(5, 5));
    QPointer<ZkToastDialog> toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QVERIFY(toast->isVisible());

    const QPoint before = window.pos();
    window.move(before + QPoint(120, 80));
    // The move may arrive late, so the position is polled.
    QTRY_VERIFY(window.pos() != before);
    QVERIFY(toast);
    const int expectedX = (600 - toast->width()) / 2;
    // After the move, a toast placed at (5, 5) is centred on both axes: its point is not kept.
    QTRY_COMPARE(toast->pos(), QPoint(expectedX, expectedY));
    QTRY_COMPARE(toast->mapToGlobal(QPoint(0, 0)), window.mapToGlobal(QPoint(expectedX, expectedY)));
}

ZK_TEST_MAIN(TestZkToastX11)
#include "tst_zktoast_x11.moc"
