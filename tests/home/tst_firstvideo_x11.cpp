#include "home/FirstVideoDialog.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include "ui_FirstVideoDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

// The first-video invitation on a real X server, read back from the screen:
// its sentence opens with a tag that says something, not an empty green box,
// and the camera picture stands beside it.
class TestFirstVideoX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesShow();

private:
    static QImage _onScreen(const QWidget* widget);
};

void TestFirstVideoX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

QImage TestFirstVideoX11::_onScreen(const QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, qRound(corner.x() * ratio), qRound(corner.y() * ratio), qRound(widget->width() * ratio),
                     qRound(widget->height() * ratio))
        .toImage();
}

void TestFirstVideoX11::picturesShow()
{
    FirstVideoDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("firstvideo.png"));

    // The tag: green, with white writing across its middle.
    const QImage tag = _onScreen(dialog.form()->label_5);
    QVERIFY(!tag.isNull());
    int green = 0;
    int white = 0;
    int whiteColumns = 0;
    for (int x = 0; x < tag.width(); ++x) {
        bool written = false;
        for (int y = 0; y < tag.height(); ++y) {
            const QColor c = tag.pixelColor(x, y);
            if (c.green() > 170 && c.red() < 120 && c.blue() < 160)
                ++green;
            // Inside the tag, away from its corners where the dialog's white shows.
            const bool inside = y > tag.height() / 4 && y < tag.height() * 3 / 4 && x > 3 && x < tag.width() - 4;
            // The writing, white blended into the green: far lighter in red and blue.
            if (inside && c.red() > 150 && c.blue() > 170) {
                ++white;
                written = true;
            }
        }
        whiteColumns += written ? 1 : 0;
    }
    QVERIFY2(green > tag.width() * tag.height() / 3, qPrintable(QString::number(green)));
    QVERIFY2(white > 20 && whiteColumns > tag.width() / 3,
             qPrintable(QStringLiteral("%1 white pixels in %2 columns").arg(white).arg(whiteColumns)));

    // The camera picture: its blue disc fills the middle of its square.
    const QImage picture = _onScreen(dialog.form()->label);
    const QColor middle = picture.pixelColor(picture.width() / 2 - picture.width() / 4, picture.height() / 2);
    QVERIFY2(middle.blue() > 200 && middle.red() < 120, qPrintable(middle.name()));
}

ZK_TEST_MAIN(TestFirstVideoX11)
#include "tst_firstvideo_x11.moc"
