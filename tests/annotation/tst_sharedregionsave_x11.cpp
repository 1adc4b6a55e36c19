/*
 * Places a red window on a region and a blue one right beside it, lets the controller save the
 * shared picture to a path and counts both colours in the file. A region is set with
 * updateAnnotation(), a whole screen by its name and isMonitorShare(), in both cases before the
 * save. A region's picture must be nearly all red with no blue, a whole screen's must hold both.
 * Two screens are needed, the second one starting right of x 0.
 */
#include "annotation/annotationdelegate.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/PictureColours.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {
// A plain window of one colour where the shared region is.
class Patch : public QWidget
{
public:
    Patch(const QRect& area, const QColor& colour)
    {
        // Without a frame the window covers exactly the given area, and staying on top keeps
        // ordinary windows from hiding the colour.
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setGeometry(area);
    }
};
} // namespace

// The folder save while the participant shares a region: the picture put at
// the path is the region, on the primary screen and on the other one, and a
// shared whole screen found by its name.
class TestSharedRegionSaveX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedPictureIsTheSharedRegion_data();
    void savedPictureIsTheSharedRegion();

private:
    // The adaptor is given this object's address, so it lives as long as the test object, not just
    // for one test.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestSharedRegionSaveX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestSharedRegionSaveX11::savedPictureIsTheSharedRegion_data()
{
    QTest::addColumn<int>("screenIndex");
    QTest::addColumn<bool>("wholeScreen");

    QTest::newRow("region on the primary screen") << 0 << false;
    QTest::newRow("region on the other screen") << 1 << false;
    // On the second screen, as a picture of the primary one by mistake would hold neither patch.
    QTest::newRow("the other screen by its name") << 1 << true;
}

void TestSharedRegionSaveX11::savedPictureIsTheSharedRegion()
{
    QFETCH(int, screenIndex);
    QFETCH(bool, wholeScreen);

    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() >= 2, "runs on two screens");
    QScreen* screen = screens.at(screenIndex);
    // The screenIndex column relies on this order: 0 is the primary screen, 1 the other.
    QCOMPARE(screens.at(0), QGuiApplication::primaryScreen());
    QVERIFY(screens.at(1)->geometry().left() > 0);

    // The region away from the screen's corner, and a patch of another
    // colour beside it that the picture must leave out.
    const QRect region(screen->geometry().topLeft() + QPoint(300, 200), QSize(400, 240));
    Patch shared(region, QColor(200, 40, 40));
    // Starts at the first column after the region: 400 wide from x 300 it ends at 699 and this
    // begins at 700, so a picture even one pixel too wide would show blue.
    Patch beside(region.translated(region.width(), 0), QColor(40, 40, 200));
    shared.show();
    beside.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shared));
    QVERIFY(QTest::qWaitForWindowExposed(&beside));
    // The screen's grab starts at its own corner, so the screen's origin is taken off. The point
    // (200, 120) is the middle of the 400 x 240 patch.
    const QPoint inside = shared.mapToGlobal(QPoint(200, 120)) - screen->geometry().topLeft();
    // An exposed window may not be painted yet; saving before the colour is on the screen would
    // catch what lay there before.
    QTRY_VERIFY(ZkTest::near(screen->grabWindow(0).toImage().pixelColor(inside), QColor(200, 40, 40)));

    annotationdelegate delegate(nullptr, 12, 48, false);
    QSignalSpy failed(&delegate, &annotationdelegate::sigSaveFailed);
    if (wholeScreen) {
        QString name = screen->name();
        delegate.updateMonitorName(name);
        delegate.isMonitorShare(nullptr, true, true, true);
    } else {
        delegate.updateAnnotation(region.x(), region.y(), region.width(), region.height());
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("shared.png"));
    // The results are checked with no event loop in between, so the file must be complete when
    // this call returns.
    delegate.setDualcontentAnnotationSaveInfos(path);
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().first().toString()));
    QCOMPARE(delegate.lastSaved(), path);
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    ZkX11::screenshot(QStringLiteral("sharedregionsave-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    const int red = ZkTest::pixelsLike(saved, QColor(200, 40, 40));
    const int blue = ZkTest::pixelsLike(saved, QColor(40, 40, 200));
    if (wholeScreen) {
        // The whole screen holds both patches.
        QVERIFY2(red > 0 && blue > 0, qPrintable(QStringLiteral("red %1, blue %2").arg(red).arg(blue)));
        return;
    }
    // More than nine tenths must be red: of 400 x 240 = 96000 pixels, over 86400. Multiplying both
    // sides keeps the comparison in whole numbers.
    QVERIFY2(red * 10 > saved.width() * saved.height() * 9 && blue == 0,
             qPrintable(QStringLiteral("%1 of %2 pixels red, %3 blue").arg(red).arg(saved.width() * saved.height()).arg(blue)));
}

ZK_TEST_MAIN(TestSharedRegionSaveX11)
#include "tst_sharedregionsave_x11.moc"
