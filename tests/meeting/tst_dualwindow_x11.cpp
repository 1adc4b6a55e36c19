#include "meeting/DualWindow.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/BaseTitleBar.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

namespace {
// The extra window is looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");
const QColor kBand(36, 41, 54);

QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// A widget's area on the screen, in screen pixels.
QRect onScreen(const QWidget* widget)
{
    const qreal scale = widget->devicePixelRatioF();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QRect(qRound(at.x() * scale), qRound(at.y() * scale), qRound(widget->width() * scale),
                 qRound(widget->height() * scale));
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// Pixels of the area that are not the band's colour: what is drawn on it.
int drawnPixels(const QImage& image, const QRect& area)
{
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!near(image.pixelColor(x, y), kBand))
                ++drawn;
    return drawn;
}
} // namespace

// The second-screen window as it shows: its dark title band with the title
// and the three buttons drawn on it.
class TestDualWindowX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleBarIsDarkWithItsTitleAndButtons();
};

void TestDualWindowX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
}

void TestDualWindowX11::titleBarIsDarkWithItsTitleAndButtons()
{
    DualWindow window(nullptr, DualWindow::Dual, 0);
    window.setTitle(QStringLiteral("Weekly review"));
    window.setScreen(QGuiApplication::primaryScreen());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), 1.25);
    BaseTitleBar* bar = window.titleBar();
    const QRect band = onScreen(bar);
    QImage screen;
    // The band is painted once the window has been laid out and exposed.
    QTRY_VERIFY(near((screen = screenImage()).pixelColor(band.left() + 8, band.center().y()), kBand));
    ZkX11::screenshot(QStringLiteral("dualwindow-titlebar.png"));

    // Dark from end to end but for the title and the buttons.
    const QWidget* title = bar->findChild<QWidget*>(QStringLiteral("lb_title"));
    const QWidget* buttons = bar->findChild<QWidget*>(QStringLiteral("widget"));
    QVERIFY(title && buttons);
    const QRect titleArea = onScreen(title);
    const QRect buttonArea = onScreen(buttons);
    int dark = 0;
    for (int x = band.left() + 2; x < titleArea.left(); ++x)
        dark += near(screen.pixelColor(x, band.center().y()), kBand) ? 1 : 0;
    QVERIFY2(dark * 10 >= (titleArea.left() - band.left() - 2) * 9, "the band left of the title is not dark");

    // The title is drawn near the middle of the band, well clear of the buttons.
    QVERIFY(drawnPixels(screen, titleArea) > 20);
    int first = -1;
    int last = -1;
    for (int x = titleArea.left(); x <= titleArea.right(); ++x) {
        if (drawnPixels(screen, QRect(x, titleArea.top(), 1, titleArea.height())) == 0)
            continue;
        first = first < 0 ? x : first;
        last = x;
    }
    QVERIFY2(qAbs((first + last) / 2 - band.center().x()) < band.width() / 10,
             qPrintable(QStringLiteral("title drawn from %1 to %2 on a band %3 to %4")
                            .arg(first).arg(last).arg(band.left()).arg(band.right())));
    QVERIFY(last < buttonArea.left() - band.width() / 10);
    // Each button shows its icon.
    for (const char* name : {"bt_minimize", "bt_maximize", "bt_close"}) {
        const QWidget* button = bar->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY(button);
        QVERIFY2(drawnPixels(screen, onScreen(button)) > 10, name);
    }
}

ZK_TEST_MAIN(TestDualWindowX11)
#include "tst_dualwindow_x11.moc"
