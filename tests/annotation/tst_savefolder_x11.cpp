/*
 * Shows the save-folder dialog on the test X server at a scale of 1.25 and counts screen pixels
 * near two colours inside its close button. The pointer is first parked away from the button,
 * where the cross must be grey, and then put on it, where it must be red. Without the X server the
 * test is skipped.
 */
#include "annotation/annotation_toolbar_save.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QCursor>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

namespace {
// Looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");

// Pixels of the button's area on the screen close to the colour.
int pixelsNear(QWidget* button, const QColor& colour)
{
    // Widget positions are logical, the grabbed picture is in device pixels: at 1.25 a button at x
    // 100 starts at pixel 125.
    const qreal scale = button->devicePixelRatioF();
    const QPoint at = button->mapToGlobal(QPoint(0, 0));
    const QRect area(qRound(at.x() * scale), qRound(at.y() * scale), qRound(button->width() * scale),
                     qRound(button->height() * scale));
    const QImage screen = button->screen()->grabWindow(0).toImage();
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 20 && qAbs(c.green() - colour.green()) < 20
                && qAbs(c.blue() - colour.blue()) < 20)
                ++count;
        }
    }
    return count;
}
} // namespace

// The annotation save-folder dialog on the screen: its title bar's close
// button is the sign-in window's grey cross, red under the pointer.
class TestSaveFolderX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeButtonShowsItsCross();
};

void TestSaveFolderX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    // The variable is set during static initialisation, before the application object exists and
    // reads it; this confirms that setting it worked.
    QVERIFY(kScaled);
}

void TestSaveFolderX11::closeButtonShowsItsCross()
{
    annotation_toolbar_save dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.devicePixelRatioF(), 1.25);
    auto* close = dialog.findChild<QToolButton*>(QStringLiteral("title_cancel"));
    QVERIFY(close);
    QCursor::setPos(dialog.mapToGlobal(QPoint(20, dialog.height() - 20)));

    const QColor grey(138, 138, 147);
    const QColor red(255, 102, 102);
    // The repaint may lag behind the pointer, so the count is polled. The exact zero below is only
    // asked for once this has passed.
    QTRY_VERIFY2(pixelsNear(close, grey) >= 20, qPrintable(QString::number(pixelsNear(close, grey))));
    QCOMPARE(pixelsNear(close, red), 0);
    ZkX11::screenshot(QStringLiteral("annotation-save-folder.png"));

    QCursor::setPos(close->mapToGlobal(close->rect().center()));
    QTRY_VERIFY2(pixelsNear(close, red) >= 20, qPrintable(QString::number(pixelsNear(close, red))));
    QCOMPARE(pixelsNear(close, grey), 0);
}

ZK_TEST_MAIN(TestSaveFolderX11)
#include "tst_savefolder_x11.moc"
