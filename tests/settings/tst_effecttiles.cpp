/*
 * Checks the tile delegates of the background and effect grids by painting them into off-screen
 * images and reading pixels back, and by handing them mouse releases made by hand. Cell (0, 0) of
 * the shared model takes whatever _paint() draws, while cell (0, 1) holds the pictures that the
 * delete button tests click. Two further tests drive a real table view and two tab titles. Qt Test
 * runs the slots in the order of their declaration, and the first click test depends on it.
 */
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/BaseTabBarTitleWidget.h"
#include "settings/VideoEffectItem.h"
#include "settings/VirtualBackgroundItem.h"
#include "settings/ZkAIVideoManager.h"
#include "settings/ZkEffectTilePainting.h"
#include "settings/ZkTableView.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_BaseTabBarTitleWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using ZkTest::FakeKorvSdk;

// The effect tiles painted into pictures, their clicks, the grid view's
// hover signals and the tab title.
class TestEffectTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // First: no delete button has been painted yet in this process.
    void clickBeforeAnyDeleteButtonSelects();
    void emptyItemPaintsNothing();
    void frameShowsSelectionAndHover();
    void ownPictureShowsItsDeleteButtonOnHover();
    void deleteHitAreaIsTheButtonPaintedLast();
    void onlyLeftReleasesClick();
    void effectLabelFollowsThePictureSize_data();
    void effectLabelFollowsThePictureSize();
    void hoverSignalsFollowTheMouse();
    void tabTitleWidthAndSelection();

private:
    QImage _paint(QAbstractItemDelegate& delegate, const AIItem& item, QStyle::State state, const QSize& cell);

    // The adaptor is given this object's address, so it lives as long as the test object.
    FakeKorvSdk m_sdk;
    QStandardItemModel m_model;
};

namespace {
// The same three numbers appear as text in the style sheet that tabTitleWidthAndSelection() looks
// for; a new selection colour has to change in both places.
const QColor kSelected(56, 118, 255);
const QColor kHover(96, 146, 255);

// Hands the delegate a release with no view and a null model, so the option's rectangle and the
// index are what it has to go by. The check inside also demands that the event be reported as
// handled, whichever button it was.
void release(QAbstractItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index,
             const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&event, nullptr, option, index));
}

AIItem ownPicture()
{
    AIItem item;
    item.type = 0;
    item.index = 7;
    item.name = QStringLiteral("vbc_07");
    return item;
}
} // namespace

void TestEffectTiles::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 53);
    m_model.setRowCount(1);
    m_model.setColumnCount(2);
}

// Puts the item into the model and paints that one cell. The cell starts at the origin, so image
// coordinates are cell coordinates. setItem() makes the model the owner and deletes the item of
// the previous call, so no pointer to it may be kept.
QImage TestEffectTiles::_paint(QAbstractItemDelegate& delegate, const AIItem& item, QStyle::State state,
                               const QSize& cell)
{
    auto* cellItem = new QStandardItem(item.name);
    cellItem->setData(QVariant::fromValue(item), ZkEffectTiles::kItemRole);
    m_model.setItem(0, 0, cellItem);
    QImage image(cell, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the clear start is what lets alpha 0 mean that nothing
    // was painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cell);
    option.state = state;
    delegate.paint(&painter, option, m_model.index(0, 0));
    painter.end();
    return image;
}

void TestEffectTiles::emptyItemPaintsNothing()
{
    VirtualBackgroundItem tiles(QSize(112, 63), QPoint(4, 4), nullptr, true);
    const QImage image = _paint(tiles, AIItem(), QStyle::State_MouseOver, QSize(128, 79));
    // QImage compares size and format along with the pixels, so the reference takes both from the
    // painted image.
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    QCOMPARE(image, blank);
}

void TestEffectTiles::frameShowsSelectionAndHover()
{
    VirtualBackgroundItem tiles(QSize(112, 63), QPoint(4, 4), nullptr, true);
    AIItem add;
    add.index = -1;
    add.builtIn = true;
    add.name = QStringLiteral("add");
    // The frame's left edge runs down the middle of the tile's margin.
    const QPoint onFrame(4, 40);
    QCOMPARE(_paint(tiles, add, QStyle::State_MouseOver, QSize(128, 79)).pixelColor(onFrame).rgb(), kHover.rgb());
    // rgb() leaves the alpha out, so the case without a frame is told by the alpha of the
    // untouched pixel instead.
    QCOMPARE(_paint(tiles, add, QStyle::State_None, QSize(128, 79)).pixelColor(onFrame).alpha(), 0);
    AIItem clear;
    clear.index = -2;
    clear.builtIn = true;
    clear.selected = true;
    clear.name = QStringLiteral("clear");
    // Selected and hovered at once: the selection colour wins.
    QCOMPARE(_paint(tiles, clear, QStyle::State_MouseOver, QSize(128, 79)).pixelColor(onFrame).rgb(),
             kSelected.rgb());

    VideoEffectItem effects(QSize(64, 64), QPoint(8, 14), false, nullptr);
    AIItem filter;
    filter.type = 2;
    filter.index = 0;
    filter.selected = true;
    filter.name = QStringLiteral("clear");
    filter.displayName = QStringLiteral("None");
    const QImage painted = _paint(effects, filter, QStyle::State_None, effects.sizeHint({}, {}));
    // The left edge is at x = 8, the margin; 36 is half of 72, the picture's 64 rows plus the 8
    // that the size hint adds, so the pixel sits midway down.
    QCOMPARE(painted.pixelColor(8, 14 + 36).rgb(), kSelected.rgb());
}

void TestEffectTiles::ownPictureShowsItsDeleteButtonOnHover()
{
    VirtualBackgroundItem tiles(QSize(112, 63), QPoint(4, 4), nullptr, true);
    const QRect button = tiles.closeButtonRect(QRect(0, 0, 128, 79));
    // Counts the pixels of the button's 14 by 14 area, 196 in all, that lie within 19 steps of the
    // disc colour in each channel. Untouched pixels read as black and do not count.
    const auto drawnIn = [&](const QImage& image) {
        int drawn = 0;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
            {
                // The button's grey disc.
                const QColor c = image.pixelColor(x, y);
                drawn += qAbs(c.red() - 90) < 20 && qAbs(c.green() - 90) < 20 && qAbs(c.blue() - 100) < 20 ? 1 : 0;
            }
        return drawn;
    };
    // The button straddles the picture's top-right corner.
    QCOMPARE(button, QRect(113, 0, 14, 14));
    QVERIFY(drawnIn(_paint(tiles, ownPicture(), QStyle::State_MouseOver, QSize(128, 79))) > 40);
    AIItem beach = ownPicture();
    beach.builtIn = true;
    beach.index = 1;
    beach.name = QStringLiteral("beach");
    QCOMPARE(drawnIn(_paint(tiles, beach, QStyle::State_MouseOver, QSize(128, 79))), 0);
    QCOMPARE(drawnIn(_paint(tiles, ownPicture(), QStyle::State_None, QSize(128, 79))), 0);
}

void TestEffectTiles::clickBeforeAnyDeleteButtonSelects()
{
    VirtualBackgroundItem tiles(QSize(112, 63), QPoint(4, 4), nullptr, true);
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(ownPicture()), ZkEffectTiles::kItemRole);
    m_model.setItem(0, 1, item);
    QSignalSpy clicks(&tiles, &VirtualBackgroundItem::onDidClick);
    QSignalSpy deletes(&tiles, &VirtualBackgroundItem::onDidClickCloseBtn);
    QStyleOptionViewItem cell;
    cell.rect = QRect(0, 0, 128, 79);
    // closeButtonRect() only works out where the button would go, here with its centre at (119,
    // 6). With none painted so far, a release on that spot is a selection, not a deletion.
    release(tiles, cell, m_model.index(0, 1), tiles.closeButtonRect(cell.rect).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(deletes.size(), 0);
}

void TestEffectTiles::deleteHitAreaIsTheButtonPaintedLast()
{
    VirtualBackgroundItem tiles(QSize(112, 63), QPoint(4, 4), nullptr, true);
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(ownPicture()), ZkEffectTiles::kItemRole);
    m_model.setItem(0, 1, item);
    const QModelIndex index = m_model.index(0, 1);
    QSignalSpy clicks(&tiles, &VirtualBackgroundItem::onDidClick);
    QSignalSpy deletes(&tiles, &VirtualBackgroundItem::onDidClickCloseBtn);
    QStyleOptionViewItem hovered;
    hovered.rect = QRect(0, 0, 128, 79);
    // Painting sets the hit area. It happens on cell (0, 0) and the click names cell (0, 1), but
    // both use the same rectangle, so the positions agree.
    _paint(tiles, ownPicture(), QStyle::State_MouseOver, QSize(128, 79));
    const QRect button = tiles.closeButtonRect(hovered.rect);
    // The button spans 113 to 126 across and 0 to 13 down. (126, 13) is its last pixel and
    // deletes; (127, 14) is just outside it, still within the cell, and selects.
    release(tiles, hovered, index, button.bottomRight());
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.first().first().toModelIndex(), index);
    release(tiles, hovered, index, button.bottomRight() + QPoint(1, 1));
    QCOMPARE(clicks.size(), 1);

    // A built-in picture has no button: a click there selects it.
    AIItem beach = ownPicture();
    beach.builtIn = true;
    beach.name = QStringLiteral("beach");
    // There is no repaint in between: the hit area is still the one from the hover above, so the
    // item's own flag has to turn the click into a selection.
    item->setData(QVariant::fromValue(beach), ZkEffectTiles::kItemRole);
    release(tiles, hovered, index, button.center());
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(clicks.size(), 2);
}

void TestEffectTiles::onlyLeftReleasesClick()
{
    VideoEffectItem effects(QSize(48, 48), QPoint(2, 8), true, nullptr);
    QSignalSpy clicks(&effects, &VideoEffectItem::onDidClick);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 80);
    // The right release is still reported as handled, which release() checks, yet gives no click.
    release(effects, option, m_model.index(0, 0), QPoint(10, 10), Qt::RightButton);
    QCOMPARE(clicks.size(), 0);
    release(effects, option, m_model.index(0, 0), QPoint(10, 10));
    QCOMPARE(clicks.size(), 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(effects.editorEvent(&press, nullptr, option, m_model.index(0, 0)));
    QCOMPARE(clicks.size(), 1);
}

void TestEffectTiles::effectLabelFollowsThePictureSize_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("fontSize");
    // 59 and 60 stand on either side of the step at which the label grows.
    QTest::newRow("59") << 59 << 16 << 10;
    QTest::newRow("60") << 60 << 18 << 12;
}

void TestEffectTiles::effectLabelFollowsThePictureSize()
{
    QFETCH(int, side);
    QFETCH(int, textHeight);
    QFETCH(int, fontSize);
    VideoEffectItem effects(QSize(side, side), QPoint(8, 14), false, nullptr);
    QCOMPARE(effects.labelHeight(), textHeight);
    QCOMPARE(effects.labelFontPixelSize(), fontSize);
    // For 59 this gives 83 by 101, for 60 it gives 84 by 104: the three extra rows are one of
    // picture and two of label.
    QCOMPARE(effects.sizeHint({}, {}), QSize(side + 8 + 16, side + 8 + textHeight + 4 + 14));
    VirtualBackgroundItem tiles(QSize(side, side), QPoint(4, 4), nullptr, false);
    QCOMPARE(tiles.sizeHint({}, {}), QSize(side + 16, side + 16));
}

void TestEffectTiles::hoverSignalsFollowTheMouse()
{
    ZkTableView view;
    QStandardItemModel model(2, 3);
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    // Six cells of 50 by 40 fill 150 by 80 pixels, which leaves the rest of the viewport empty for
    // the leave case below.
    view.horizontalHeader()->setDefaultSectionSize(50);
    view.verticalHeader()->setDefaultSectionSize(40);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy enters(&view, &ZkTableView::onHoverEnter);
    QSignalSpy leaves(&view, &ZkTableView::onHoverLeave);
    QSignalSpy moves(&view, &ZkTableView::onHoverMove);
    QWidget* viewport = view.viewport();
    QTest::mouseMove(viewport, QPoint(10, 10));
    QTest::mouseMove(viewport, QPoint(20, 15));
    // (10, 10) and (20, 15) lie in the same cell: the first is an enter and only the second a
    // move.
    QCOMPARE(enters.size(), 1);
    QCOMPARE(moves.size(), 1);
    QTest::mouseMove(viewport, QPoint(60, 15));
    QCOMPARE(leaves.size(), 1);
    QCOMPARE(leaves.first().first().toModelIndex(), model.index(0, 0));
    QCOMPARE(enters.last().first().toModelIndex(), model.index(0, 1));
    // An empty part of the viewport is a leave, told once.
    QTest::mouseMove(viewport, QPoint(250, 150));
    QTest::mouseMove(viewport, QPoint(260, 160));
    QCOMPARE(leaves.size(), 2);
    // The pointer is already off the cells, so leaving the viewport itself must add no further
    // leave.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    QCOMPARE(leaves.size(), 2);
}

void TestEffectTiles::tabTitleWidthAndSelection()
{
    BaseTabBarTitleWidget shortTitle(nullptr, QStringLiteral("ab"));
    QCOMPARE(shortTitle.width(), 50);
    // isHidden() and not isVisible(): the title is not shown in this test, and an unshown widget
    // is invisible whatever its own flag says.
    QVERIFY(shortTitle.form()->line->isHidden());
    const QString longText = QStringLiteral("A rather long tab title");
    BaseTabBarTitleWidget longTitle(nullptr, longText);
    QCOMPARE(longTitle.width(),
             ZkTools::horizontalAdvance(QFontMetrics(longTitle.form()->title->font()), longText));
    longTitle.setSelected(true);
    QVERIFY(!longTitle.form()->line->isHidden());
    QVERIFY(longTitle.form()->title->styleSheet().contains(QLatin1String("rgb(56, 118, 255)")));
    // The width is worked out anew for the new title, so it can shrink back to the minimum of 50.
    longTitle.setTitle(QStringLiteral("x"));
    QCOMPARE(longTitle.width(), 50);
}

ZK_TEST_MAIN(TestEffectTiles)
#include "tst_effecttiles.moc"
