/*
 * Checks the framework's frameless windows, title bar, base widgets, style sheet reader and item
 * delegate through real windows on the running platform. Most tests build a window, show it, wait
 * until it is exposed, then drive it with clicks, state changes or synthetic mouse events. Results
 * are read from recorded requests, signal spies or the widget's own geometry. Two file-local
 * helpers serve several tests: a window that logs what it is asked to do, and a function that
 * plays a press followed by a move. No state is shared between the tests, as they build their own
 * widgets.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/BaseFramelessWidget.h"
#include "ui/framework/BasePagerWidget.h"
#include "ui/framework/BaseQStyleItemDelegate.h"
#include "ui/framework/BaseTitleBar.h"
#include "ui/framework/BaseWidget.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkFramelessHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The overrides log the request and do not call the base class, so the window keeps its state and
// stays open. One window can thus take minimise, maximise and close in a row, and the log shows
// their order.
class RecordingWindow : public BaseFramelessWidget
{
public:
    void showMaximized() override { requests << QStringLiteral("max"); }
    void showNormal() override { requests << QStringLiteral("normal"); }
    void showMinimized() override { requests << QStringLiteral("min"); }
    void onCloseAction() override { requests << QStringLiteral("close"); }
    // Probes one point just inside w's top left corner, in global coordinates, so the window must
    // be shown and w placed before the call.
    bool isExcluded(QWidget* w) const
    {
        // An excluded widget under the point makes the title test fail there.
        return !framelessHelper()->hitTitleTest(w->mapToGlobal(QPoint(1, 1)));
    }
    QStringList requests;
};

// Sends the events directly, so both are handled before this returns. There is no release: a
// caller that goes on using the widget has to send one. The target is a global position, because
// the widget itself may move during the drag.
void pressAndDrag(QWidget* w, const QPoint& local, const QPoint& globalTo)
{
    QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    // A move event carries no button of its own; the held left button goes in the button mask,
    // which marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(globalTo), globalTo, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

// Qt Test runs the private slots as test cases; a slot ending in _data supplies the rows for the
// slot of the same name.
class TestBases : public QObject
{
    Q_OBJECT

private slots:
    void editionWindowIcon();
    void titleBarButtonsAreWiredAndExcluded();
    void otherTitleBarsExcludeButtonsOnRequest_data();
    void otherTitleBarsExcludeButtonsOnRequest();
    void onMaximizedToggles();
    void titleBarFollowsWindowState();
    void titleBarActions();
    void baseWidgetCentresOnShowOnlyWhenAsked();
    void baseWidgetDragsFromPressAnywhereButItsFirstRow();
    void baseWidgetDragOfMaximisedRestoresFirst();
    void baseWidgetMaximiseWithoutPanelsIsFullScreen();
    void baseWidgetReportsResizes();
    void readStyleSheet();
    void isOutScreen();
    void scaleValue_data();
    void scaleValue();
};

void TestBases::editionWindowIcon()
{
    // The compiled-in edition is the bank edition.
    QCOMPARE(BaseFramelessWidget::editionWindowIcon(), QStringLiteral(":/res/Common/mivo_logo.png"));
    BaseFramelessWidget window;
    QVERIFY(!window.windowIcon().isNull());
}

void TestBases::titleBarButtonsAreWiredAndExcluded()
{
    RecordingWindow window;
    auto* title = new BaseTitleBar(&window);
    // Passing false asks for no exclusion of buttons, yet the items this title bar lists itself
    // must still be excluded.
    window.setTitleBar(title, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QWidget* button : title->excludeItems())
        QVERIFY(window.isExcluded(button));

    // The expected log follows the order in which findChildren returns the buttons, so creating
    // them in another order breaks the comparison even with correct wiring.
    auto buttons = title->findChildren<ImageButton*>();
    QCOMPARE(buttons.size(), 3);
    for (ImageButton* button : buttons)
        button->click();
    QCOMPARE(window.requests, (QStringList{QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("close")}));
}

void TestBases::otherTitleBarsExcludeButtonsOnRequest_data()
{
    QTest::addColumn<bool>("excludeButtons");
    QTest::newRow("exclude") << true;
    QTest::newRow("keep") << false;
}

// The probe lands at (201, 6) in the title, within its 300 x 40 area. It therefore counts as title
// when the button is kept and fails the title test when the button is excluded.
void TestBases::otherTitleBarsExcludeButtonsOnRequest()
{
    QFETCH(bool, excludeButtons);
    RecordingWindow window;
    auto* title = new QWidget(&window);
    title->setGeometry(0, 0, 300, 40);
    auto* button = new QPushButton(title);
    button->setGeometry(200, 5, 30, 30);
    window.resize(300, 200);
    window.setTitleBar(title, excludeButtons);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.isExcluded(button), excludeButtons);
}

// The argument is the present state, not the wanted one: true asks for the normal size, false for
// the maximised one.
void TestBases::onMaximizedToggles()
{
    RecordingWindow window;
    window.onMaximized(true);
    window.onMaximized(false);
    QCOMPARE(window.requests, (QStringList{QStringLiteral("normal"), QStringLiteral("max")}));
}

// The window is a plain QWidget that tells the title bar nothing, so the bar has to notice state
// changes of its window by itself.
void TestBases::titleBarFollowsWindowState()
{
    QWidget window;
    auto* title = new BaseTitleBar(&window);
    QSignalSpy maximized(title, &BaseTitleBar::maximizedChanged);
    QSignalSpy minimized(title, &BaseTitleBar::minimizedChanged);
    QSignalSpy maximizeAction(title, &BaseTitleBar::maximizeAction);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMaximized);
    QTRY_COMPARE(maximized.count(), 1);
    QCOMPARE(maximized.first().first().toBool(), true);
    auto* maxButton = title->findChild<ImageButton*>(QStringLiteral("bt_maximize"));
    QCOMPARE(maxButton->icon(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
    // The click reports the current state, true while maximised, which is the meaning onMaximized
    // expects.
    maxButton->click();
    QCOMPARE(maximizeAction.first().first().toBool(), true);

    window.setWindowState(Qt::WindowMinimized);
    QTRY_COMPARE(minimized.count(), 1);
    QVERIFY(title->isMinimized());
    window.setWindowState(Qt::WindowNoState);
    // Setting the minimised state alone already drops the maximised flag, so the second signal may
    // come at either step; only the total of two is checked.
    QTRY_COMPARE(maximized.count(), 2);
    QCOMPARE(maxButton->icon(), QStringLiteral(":/res/meeting/meeting_max.png"));
}

void TestBases::titleBarActions()
{
    QWidget window;
    auto* title = new BaseTitleBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    title->setTitle(QStringLiteral("Meeting"));
    QCOMPARE(title->title(), QStringLiteral("Meeting"));
    auto* label = title->findChild<QLabel*>(QStringLiteral("lb_title"));
    title->setActionVisible(BaseTitleBar::Title, false);
    QVERIFY(label->isHidden());
    title->setActionVisible(BaseTitleBar::Close, false);
    QVERIFY(title->findChild<ImageButton*>(QStringLiteral("bt_close"))->isHidden());

    QString path = QStringLiteral(":/res/framework/title_close.png");
    title->setActionIcon(BaseTitleBar::Minimized, path);
    QCOMPARE(title->findChild<ImageButton*>(QStringLiteral("bt_minimize"))->icon(), path);
    // The title has no icon to replace, so this call must leave its text as it was.
    title->setActionIcon(BaseTitleBar::Title, path);
    QCOMPARE(label->text(), QStringLiteral("Meeting"));
    // The style sheet from the resources is in force.
    QVERIFY(title->styleSheet().contains(QStringLiteral("BaseTitleBar")));
}

// The sizes are odd to pin down the integer division: on an 800 x 600 screen at the origin, (800 -
// 301) / 2 gives 249 and (600 - 201) / 2 gives 199. The position is compared right after show(),
// so centring has to be done by then.
void TestBases::baseWidgetCentresOnShowOnlyWhenAsked()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    BaseWidget centred(nullptr, false, true);
    centred.resize(301, 201);
    centred.move(10, 10);
    centred.show();
    QCOMPARE(centred.pos(), QPoint(screen.x() + (screen.width() - 301) / 2, screen.y() + (screen.height() - 201) / 2));

    BaseWidget kept(nullptr, false, false);
    kept.resize(300, 200);
    kept.move(10, 10);
    kept.show();
    QCOMPARE(kept.pos(), QPoint(10, 10));
    // 0x900 is 0x800 for the frameless hint plus 0x100 for the fixed-size dialog hint, so both
    // must be set.
    QCOMPARE(int(kept.windowFlags() & (Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint)), 0x900);
}

// The second constructor argument turns dragging on. A drag by (20, 10) takes the widget from
// (100, 100) to (120, 110), and the release ends it so that the next press starts afresh.
void TestBases::baseWidgetDragsFromPressAnywhereButItsFirstRow()
{
    BaseWidget widget(nullptr, true, false);
    widget.resize(300, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.move(100, 100);
    pressAndDrag(&widget, QPoint(50, 40), widget.mapToGlobal(QPoint(50, 40)) + QPoint(20, 10));
    QCOMPARE(widget.pos(), QPoint(120, 110));
    QTest::mouseRelease(&widget, Qt::LeftButton);

    // A press on row 0 starts no drag.
    pressAndDrag(&widget, QPoint(50, 0), widget.mapToGlobal(QPoint(50, 0)) + QPoint(20, 10));
    QCOMPARE(widget.pos(), QPoint(120, 110));
    QTest::mouseRelease(&widget, Qt::LeftButton);

    BaseWidget fixed(nullptr, false, false);
    fixed.resize(300, 200);
    fixed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixed));
    fixed.move(100, 100);
    pressAndDrag(&fixed, QPoint(50, 40), fixed.mapToGlobal(QPoint(50, 40)) + QPoint(20, 10));
    QCOMPARE(fixed.pos(), QPoint(100, 100));
}

void TestBases::baseWidgetDragOfMaximisedRestoresFirst()
{
    BaseWidget widget(nullptr, true, false);
    widget.setGeometry(100, 100, 400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The state is set directly because showMaximized() on a screen without panels ends in full
    // screen, where isMaximized() is false.
    widget.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(widget.isMaximized());
    pressAndDrag(&widget, QPoint(100, 20), widget.mapToGlobal(QPoint(100, 20)) + QPoint(5, 5));
    QTRY_VERIFY(!widget.isMaximized());
}

void TestBases::baseWidgetMaximiseWithoutPanelsIsFullScreen()
{
    // The offscreen screen has no panels: its available size is its size.
    BaseWidget widget(nullptr, false, false);
    widget.resize(300, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.showMaximized();
    QTRY_VERIFY(widget.isFullScreen());
    QVERIFY(!widget.isMaximized());
}

void TestBases::baseWidgetReportsResizes()
{
    BaseWidget widget(nullptr, false, false);
    widget.resize(300, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The spy is attached after the window is exposed, so resizes from showing it are not counted.
    // The signal carries the new size first, then the old one.
    QSignalSpy spy(&widget, &BaseWidget::onDidResize);
    widget.resize(320, 240);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toSize(), QSize(320, 240));
    QCOMPARE(spy.first().at(1).toSize(), QSize(300, 200));
}

void TestBases::readStyleSheet()
{
    QCOMPARE(AutoResizeHandler::readStyleSheet(QStringLiteral("/nonexistent.qss")), QString());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.qss")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QLabel { color: red; }");
    // Closing writes out the buffered text, which the readers below need to find in the file.
    file.close();
    QCOMPARE(BaseWidget::readStyleSheet(file.fileName()), QStringLiteral("QLabel { color: red; }"));

    class Pager : public BasePagerWidget
    {
    public:
        void onPagerStateChanged(bool) override {}
    } pager;
    QCOMPARE(pager.readStyleSheet(file.fileName()), QStringLiteral("QLabel { color: red; }"));
}

// Pins the limit: a widget exactly as large as the available area still fits, and one pixel more
// in width is enough to be out, whatever the height.
void TestBases::isOutScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget widget;
    widget.resize(available.size());
    QVERIFY(!AutoResizeHandler::isOutScreen(&widget));
    widget.resize(available.width() + 1, 100);
    QVERIFY(AutoResizeHandler::isOutScreen(&widget));
}

void TestBases::scaleValue_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scaled");
    QTest::newRow("1.0") << 1.0 << 10 << 10;
    QTest::newRow("1.5") << 1.5 << 10 << 15;
    // 10 x 1.25 is 12.5; truncating or rounding half to even would both give 12, so this row tells
    // them apart from rounding up.
    QTest::newRow("1.25 rounds half up") << 1.25 << 10 << 13;
}

void TestBases::scaleValue()
{
    QFETCH(double, ratio);
    QFETCH(int, value);
    QFETCH(int, scaled);
    BaseQStyleItemDelegate delegate;
    delegate.setScaleRatio(ratio);
    QCOMPARE(delegate.scaleValue(value), scaled);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
ZK_TEST_MAIN(TestBases)
#include "tst_bases.moc"
