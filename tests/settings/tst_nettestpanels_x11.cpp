/*
 * Shows the network test panels inside a plain parent window, grabs the whole screen and measures
 * what was drawn, so the checks depend on painted pixels as well as on widget state. Each drawing
 * test puts its panel in the wanted state, waits for the parent to be exposed, turns widget
 * rectangles into device pixels and scans the grab there. The first look at the screen is retried,
 * because exposure does not mean that painting is finished. The last test starts the same program
 * again at a scale of 1.25, so the other tests must hold at fractional scales too.
 */
#include "settings/NetTestDTDialog.h"
#include "settings/NetTestDialog.h"
#include "support/TestEnvironment.h"
#include "ui_NetTestDTDialog.h"
#include "ui_NetTestDialog.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QtTest>

namespace {

// The widget's rectangle on the screen, in device pixels.
QRect onScreen(const QWidget* w)
{
    // Widget positions are logical while a grab is indexed in device pixels: at a ratio of 1.25 a
    // button at x = 100 is looked for at 125.
    const qreal ratio = w->screen()->devicePixelRatio();
    const QRect logical(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

// Compares channel by channel, bounds included, so one channel that is too far off is enough to
// tell two colours apart.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Runs of grey grid-line pixels met along one row of the picture, left to right.
int gridLinesAcross(const QImage& screen, const QRect& area)
{
    // Near the row's top, above the text centred in the cells.
    const int y = area.top() + area.height() / 6;
    int lines = 0;
    bool inLine = false;
    for (int x = area.left() - 2; x <= area.right() + 2; ++x) {
        // A one-pixel line drawn at a fractional place blends with the white around it.
        const QColor c = screen.pixelColor(x, y);
        // With 151 as the centre, 91 to 211 passes on each channel. A line blended half and half
        // with white comes to 203 and still counts, while white itself at 255 and black text do
        // not.
        const bool grey = c.red() < 215 && near(c, QColor(0x97, 0x97, 0x97), 60);
        if (grey && !inLine)
            ++lines;
        // Remembering the previous pixel makes a line two pixels thick count once: grey, grey,
        // white, grey gives 2.
        inLine = grey;
    }
    return lines;
}

// Pixels of the area that are not the title bar's own colour: the drawn icon.
int iconPixels(const QImage& screen, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Red and green from 27 to 87 and blue from 40 to 100 still pass for the bar, which
            // leaves room for slight shading.
            if (!near(screen.pixelColor(x, y), QColor(57, 57, 70), 30))
                ++count;
        }
    }
    return count;
}

} // namespace

// The network test panels as they show on the screen: the detail tables with
// their grid lines and the close buttons with their pictures.
class TestNetTestPanelsX11 : public QObject
{
    Q_OBJECT

private slots:
    void detailTablesDrawTheirGrid();
    void closeButtonsDrawTheirIcon();
    void testingTextStartsAtTheLayoutMargin();
    void retryButtonSitsInsideThePageMargin();
    void atScale125();
};

void TestNetTestPanelsX11::detailTablesDrawTheirGrid()
{
    QWidget parent;
    // A palette, not a style sheet, which would reach the panel's labels too.
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.setGeometry(40, 40, 700, 500);
    NetTestDTDialog details(&parent);
    details.setNetTestResult(1, 2, 3, 4, 5, 6, 7, 8);
    parent.show();
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    Ui::NetTestDTDialog* ui = details.form();
    QScreen* screen = parent.screen();
    // Five cells in a row: its own two sides and the four lines between the cells.
    QTRY_COMPARE(gridLinesAcross(screen->grabWindow(0).toImage(), onScreen(ui->widget_14)), 6);
    // These rows are compared without a retry; they rely on the wait above having seen the same
    // panel painted.
    QCOMPARE(gridLinesAcross(screen->grabWindow(0).toImage(), onScreen(ui->widget_13)), 6);
    QCOMPARE(gridLinesAcross(screen->grabWindow(0).toImage(), onScreen(ui->widget_11)), 6);
    QCOMPARE(gridLinesAcross(screen->grabWindow(0).toImage(), onScreen(ui->widget_10)), 6);
    QCOMPARE(ui->lb_bw->text(), QStringLiteral("2048K"));
}

void TestNetTestPanelsX11::closeButtonsDrawTheirIcon()
{
    QWidget parent;
    parent.setGeometry(40, 40, 700, 500);
    NetTestDialog panel(&parent);
    NetTestDTDialog details(&parent);
    // Keeps the second panel clear of the first, as both close buttons must be uncovered on the
    // same screen.
    details.move(0, 340);
    parent.show();
    panel.show();
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QScreen* screen = parent.screen();
    // The casts give the braced list one element type, whatever classes the two forms use for
    // their buttons.
    for (const QWidget* button : {static_cast<QWidget*>(panel.form()->closeButton),
                                  static_cast<QWidget*>(details.form()->closeButton)}) {
        QTRY_VERIFY2(iconPixels(screen->grabWindow(0).toImage(), onScreen(button)) > 10,
                     qPrintable(button->window()->objectName() + button->parentWidget()->objectName()));
    }
}

void TestNetTestPanelsX11::testingTextStartsAtTheLayoutMargin()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.setGeometry(40, 40, 700, 500);
    NetTestDialog panel(&parent);
    // The test is started before the panel is shown, so the testing page is what the first
    // painting brings up.
    panel.startNetTest(QStringLiteral("route"));
    parent.show();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    Ui::NetTestDialog* ui = panel.form();
    // The testing page's rows start at the layout's own margin from the card's edge.
    const QRect card = onScreen(ui->trueWidget);
    // The hint gives only the rows to scan; the columns are taken from the card, so text that
    // begins too far left is found as well.
    const QRect hint = onScreen(ui->labelHint);
    const int margin = ui->page->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    const qreal ratio = parent.screen()->devicePixelRatio();
    QImage screen;
    int firstInk = -1;
    // The retry runs the whole lambda again, so the grab is renewed and the result reset each
    // time; an old picture would never change.
    QTRY_VERIFY([&] {
        screen = parent.screen()->grabWindow(0).toImage();
        firstInk = -1;
        // Going column by column makes the first dark pixel the leftmost one in the hint's rows.
        // The scan ends at the card's middle and leaves -1 when there is no ink so far, which
        // causes another try.
        for (int x = card.left(); x < card.left() + card.width() / 2 && firstInk < 0; ++x) {
            for (int y = hint.top(); y <= hint.bottom(); ++y) {
                if (screen.pixelColor(x, y).lightness() < 160) {
                    firstInk = x;
                    break;
                }
            }
        }
        return firstInk >= 0;
    }());
    const int offset = firstInk - card.left();
    // Four logical pixels are allowed for the blank space before the first glyph. With a margin of
    // 9 at a ratio of 1.25 the accepted offsets are 11 to 17.
    QVERIFY2(offset >= qFloor(margin * ratio) && offset <= qCeil((margin + 4) * ratio),
             qPrintable(QStringLiteral("text begins %1 px into the card").arg(offset)));
}

void TestNetTestPanelsX11::retryButtonSitsInsideThePageMargin()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.setGeometry(40, 40, 700, 500);
    NetTestDialog panel(&parent);
    panel.startNetTest(QStringLiteral("route"));
    // The error follows a started test, which is the order that leads to the page with the retry
    // button.
    panel.setNetTestError();
    parent.show();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    Ui::NetTestDialog* ui = panel.form();
    // The page's own side margin, then the button row's 15 pixels.
    const QRect card = onScreen(ui->trueWidget);
    const int y = onScreen(ui->btn_ReTest).center().y();
    const int margin = ui->page_3->style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    const qreal ratio = parent.screen()->devicePixelRatio();
    int gap = -1;
    QTRY_VERIFY([&] {
        const QImage screen = parent.screen()->grabWindow(0).toImage();
        gap = -1;
        // Walks inwards from the card's right edge along the button's middle row, so the first hit
        // is the button's right end.
        for (int x = card.right(); x > card.center().x(); --x) {
            const QColor c = screen.pixelColor(x, y);
            // White and grey have equal channels and give a difference of 0; only a clearly blue
            // pixel passes for the button.
            if (c.blue() - c.red() > 60) {
                gap = card.right() - x;
                break;
            }
        }
        return gap >= 0;
    }());
    // With a margin of 9 at a ratio of 1.25 this is (9 + 15) * 1.25 = 30, and the check below
    // accepts 28 to 32.
    const int expected = qRound((margin + 15) * ratio);
    QVERIFY2(qAbs(gap - expected) <= 2,
             qPrintable(QStringLiteral("button ends %1 px before the card's edge, not %2").arg(gap).arg(expected)));
}

// Qt takes the scale factor from the environment when the application starts, so another scale
// needs another process.
void TestNetTestPanelsX11::atScale125()
{
    // The child runs this test too; without the marker it would start a child of its own, and so
    // on.
    if (qEnvironmentVariableIsSet("ZK_X11_SCALED_CHILD"))
        QSKIP("already the scaled run");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    env.insert(QStringLiteral("ZK_X11_SCALED_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    // Both streams land in one output, which is shown whole when the child fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitCode() == 0, output.constData());
    // The exit code alone is not enough, since a skipped test also leaves it at 0. The PASS lines
    // prove that each drawing test really ran, so a renamed test must be renamed here.
    QVERIFY(output.contains("PASS   : TestNetTestPanelsX11::detailTablesDrawTheirGrid()"));
    QVERIFY(output.contains("PASS   : TestNetTestPanelsX11::closeButtonsDrawTheirIcon()"));
    QVERIFY(output.contains("PASS   : TestNetTestPanelsX11::testingTextStartsAtTheLayoutMargin()"));
    QVERIFY(output.contains("PASS   : TestNetTestPanelsX11::retryButtonSitsInsideThePageMargin()"));
}

ZK_TEST_MAIN(TestNetTestPanelsX11)
#include "tst_nettestpanels_x11.moc"
