/*
 * Calls the delegate directly, with hand-made style options, mouse events and a painter on an
 * image, so no view or popup is needed. The option's rectangle places the row, and the delegate
 * derives the size, the icon's hit area and the fill from it. A click on the icon is observed
 * through the removeItem signal and the row number it carries. The two-row model is rebuilt before
 * each data row, so cases do not depend on one another.
 */
#include "login/LoginAccountItemDelegate.h"
#include "support/TestEnvironment.h"

#include <QStandardItemModel>
#include <QtTest>
#include <QPainter>

// Rows of the remembered-account list: 32 px high, with a 12 x 12 delete icon
// 22 px from the right edge and 10 px from the top.
class TestLoginAccountItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sizeHintIsRowWidthBy32_data();
    void sizeHintIsRowWidthBy32();
    void leftPressOnDeleteIconRemovesTheRow_data();
    void leftPressOnDeleteIconRemovesTheRow();
    void otherEventsRemoveNothing_data();
    void otherEventsRemoveNothing();
    void highlightedRowIsFilled_data();
    void highlightedRowIsFilled();

private:
    QStandardItemModel m_model;
};

void TestLoginAccountItemDelegate::init()
{
    // Clearing first keeps the rows at numbers 0 and 1 however many cases have run.
    m_model.clear();
    m_model.appendRow(new QStandardItem(QStringLiteral("first@bank.example")));
    m_model.appendRow(new QStandardItem(QStringLiteral("  second  ")));
}

void TestLoginAccountItemDelegate::sizeHintIsRowWidthBy32_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("size");
    QTest::newRow("usual") << QRect(0, 0, 300, 20) << QSize(300, 32);
    // Only the width is taken from the rectangle: the offset and the height of 40 leave no trace
    // in 180 x 32.
    QTest::newRow("offset row") << QRect(4, 64, 180, 40) << QSize(180, 32);
    // A default QRect has width 0, and the hint still keeps the full row height.
    QTest::newRow("no width yet") << QRect() << QSize(0, 32);
}

void TestLoginAccountItemDelegate::sizeHintIsRowWidthBy32()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, size);
    LoginAccountItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = rect;
    QCOMPARE(delegate.sizeHint(option, m_model.index(0, 0)), size);
}

void TestLoginAccountItemDelegate::leftPressOnDeleteIconRemovesTheRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<bool>("removes");

    // Row 0 spans (0,0)-(299,31): the icon covers x 278..289, y 10..21.
    QTest::newRow("icon centre") << 0 << QPointF(283, 15) << true;
    // The corners are inclusive: 300 - 22 = 278 is the first column, and 278 + 12 - 1 = 289 the
    // last; rows run from 10 to 21 likewise.
    QTest::newRow("icon top left") << 0 << QPointF(278, 10) << true;
    QTest::newRow("icon bottom right") << 0 << QPointF(289, 21) << true;
    // The position is rounded, not cut off: (277.6, 9.5) becomes (278, 10), the icon's first
    // pixel, while truncation would give (277, 9) and miss.
    QTest::newRow("rounded into the icon") << 0 << QPointF(277.6, 9.5) << true;
    QTest::newRow("left of the icon") << 0 << QPointF(277, 15) << false;
    QTest::newRow("right of the icon") << 0 << QPointF(290, 15) << false;
    QTest::newRow("above the icon") << 0 << QPointF(283, 9) << false;
    QTest::newRow("below the icon") << 0 << QPointF(283, 22) << false;
    QTest::newRow("on the text") << 0 << QPointF(20, 15) << false;
    // Row 1 spans (0,32)-(299,63): the icon moves down with it.
    QTest::newRow("second row icon") << 1 << QPointF(283, 47) << true;
    // Positions are not relative to the row. Row 1's icon covers y 42..53, so 47 hits it and 15
    // misses.
    QTest::newRow("second row, first row's icon") << 1 << QPointF(283, 15) << false;
}

void TestLoginAccountItemDelegate::leftPressOnDeleteIconRemovesTheRow()
{
    QFETCH(int, row);
    QFETCH(QPointF, position);
    QFETCH(bool, removes);
    LoginAccountItemDelegate delegate;
    QSignalSpy removed(&delegate, &LoginAccountItemDelegate::removeItem);
    QStyleOptionViewItem option;
    // Rows are stacked 32 px apart, as the size hint makes them: row 1 starts at y 32.
    option.rect = QRect(0, 32 * row, 300, 32);
    QMouseEvent press(QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);

    // A left press is always taken, so the popup does not pick the row under a delete click.
    QVERIFY(delegate.editorEvent(&press, &m_model, option, m_model.index(row, 0)));
    QCOMPARE(removed.count(), removes ? 1 : 0);
    // The signal's argument can be read only when there was a signal; for a miss the spy's list is
    // empty.
    if (removes)
        QCOMPARE(removed.at(0).at(0).toInt(), row);
}

void TestLoginAccountItemDelegate::otherEventsRemoveNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton);
    QTest::newRow("middle press") << int(QEvent::MouseButtonPress) << int(Qt::MiddleButton);
    QTest::newRow("left release") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton);
    // Qt reports the second press of a quick pair as a double click, so clicking twice on the icon
    // does not remove a second row.
    QTest::newRow("left double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton);
}

void TestLoginAccountItemDelegate::otherEventsRemoveNothing()
{
    QFETCH(int, type);
    QFETCH(int, button);
    LoginAccountItemDelegate delegate;
    QSignalSpy removed(&delegate, &LoginAccountItemDelegate::removeItem);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 32);
    const auto mouseButton = Qt::MouseButton(button);
    // The position is the icon's centre, where a left press would remove the row, so only the type
    // or the button can be the reason for nothing happening. A release lists no held buttons, as
    // Qt reports it.
    QMouseEvent event(QEvent::Type(type), QPointF(283, 15), mouseButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(mouseButton),
                      Qt::NoModifier);
    // Unlike a left press, these events are not taken, which leaves them to the view.
    QVERIFY(!delegate.editorEvent(&event, &m_model, option, m_model.index(0, 0)));
    QCOMPARE(removed.count(), 0);
}

void TestLoginAccountItemDelegate::highlightedRowIsFilled_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("filled");
    QTest::newRow("plain") << int(QStyle::State_Enabled) << false;
    QTest::newRow("hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << true;
    QTest::newRow("selected") << int(QStyle::State_Enabled | QStyle::State_Selected) << true;
}

void TestLoginAccountItemDelegate::highlightedRowIsFilled()
{
    QFETCH(int, state);
    QFETCH(bool, filled);
    LoginAccountItemDelegate delegate;
    // Two rows of 32 px fit the canvas, and the transparent start makes an untouched pixel
    // recognisable by its alpha of 0.
    QImage canvas(300, 64, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 32, 300, 32);
    option.state = QStyle::State(state);
    {
        QPainter painter(&canvas);
        delegate.paint(&painter, option, m_model.index(1, 0));
        // An invalid index draws nothing.
        option.rect = QRect(0, 0, 300, 32);
        // Selected is forced on so that this row would be filled if the invalid index were not
        // turned away, even in the plain case.
        option.state |= QStyle::State_Selected;
        delegate.paint(&painter, option, QModelIndex());
    }
    // Away from the text and the icon: the left and bottom edge of row 1.
    const QColor highlight(QStringLiteral("#3876FF"));
    QCOMPARE(canvas.pixelColor(1, 62) == highlight, filled);
    // Near the right end but short of the icon at x 278, and above its top at y 42: the fill spans
    // the row's width.
    QCOMPARE(canvas.pixelColor(250, 33) == highlight, filled);
    // This pixel lies in row 0, where the invalid index was painted.
    QCOMPARE(canvas.pixelColor(1, 1).alpha(), 0);
}

ZK_TEST_MAIN(TestLoginAccountItemDelegate)
#include "tst_loginaccountitemdelegate.moc"
