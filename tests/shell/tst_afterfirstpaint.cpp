#include "shell/ZkAfterFirstPaint.h"

#include <QPointer>
#include <QtTest>

namespace {
// Counts its paints, as the first window's would be.
class PaintedWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

// Start-up work waits for the first window's first paint, and is never lost
// to a window that is hidden or goes away before painting.
class TestAfterFirstPaint : public QObject
{
    Q_OBJECT

private slots:
    void waitsForTheFirstPaint();
    void hiddenWindowDoesNotHoldTheWork();
    void windowGoneBeforePaintingLetsTheWorkGo();
};

void TestAfterFirstPaint::waitsForTheFirstPaint()
{
    PaintedWindow window;
    window.resize(200, 100);
    window.show();
    int paintsAtWork = -1;
    ZkAfterFirstPaint::run(&window, [&] { paintsAtWork = window.paints; });
    QCOMPARE(paintsAtWork, -1);
    QTRY_VERIFY(paintsAtWork >= 0);
    QCOMPARE(paintsAtWork, 1);
    // Once only, whatever paints follow.
    paintsAtWork = -1;
    window.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(paintsAtWork, -1);
}

void TestAfterFirstPaint::hiddenWindowDoesNotHoldTheWork()
{
    PaintedWindow window;
    int runs = 0;
    ZkAfterFirstPaint::run(&window, [&] { ++runs; });
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QCOMPARE(window.paints, 0);
    ZkAfterFirstPaint::run(nullptr, [&] { ++runs; });
    QTRY_COMPARE(runs, 2);
}

void TestAfterFirstPaint::windowGoneBeforePaintingLetsTheWorkGo()
{
    int runs = 0;
    {
        PaintedWindow closed;
        closed.show();
        ZkAfterFirstPaint::run(&closed, [&] { ++runs; });
        closed.hide();
    }
    auto* destroyed = new PaintedWindow;
    destroyed->show();
    ZkAfterFirstPaint::run(destroyed, [&] { ++runs; });
    delete destroyed;
    QTRY_COMPARE(runs, 2);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 2);
}

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_afterfirstpaint.moc"
