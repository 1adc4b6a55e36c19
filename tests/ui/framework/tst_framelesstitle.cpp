/*
 * Checks what counts as title bar and what double-clicks and drags on it do to a normal or
 * maximised window. Each test gets a fresh window from init(), with a title, a toolbar right below
 * it and double-click to maximise switched on. Helpers place the real cursor and send events
 * directly to a widget, while the window counts requests to maximise or restore and records the
 * double-click hook. The position after a restore is checked separately, as plain arithmetic.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkFramelessWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

class TestWindow : public ZkFramelessWidget
{
public:
    // Without margins and spacing the title covers rows 0 to 39 and the toolbar rows 40 to 79. The
    // label ends at x 99 and the button at x 59, so x 300 is bare title or bare toolbar in the
    // tests.
    TestWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        title = new QWidget(this);
        title->setFixedHeight(40);
        auto* titleLayout = new QHBoxLayout(title);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(QStringLiteral("caption"), title);
        label->setFixedSize(100, 40);
        titleLayout->addWidget(label);
        titleLayout->addStretch();
        layout->addWidget(title);
        toolbar = new QWidget(this);
        toolbar->setFixedHeight(40);
        auto* toolbarLayout = new QHBoxLayout(toolbar);
        toolbarLayout->setContentsMargins(0, 0, 0, 0);
        toolbarButton = new QPushButton(QStringLiteral("go"), toolbar);
        toolbarButton->setFixedSize(60, 40);
        toolbarLayout->addWidget(toolbarButton);
        toolbarLayout->addStretch();
        layout->addWidget(toolbar);
        layout->addStretch();
        setFramelessAttribute(ZkFL::Effect, false);
        resize(400, 300);
    }
    ZkFramelessHelper* engine() const { return framelessHelper(); }
    void onTitleDoubleClicked(bool left) override { doubleClicks.append(left); }
    // Counts the request before passing it on, so a test sees that it was made whatever the
    // platform does with it.
    void showMaximized() override
    {
        ++maximizeRequests;
        ZkFramelessWidget::showMaximized();
    }
    void showNormal() override
    {
        ++normalRequests;
        ZkFramelessWidget::showNormal();
    }

    QWidget* title;
    QLabel* label;
    QWidget* toolbar;
    QPushButton* toolbarButton;
    QList<bool> doubleClicks;
    int maximizeRequests = 0;
    int normalRequests = 0;
};

// Puts the real cursor on the point the event names, so code that reads the cursor position and
// code that reads the event agree.
void doubleClick(QWidget* target, const QPoint& local, Qt::MouseButton button)
{
    QCursor::setPos(target->mapToGlobal(local));
    QMouseEvent event(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Takes global points, because the title moves and changes size during a drag. The local point is
// worked out anew for each event from where the title is at that moment.
void titleMouse(QWidget* title, QEvent::Type type, const QPoint& global)
{
    QCursor::setPos(global);
    const QPoint local = title->mapFromGlobal(global);
    QMouseEvent event(type, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &event);
}

} // namespace

class TestFramelessTitle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hitTest();
    void hostAsTitleDragsEverywhere();
    void doubleClickMaximisesAndRestores();
    void doubleClickOnExcludedLabelOnlyCallsHook();
    void rightDoubleClickOnlyCallsHook();
    void withoutDblClkToMaxNothingRestores();
    void restoredLeft_data();
    void restoredLeft();
    void dragRestoresOnlyBeyondTwentyPixels();

private:
    TestWindow* m_window = nullptr;
};

// Runs before each test function and each data row. The title must be set before the window is
// shown, and the move follows exposure so that the window starts from a known place.
void TestFramelessTitle::init()
{
    m_window = new TestWindow;
    m_window->setTitleBar(m_window->title);
    m_window->setDblClickToMax(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->move(100, 100);
}

// QtTest also calls this after a failed test, so the window doesn't stay open into the next one.
void TestFramelessTitle::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestFramelessTitle::hitTest()
{
    ZkFramelessHelper* engine = m_window->engine();
    const QPoint onLabel = m_window->label->mapToGlobal(QPoint(10, 10));
    const QPoint onTitle = m_window->title->mapToGlobal(QPoint(300, 10));
    const QPoint onToolbar = m_window->toolbar->mapToGlobal(QPoint(300, 10));
    const QPoint onToolbarButton = m_window->toolbarButton->mapToGlobal(QPoint(10, 10));

    QVERIFY(engine->hitTitleTest(onLabel));
    QVERIFY(engine->hitTitleTest(onTitle));
    QVERIFY(!engine->hitTitleTest(onToolbar));

    m_window->addExcludeItem(m_window->label);
    // Added twice on purpose: the single removal further down must make the label draggable again,
    // so a duplicate may not be stored.
    m_window->addExcludeItem(m_window->label);
    QVERIFY(!engine->hitTitleTest(onLabel));
    QVERIFY(engine->hitTitleTest(onTitle));
    // A hidden exclude item does not block a drag at its place.
    m_window->label->hide();
    QVERIFY(engine->hitTitleTest(onLabel));
    // Shown again before the removal, so that the next hit is due to the removal and not to the
    // label being hidden.
    m_window->label->show();
    m_window->removeExcludeItem(m_window->label);
    QVERIFY(engine->hitTitleTest(onLabel));

    m_window->addIncludeItem(m_window->toolbar);
    QVERIFY(engine->hitTitleTest(onToolbar));
    // Including the toolbar doesn't include the button on it, which must stay clickable. The
    // label, in contrast, counted as part of its title.
    QVERIFY(!engine->hitTitleTest(onToolbarButton));
    m_window->removeIncludeItem(m_window->toolbar);
    QVERIFY(!engine->hitTitleTest(onToolbar));
}

void TestFramelessTitle::hostAsTitleDragsEverywhere()
{
    TestWindow window;
    window.setTitleBar(&window);
    // The point is far outside the window and still hits: with the host as its own title no
    // position is compared.
    QVERIFY(window.engine()->hitTitleTest(QPoint(-1000, -1000)));
}

void TestFramelessTitle::doubleClickMaximisesAndRestores()
{
    doubleClick(m_window->title, QPoint(300, 20), Qt::LeftButton);
    QCOMPARE(m_window->maximizeRequests, 1);
    QCOMPARE(m_window->doubleClicks, QList<bool>{true});
    // The window manager would maximise it; offscreen, Qt does.
    m_window->setWindowState(Qt::WindowMaximized);
    // The same gesture on a maximised window asks for the normal size instead.
    doubleClick(m_window->title, QPoint(300, 20), Qt::LeftButton);
    QCOMPARE(m_window->normalRequests, 1);
}

void TestFramelessTitle::doubleClickOnExcludedLabelOnlyCallsHook()
{
    m_window->addExcludeItem(m_window->label);
    doubleClick(m_window->label, QPoint(10, 10), Qt::LeftButton);
    // Excluding an item stops the maximising, but the hook still hears of the double-click.
    QCOMPARE(m_window->maximizeRequests, 0);
    QCOMPARE(m_window->doubleClicks, QList<bool>{true});
}

void TestFramelessTitle::rightDoubleClickOnlyCallsHook()
{
    doubleClick(m_window->title, QPoint(300, 20), Qt::RightButton);
    QCOMPARE(m_window->maximizeRequests, 0);
    // False stands for a button other than the left one; the hook is called without any change of
    // state.
    QCOMPARE(m_window->doubleClicks, QList<bool>{false});
}

void TestFramelessTitle::withoutDblClkToMaxNothingRestores()
{
    m_window->setDblClickToMax(false);
    doubleClick(m_window->title, QPoint(300, 20), Qt::LeftButton);
    QCOMPARE(m_window->maximizeRequests, 0);
    m_window->setWindowState(Qt::WindowMaximized);
    const QPoint start = m_window->title->mapToGlobal(QPoint(300, 20));
    titleMouse(m_window->title, QEvent::MouseButtonPress, start);
    // Far beyond the distance that would restore the window, so it is the switched-off setting
    // that holds it back.
    titleMouse(m_window->title, QEvent::MouseMove, start + QPoint(100, 100));
    QCOMPARE(m_window->normalRequests, 0);
}

// The results can be followed by hand. At 800 of 1600 the cursor is halfway, so half of the
// restored 800 lies to its left: 800 - 400 = 400. At 960 it is 60 percent: 960 - 480 = 480. Near
// the right side the right edges meet: 1600 - 800 = 800.
void TestFramelessTitle::restoredLeft_data()
{
    QTest::addColumn<int>("deviceWidth");
    QTest::addColumn<int>("cursorX");
    QTest::addColumn<int>("left");
    // Maximised at x 0 over 1600 pixels, restored to 800.
    QTest::newRow("left quarter keeps the left edge") << 1600 << 300 << 0;
    QTest::newRow("right quarter keeps the right edge") << 1600 << 1300 << 800;
    QTest::newRow("middle keeps the relative place") << 1600 << 800 << 400;
    QTest::newRow("at 60 percent") << 1600 << 960 << 480;
    // At a device-pixel ratio of 1.25 the 1600 pixels are 2000 on the device.
    QTest::newRow("ratio 1.25, right quarter in device pixels") << 2000 << 1600 << 1200;
    QTest::newRow("ratio 1.25, middle") << 2000 << 1000 << 600;
}

void TestFramelessTitle::restoredLeft()
{
    QFETCH(int, deviceWidth);
    QFETCH(int, cursorX);
    QFETCH(int, left);
    QCOMPARE(ZkFramelessHelper::restoredLeft(0, deviceWidth, 800, cursorX, 0), left);
    // The same in a window maximised on a second screen further right.
    QCOMPARE(ZkFramelessHelper::restoredLeft(1920, deviceWidth, 800, cursorX + 1920, 1920), left + 1920);
}

void TestFramelessTitle::dragRestoresOnlyBeyondTwentyPixels()
{
    m_window->setFramelessAttribute(ZkFL::WMCombineStartMoved, true);
    m_window->setWindowState(Qt::WindowMaximized);
    // The title's width is read next and must already be that of the maximised window.
    QTRY_VERIFY(m_window->isMaximized());
    const QPoint start = m_window->title->mapToGlobal(QPoint(m_window->title->width() / 2, 20));
    titleMouse(m_window->title, QEvent::MouseButtonPress, start);
    // The distance is the sum of both axes: 12 + 8 = 20 is not yet beyond the limit, 12 + 9 = 21
    // is. Measured in a straight line both would be 15 or less.
    titleMouse(m_window->title, QEvent::MouseMove, start + QPoint(12, 8));
    QCOMPARE(m_window->normalRequests, 0);
    titleMouse(m_window->title, QEvent::MouseMove, start + QPoint(12, 9));
    QCOMPARE(m_window->normalRequests, 1);
    QVERIFY(!m_window->isMaximized());
    // The restored title bar is centred vertically on the cursor, which kept its place in the window.
    const QPoint cursor = start + QPoint(12, 9);
    // The title is 40 high, so the window's top ends up 20 above the cursor.
    QCOMPARE(m_window->y(), cursor.y() - m_window->title->height() / 2);
    QVERIFY(m_window->geometry().contains(cursor));
}

ZK_TEST_MAIN(TestFramelessTitle)
#include "tst_framelesstitle.moc"
