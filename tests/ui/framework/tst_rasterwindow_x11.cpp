/*
 * Shows windows through ZkRasterWindow::show and through plain QWidget::show, then compares their
 * surface types and reads pixels back from the screen. The shared state is the application
 * attribute AA_ForceRasterWidgets: it must be off after the first window is shown, but must stay
 * on when the program had set it itself.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ZkRasterWindow.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// The first window shown on a plain raster surface, on a real X server: it
// draws like any other, and windows made after it can still hold OpenGL.
class TestRasterWindow : public QObject
{
    Q_OBJECT

private slots:
    void firstWindowIsPlainAndLaterOnesCanHoldOpenGL();
    void anAttributeTheProgramSetStays();

private:
    static QColor _onScreen(const QWidget& window);
};

QColor TestRasterWindow::_onScreen(const QWidget& window)
{
    const QPoint centre = window.mapToGlobal(window.rect().center());
    // Window 0 is the whole desktop, so the pixel is what the screen shows, not what the widget
    // would render.
    return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
}

void TestRasterWindow::firstWindowIsPlainAndLaterOnesCanHoldOpenGL()
{
    QWidget plain;
    plain.setStyleSheet(QStringLiteral("background: #2a7ae2;"));
    plain.setGeometry(100, 100, 240, 160);
    ZkRasterWindow::show(&plain);
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(plain.windowHandle()->surfaceType(), QSurface::RasterSurface);
    // Left on, the attribute would make the later window plain too.
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    // Retries, as the colour may reach the screen after the expose.
    QTRY_COMPARE(_onScreen(plain), QColor(0x2a, 0x7a, 0xe2));

    QWidget later;
    later.setGeometry(400, 100, 240, 160);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QCOMPARE(later.windowHandle()->surfaceType(), QSurface::RasterGLSurface);

    // Shown again after hiding, the window keeps its plain surface.
    plain.hide();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(plain.windowHandle()->surfaceType(), QSurface::RasterSurface);
    QTRY_COMPARE(_onScreen(plain), QColor(0x2a, 0x7a, 0xe2));
}

void TestRasterWindow::anAttributeTheProgramSetStays()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QWidget window;
    ZkRasterWindow::show(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    // The attribute belongs to the whole process, so it is cleared again.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
}

ZK_TEST_MAIN(TestRasterWindow)
#include "tst_rasterwindow_x11.moc"
