/*
 * Sends synthetic key, mouse and wheel events to the input widgets and checks the state and
 * signals that result. Each test builds its own widgets, with children owned by a local window or
 * page, so no widget state carries over between tests; the clipboard and the installed translator
 * are application-wide. The clear-button tests first pass through _showFocused, because the button
 * depends on focus and focus needs an active window. Checks that rely on layout or real geometry
 * wait for the window to be exposed, and results that may arrive through the event loop are polled
 * with the QTRY macros.
 */
#include "app/ZkApplicationObserver.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/BaseLabel.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui/widgets/BasePullWidget.h"
#include "ui/widgets/BaseScrollBar.h"
#include "ui/widgets/ZkComboBox.h"

#include <QAction>
#include <QClipboard>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QStringListModel>
#include <QtTest>

namespace {

// Counts wheel events that reach it, as a scrolling page would.
class WheelCounter : public QWidget
{
public:
    int wheels = 0;

protected:
    // Accepting ends the event's travel here. A wheel event that a child ignores is offered to its
    // parent by Qt, which is how one sent to a child could reach this counter.
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// sendEvent delivers synchronously and includes the hand-over to parents, so index and counter can
// be read as soon as this returns.
void sendWheel(QWidget* w)
{
    const QPointF centre(w->width() / 2.0, w->height() / 2.0);
    // The angle delta is in eighths of a degree: -120 is 15 degrees, one notch of a common wheel,
    // turned down. On a plain combo box that selects the next entry.
    QWheelEvent event(centre, QPointF(w->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestInputs : public QObject
{
    Q_OBJECT

private slots:
    void clearButtonFollowsFocusAndText();
    void clearButtonEmptiesAndKeepsFocus();
    void clearButtonKeepsItsLook();
    void arrowFieldNeverClears();
    void iconSizeOfSixteenChangesNothing();
    void numberInputRefusesOtherCharacters_data();
    void numberInputRefusesOtherCharacters();
    void readOnlyHidesSelection();
    void comboBoxIgnoresTheWheel();
    void labelCopiesItsSelection();
    void pullDownListReportsThePressedRow();
    void scrollBarFollowsTheListBothWays();

private:
    void _showFocused(QWidget& window, BaseLineEdit* edit);
};

// Leaves the field focused in an active window. Activation is asynchronous, and a widget has no
// keyboard focus while its window is inactive, so the wait must come before setFocus.
void TestInputs::_showFocused(QWidget& window, BaseLineEdit* edit)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->isFocused());
}

// The button needs both conditions at once: focus without text hides it, text without focus hides
// it too.
void TestInputs::clearButtonFollowsFocusAndText()
{
    QWidget window;
    auto* edit = new BaseLineEdit(&window);
    auto* other = new QLineEdit(&window);
    // A second focusable widget is needed so that focus can really leave the field later.
    other->move(0, 60);
    edit->resize(200, 32);
    _showFocused(window, edit);
    ImageButton* button = edit->actionButton();
    QVERIFY(!button->isVisible());

    QTest::keyClick(edit, Qt::Key_A);
    QVERIFY(button->isVisible());
    // The text gives way to the button plus 16 pixels, so a button 20 wide would give a margin of
    // 36. Once the button hides, the margin must drop to 0 again.
    QCOMPARE(edit->textMargins().right(), button->width() + 16);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!button->isVisible());
    QCOMPARE(edit->textMargins().right(), 0);

    QTest::keyClicks(edit, QStringLiteral("abc"));
    QVERIFY(button->isVisible());
    QSignalSpy focusOut(edit, &BaseLineEdit::focusOut);
    other->setFocus();
    QTRY_COMPARE(focusOut.count(), 1);
    QVERIFY(!button->isVisible());
    // Losing focus hides the button but must not touch the text.
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

// The clear button keeps its own look over a window sheet for buttons, and a
// sheet its owner gives it stays.
void TestInputs::clearButtonKeepsItsLook()
{
    QWidget window;
    window.setStyleSheet(QStringLiteral("QPushButton{background-color:#FF0000; border:3px solid #0000FF;}"));
    auto* edit = new BaseLineEdit(&window);
    auto* owned = new BaseLineEdit(&window);
    owned->move(0, 40);
    // Set before the button is first shown, so the last check proves that showing it does not
    // overwrite the owner's sheet. Without border:none the window's blue border could still
    // cascade in.
    owned->actionButton()->setStyleSheet(QStringLiteral("background-color:#00FF00; border:none;"));
    edit->resize(200, 32);
    owned->resize(200, 32);
    _showFocused(window, edit);
    QVERIFY(!edit->actionButton()->isVisible());
    QTest::keyClick(edit, Qt::Key_A);
    QVERIFY(edit->actionButton()->isVisible());
    // The corner pixel lies inside the 3-pixel border that the window sheet asks for. If that
    // sheet won, the pixel would be blue instead of the button's own light grey.
    QCOMPARE(edit->actionButton()->grab().toImage().pixelColor(0, 0), QColor(0xF8, 0xF9, 0xFA));

    owned->setFocus();
    QTRY_VERIFY(owned->isFocused());
    QTest::keyClick(owned, Qt::Key_A);
    QVERIFY(owned->actionButton()->isVisible());
    QCOMPARE(owned->actionButton()->grab().toImage().pixelColor(0, 0), QColor(0x00, 0xFF, 0x00));
}

// In clear mode the button handles the click itself: the text goes, the button hides with it, and
// actionClicked stays silent. arrowFieldNeverClears covers the opposite case, where the same click
// emits the signal and leaves the text.
void TestInputs::clearButtonEmptiesAndKeepsFocus()
{
    QWidget window;
    auto* edit = new BaseLineEdit(&window);
    edit->resize(200, 32);
    _showFocused(window, edit);
    QTest::keyClicks(edit, QStringLiteral("meeting"));
    QSignalSpy action(edit, &BaseLineEdit::actionClicked);
    QTest::mouseClick(edit->actionButton(), Qt::LeftButton);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(edit->hasFocus());
    QVERIFY(!edit->actionButton()->isVisible());
    QCOMPARE(action.count(), 0);
}

void TestInputs::arrowFieldNeverClears()
{
    QWidget window;
    auto* edit = new BaseLineEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 60);
    edit->resize(200, 32);
    edit->setText(QStringLiteral("+86"));
    // Switches the field to read-only and out of clear mode. The button then stays visible without
    // focus, which is why focus is moved to the other field before the checks.
    edit->createDownArrowView();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(edit->isReadOnly());
    QVERIFY(!edit->isClearMode());
    QVERIFY(edit->actionButton()->isVisible());
    QCOMPARE(edit->actionButton()->size(), QSize(12, 12));

    QSignalSpy action(edit, &BaseLineEdit::actionClicked);
    QSignalSpy clicked(edit, &BaseLineEdit::clicked);
    QTest::mouseClick(edit->actionButton(), Qt::LeftButton);
    QCOMPARE(action.count(), 1);
    // Clicking the arrow brings focus back to the field even though the field is read-only.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("+86"));
    QVERIFY(edit->actionButton()->isVisible());

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The spy was already listening during the arrow click, so a count of 1 also proves that the
    // arrow click did not emit clicked. The right click below must leave the count alone.
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(edit, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

// A request for 16 by 16 is ignored and does not act as a reset: button and margin keep the 20 set
// before. Here the margin equals the icon width, without the extra 16 seen while typing.
void TestInputs::iconSizeOfSixteenChangesNothing()
{
    BaseLineEdit edit;
    edit.setIconSize(QSize(20, 20));
    QCOMPARE(edit.actionButton()->size(), QSize(20, 20));
    QCOMPARE(edit.textMargins().right(), 20);
    edit.setIconSize(QSize(16, 16));
    QCOMPARE(edit.actionButton()->size(), QSize(20, 20));
    QCOMPARE(edit.textMargins().right(), 20);
}

// Each row gives the length limit, the keys typed and the text that must remain.
void TestInputs::numberInputRefusesOtherCharacters_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("digits") << 6 << "123456" << "123456";
    QTest::newRow("too long") << 6 << "1234567" << "123456";
    // A refused key does not block later ones: a and b are dropped, and the 3 after them still
    // lands.
    QTest::newRow("letters") << 6 << "12ab3" << "123";
    // The limit of 12 leaves room for all 11 digits, so length is not what stops the input. The
    // first ten give 2147483647, the largest 32-bit int, and the final 9 would exceed it.
    QTest::newRow("above int") << 12 << "21474836479" << "2147483647";
    QTest::newRow("minus") << 6 << "-12" << "-12";
}

void TestInputs::numberInputRefusesOtherCharacters()
{
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    BaseLineEdit edit;
    edit.numberInput(maxLength);
    // Keys arrive one at a time, so every intermediate text has to be acceptable too, such as the
    // lone minus sign at the start of "-12".
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), kept);
    QCOMPARE(edit.maxLength(), maxLength);
}

void TestInputs::readOnlyHidesSelection()
{
    BaseLineEdit edit;
    edit.setReadOnly(true);
    // The match is on the literal sheet text, so even the space after the colon has to stay as it
    // is.
    QVERIFY(edit.styleSheet().contains(QLatin1String("selection-background-color: transparent")));
    edit.setReadOnly(false);
    QVERIFY(!edit.isReadOnly());
}

// The box must swallow the wheel event: its index stays put and the page behind it sees nothing.
// If the box ignored the event in Qt's sense, it would pass to the parent and wheels would be 1.
void TestInputs::comboBoxIgnoresTheWheel()
{
    WheelCounter page;
    auto* box = new ZkComboBox(&page);
    // Filling an empty combo box selects its first entry, so the index starts at 0 and a downward
    // notch has somewhere to go.
    box->addItems({QStringLiteral("720P"), QStringLiteral("1080P")});
    box->resize(120, 30);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    sendWheel(box);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(page.wheels, 0);
}

void TestInputs::labelCopiesItsSelection()
{
    // The action texts compared below are Chinese, so the translator is installed before the label
    // is built.
    ZkApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("zh_CN"), true);
    BaseLabel label;
    label.setText(QStringLiteral("会议号：123 456 789"));
    // Without a selectable flag a QLabel holds no selection, and select-all would have nothing to
    // act on.
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.copyAction()->text(), QStringLiteral("复制\tCtrl+C"));
    QCOMPARE(label.selectAllAction()->text(), QStringLiteral("选择全部\tCtrl+A"));
    QVERIFY(!label.hasSelectedText());
    // Select-all has to run before copy, because copy takes the current selection.
    label.selectAllAction()->trigger();
    QCOMPARE(label.selectedText(), label.text());
    label.copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), label.text());
}

void TestInputs::pullDownListReportsThePressedRow()
{
    // Passed by pointer, so it is declared before the widget and outlives it.
    QList<QString> items{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("None")};
    BasePullWidget pull(nullptr, &items);
    pull.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pull));
    QListWidget* list = pull.list();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->visualItemRect(list->item(1)).height(), 32);
    QSignalSpy clicked(&pull, &BasePullWidget::listClicked);
    // visualItemRect works in viewport coordinates, so the press must go to the viewport and not
    // to the list itself.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    // The row is reported on the press. The release that follows must not report it a second time.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(clicked.count(), 1);

    // A null item list is allowed and gives an empty widget.
    BasePullWidget empty(nullptr, nullptr);
    QCOMPARE(empty.list()->count(), 0);
}

void TestInputs::scrollBarFollowsTheListBothWays()
{
    QWidget window;
    auto* view = new QListView(&window);
    view->resize(200, 100);
    QStringList rows;
    // Fifty rows overflow the 100-pixel view, which makes the scroll range larger than 0.
    for (int i = 0; i < 50; ++i)
        rows << QStringLiteral("row %1").arg(i);
    auto* model = new QStringListModel(rows, view);
    view->setModel(model);
    auto* bar = new BaseScrollBar;
    // Binding reparents the bar to the view, which then owns it; that is why it can be created
    // without a parent and is not deleted here.
    bar->bindListView(view);
    QCOMPARE(bar->parentWidget(), view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar* own = view->verticalScrollBar();
    // The view works out its scroll range during layout, so the slider's maximum may only match
    // after some events have run.
    QTRY_COMPARE(bar->slider()->maximum(), own->maximum());
    QVERIFY(own->maximum() > 0);
    // The bar lies over the right edge at full height: for the 200 by 100 view that is x 188,
    // width 12, height 100.
    QCOMPARE(bar->geometry(), QRect(view->width() - 12, 0, 12, view->height()));

    // Up at the top does nothing.
    bar->upButton()->click();
    QCOMPARE(bar->slider()->value(), 0);
    bar->downButton()->click();
    QCOMPARE(own->value(), 1);
    // Now the other direction: moving the view's own bar must move the slider. At the end of the
    // range a down click changes nothing.
    own->setValue(own->maximum());
    QCOMPARE(bar->slider()->value(), own->maximum());
    bar->downButton()->click();
    QCOMPARE(bar->slider()->value(), own->maximum());
    bar->slider()->setValue(3);
    QCOMPARE(own->value(), 3);

    BaseScrollBar unbound;
    // Binding to null is accepted and leaves the bar without a parent.
    unbound.bindListView(nullptr);
    QVERIFY(!unbound.parentWidget());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
ZK_TEST_MAIN(TestInputs)
#include "tst_inputs.moc"
