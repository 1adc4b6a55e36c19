#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "upgrade/AboutDialog.h"

#include <QFrame>
#include <QtTest>

namespace {
// As on the users' screens that scale their desktop: the dialog's rows then
// stand at fractions of a screen pixel.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");

// Rows of the picture in which at least half of the middle half of the width
// is within 4 of `colour` in each channel.
int rowsOf(const QImage& picture, const QColor& colour)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int near = 0;
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
            const QColor c = picture.pixelColor(x, y);
            near += qAbs(c.red() - colour.red()) <= 4 && qAbs(c.green() - colour.green()) <= 4
                    && qAbs(c.blue() - colour.blue()) <= 4;
        }
        rows += near >= picture.width() / 4 ? 1 : 0;
    }
    return rows;
}
} // namespace

// The About dialog as the screen shows it.
class TestAboutDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void separatorLineIsDrawn();
};

void TestAboutDialogX11::separatorLineIsDrawn()
{
    QVERIFY(kScaled);
    if (!ZkX11::available())
        QSKIP("needs xdotool and an X server");
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QFrame* line = dialog.findChild<QFrame*>(QStringLiteral("line"));
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QVERIFY(line->width() > 100);
    // Its grey (the dark role, #ebebeb) across its box on the screen.
    const QRect box(line->mapToGlobal(QPoint(0, 0)), line->size());
    QTRY_VERIFY2(rowsOf(ZkX11::grab(box), QColor(235, 235, 235)) >= 1,
                 qPrintable(QStringLiteral("line at %1,%2 %3x%4")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())));
    ZkX11::screenshot(QStringLiteral("about-dialog.png"));
}

ZK_TEST_MAIN(TestAboutDialogX11)
#include "tst_aboutdialog_x11.moc"
