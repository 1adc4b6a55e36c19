#include "app/ZkResourceManager.h"
#include "meeting/NetWorkDataShow.h"
#include "meeting/NetworkCellWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QScreen>
#include <QTableWidget>
#include <QtTest>

using namespace KorvSDK;

namespace {
constexpr int kStatisticsSlot = 135;
const QColor kBorder(168, 168, 168);

// A pixel of a border line: grey, well above the window's dark ground. At a
// fractional scale a 1-pixel line may fall across two device pixels, each
// only partly covered, so a partial tint counts too.
bool nearBorder(QRgb pixel)
{
    const int spread = qMax(qMax(qRed(pixel), qGreen(pixel)), qBlue(pixel)) -
                       qMin(qMin(qRed(pixel), qGreen(pixel)), qBlue(pixel));
    return spread <= 24 && qGray(pixel) >= 50 && qGray(pixel) <= kBorder.lightness() + 24;
}

// The share of a line of the picture (a row when `horizontal`, else a column) in the border's colour.
double lineShare(const QImage& image, int at, bool horizontal)
{
    const int length = horizontal ? image.width() : image.height();
    int grey = 0;
    for (int i = 0; i < length; ++i)
        grey += nearBorder(horizontal ? image.pixel(i, at) : image.pixel(at, i)) ? 1 : 0;
    return length ? double(grey) / length : 0.0;
}

// Whether one of the `depth` lines at an edge of the cell's picture is drawn in the border's colour.
bool edgeDrawn(const QImage& cell, Qt::Edge edge, int depth = 3)
{
    const bool horizontal = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int extent = horizontal ? cell.height() : cell.width();
    for (int i = 0; i < depth && i < extent; ++i) {
        const int at = (edge == Qt::TopEdge || edge == Qt::LeftEdge) ? i : extent - 1 - i;
        if (lineShare(cell, at, horizontal) > 0.8)
            return true;
    }
    return false;
}
} // namespace

// The network statistics table as the user sees it: every cell draws the
// edges its kind owns, on the screen, at the scale the test runs at.
class TestNetworkCellsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsDrawTheirBorders();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestNetworkCellsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("no X display");
    // The meeting window registers the pack that styles the window before it opens it.
    QVERIFY(ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc")));
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestNetworkCellsX11::cellsDrawTheirBorders()
{
    ZkStatistics record;
    record.roundTripDelay = 38;
    record.sendBandwidth = 2048;
    m_sdk.setPointerResult(kStatisticsSlot, &record);
    NetWorkDataShow window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onTimeout();
    QTableWidget* table = window.findChild<QTableWidget*>();
    QVERIFY(table->rowCount() >= 4);
    const auto cellOnScreen = [table](int row, int column) {
        QWidget* cell = table->cellWidget(row, column);
        return ZkX11::grab(QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()));
    };
    // Painted once the event loop has run: the data row's last edges come first.
    QTRY_VERIFY_WITH_TIMEOUT(edgeDrawn(cellOnScreen(2, 1), Qt::BottomEdge), 10000);
    ZkX11::screenshot(QStringLiteral("networkcells.png"));

    const struct
    {
        int row;
        int column;
        bool left;
        bool top;
        bool right;
        bool bottom;
    } cells[] = {
        {1, 0, true, true, true, true},    // first cell of the header row
        {1, 2, false, true, true, true},   // another header cell
        {2, 0, true, false, true, true},   // first cell of a data row
        {2, 3, false, false, true, true},  // another data cell
        {3, 5, false, false, true, true},  // the last data cell of the next row
    };
    for (const auto& expected : cells) {
        const QImage cell = cellOnScreen(expected.row, expected.column);
        const QString where = QStringLiteral("cell %1,%2").arg(expected.row).arg(expected.column);
        QVERIFY2(edgeDrawn(cell, Qt::RightEdge) == expected.right, qPrintable(where + QStringLiteral(" right")));
        QVERIFY2(edgeDrawn(cell, Qt::BottomEdge) == expected.bottom, qPrintable(where + QStringLiteral(" bottom")));
        if (expected.left)
            QVERIFY2(edgeDrawn(cell, Qt::LeftEdge), qPrintable(where + QStringLiteral(" left")));
        if (expected.top)
            QVERIFY2(edgeDrawn(cell, Qt::TopEdge), qPrintable(where + QStringLiteral(" top")));
    }
    // A section title draws no border at all.
    const QImage title = cellOnScreen(0, 0);
    QVERIFY(!edgeDrawn(title, Qt::TopEdge));
    QVERIFY(!edgeDrawn(title, Qt::LeftEdge));
    m_sdk.setPointerResult(kStatisticsSlot, nullptr);
}

ZK_TEST_MAIN(TestNetworkCellsX11)
#include "tst_networkcells_x11.moc"
