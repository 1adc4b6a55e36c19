/*
 * Checks dialogs inside one process, with hand-made mouse events instead of a real pointer. The
 * tests cover the life of the dimming overlay, the centring arithmetic, dragging by a press on the
 * body, and the shared mask that dims a main widget for dialogs it knows by object name. The
 * helpers send their events synchronously, so a test can compare positions on the very next line.
 * Only what needs the event loop, such as the deletion of an overlay, is polled.
 */
#include "support/TestEnvironment.h"
#include "ui/framework/FramelessDialog.h"
#include "ui/framework/MaskWidget.h"

#include <QtTest>

namespace {

// A dialog of known size, 200 by 100, that does not centre itself when shown, so the positions set
// or computed by a test stay as they are.
class TestDialog : public FramelessDialog
{
public:
    TestDialog(QWidget* parent, bool pressEnable, bool backgroundEnable)
        : FramelessDialog(parent, pressEnable, backgroundEnable)
    {
        setMoveToCenterWhenVisible(false);
        resize(200, 100);
    }
    // Sets the inherited flag directly, for the test that resizes a dialog with nothing to centre
    // on.
    void setCenterOnResize(bool on) { centerOnResize = on; }
};

void press(QWidget* w, const QPoint& local, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, local, w->mapToGlobal(local), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void moveTo(QWidget* w, const QPoint& global)
{
    // The event always reports the left button as held, even after a right press, so only the kind
    // of press decides whether a drag follows. The local point is derived from where the widget is
    // now.
    QMouseEvent event(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestFramelessDialog : public QObject
{
    Q_OBJECT

private slots:
    void dimsParentWhileShown();
    void noParentNoContainerNoOverlay();
    void containerIsDimmedWithoutParent();
    void centreOverWidgetAndParent();
    void centreOnNullWithoutParentStaysAndResizeKeepsIt();
    void pressToDragNeedsEnableAndLeftButton();
    void maskWidgetDimsWatchedDialogsOnly();
};

void TestFramelessDialog::dimsParentWhileShown()
{
    QWidget parent;
    parent.resize(600, 400);
    // Margins of 4 make the contents rectangle (4, 4, 592, 392), so an overlay covering the whole
    // parent would fail the geometry check.
    parent.setContentsMargins(4, 4, 4, 4);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    TestDialog dialog(&parent, false, true);
    dialog.show();
    QPointer<QWidget> overlay = dialog.overlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), &parent);
    QCOMPARE(overlay->geometry(), parent.contentsRect());
    QVERIFY(overlay->isVisible());
    dialog.close();
    // The dialog forgets its overlay at once, but the widget itself is destroyed a little later,
    // hence the poll on the guarded pointer.
    QVERIFY(!dialog.overlay());
    QTRY_VERIFY(!overlay);

    // Shown again, hidden by hide(): the same.
    dialog.show();
    overlay = dialog.overlay();
    QVERIFY(overlay);
    dialog.hide();
    QTRY_VERIFY(!overlay);
}

void TestFramelessDialog::noParentNoContainerNoOverlay()
{
    // Dimming is asked for, but there is neither a parent nor a container to lay the overlay on.
    TestDialog dialog(nullptr, false, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.overlay());
    QVERIFY(!dialog.topLevelParentWidget());
}

void TestFramelessDialog::containerIsDimmedWithoutParent()
{
    QWidget container;
    container.resize(500, 300);
    container.show();
    TestDialog dialog(nullptr, false, true);
    dialog.setContainerWidget(&container);
    QCOMPARE(dialog.topLevelParentWidget(), &container);
    dialog.show();
    QVERIFY(dialog.overlay());
    QCOMPARE(dialog.overlay()->parentWidget(), &container);

    // The reverse case: there is a parent to dim, but dimming is not asked for.
    TestDialog quiet(&container, false, false);
    quiet.show();
    QVERIFY(!quiet.overlay());
}

void TestFramelessDialog::centreOverWidgetAndParent()
{
    QWidget reference;
    reference.setGeometry(100, 50, 501, 301);
    TestDialog dialog(nullptr, false, false);
    dialog.center(&reference);
    // (100 + 150.5, 50 + 100.5) truncated.
    QCOMPARE(dialog.pos(), QPoint(250, 150));

    QWidget parent;
    parent.resize(600, 400);
    TestDialog child(&parent, false, false);
    // Null falls back to the parent: (600 - 200) / 2 = 200 and (400 - 100) / 2 = 150.
    child.center(nullptr);
    QCOMPARE(child.pos(), QPoint(200, 150));

    // A widget inside a window is taken by its own geometry, in its parent's coordinates.
    QWidget window;
    // The window's own position must not count. Global coordinates would give (539, 431) instead
    // of the (239, 231) expected below.
    window.setGeometry(300, 200, 800, 600);
    auto* inside = new QWidget(&window);
    inside->setGeometry(40, 32, 600, 500);
    TestDialog over(nullptr, false, false);
    over.resize(201, 101);
    over.center(inside);
    // (40 + 199.5, 32 + 199.5) truncated.
    QCOMPARE(over.pos(), QPoint(239, 231));
}

void TestFramelessDialog::centreOnNullWithoutParentStaysAndResizeKeepsIt()
{
    TestDialog dialog(nullptr, false, false);
    dialog.move(33, 44);
    // With the flag on, a resize asks for centring again, which without a parent has to leave the
    // position alone too.
    dialog.setCenterOnResize(true);
    dialog.center(nullptr);
    QCOMPARE(dialog.pos(), QPoint(33, 44));
    dialog.show();
    dialog.resize(260, 120);
    QTRY_COMPARE(dialog.size(), QSize(260, 120));
    QCOMPARE(dialog.pos(), QPoint(33, 44));
}

void TestFramelessDialog::pressToDragNeedsEnableAndLeftButton()
{
    TestDialog dialog(nullptr, true, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.move(100, 100);
    press(&dialog, QPoint(10, 10), Qt::RightButton);
    moveTo(&dialog, dialog.mapToGlobal(QPoint(30, 30)));
    QCOMPARE(dialog.pos(), QPoint(100, 100));
    press(&dialog, QPoint(10, 10), Qt::LeftButton);
    // The press was at (10, 10) and the move goes to (30, 30), so the dialog travels by 20 on both
    // axes, from 100 to 120.
    moveTo(&dialog, dialog.mapToGlobal(QPoint(30, 30)));
    QCOMPARE(dialog.pos(), QPoint(120, 120));
    // Ends the drag, so that the last part starts without a press in effect.
    QTest::mouseRelease(&dialog, Qt::LeftButton);

    dialog.setPressEnable(false);
    press(&dialog, QPoint(10, 10), Qt::LeftButton);
    moveTo(&dialog, dialog.mapToGlobal(QPoint(30, 30)));
    // Had the press still started a drag, the dialog would now be at (140, 140).
    QCOMPARE(dialog.pos(), QPoint(120, 120));
}

void TestFramelessDialog::maskWidgetDimsWatchedDialogsOnly()
{
    QWidget home;
    home.resize(800, 600);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    MaskWidget* mask = MaskWidget::Instance();
    QCOMPARE(MaskWidget::Instance(), mask);
    mask->setMainWidget(&home);
    mask->setDialogNames({QStringLiteral("NetTestDialog"), QStringLiteral("ConfJoinLinkDialog")});
    // The overlay exists as soon as there is a main widget, but stays hidden until a watched
    // dialog is shown.
    QVERIFY(mask->overlay());
    QCOMPARE(mask->overlay()->parentWidget(), &home);
    QVERIFY(!mask->overlay()->isVisible());

    QWidget unwatched(&home, Qt::Dialog);
    unwatched.setObjectName(QStringLiteral("OtherDialog"));
    unwatched.show();
    QVERIFY(!mask->overlay()->isVisible());
    unwatched.hide();

    QWidget first(&home, Qt::Dialog);
    first.setObjectName(QStringLiteral("NetTestDialog"));
    first.resize(200, 100);
    QWidget second(&home, Qt::Dialog);
    second.setObjectName(QStringLiteral("ConfJoinLinkDialog"));
    first.show();
    QVERIFY(mask->overlay()->isVisible());
    // Showing a watched dialog also centres it: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
    QCOMPARE(first.pos(), QPoint(300, 250));
    second.show();
    // Any watched dialog's hide takes the overlay away.
    first.hide();
    // The second dialog is still visible here, so the mask does not wait for the last one to
    // close.
    QVERIFY(!mask->overlay()->isVisible());
    second.hide();

    // The mask is shared and outlives this test, whereas home is destroyed at its end and would
    // delete the overlay along with its other children. Detaching it first prevents that.
    mask->removeMainWidget();
    QVERIFY(!mask->overlay()->parentWidget());

    // The main widget goes after removing itself; a watched dialog shown later
    // must not reach it.
    auto* gone = new QWidget;
    mask->setMainWidget(gone);
    mask->removeMainWidget();
    delete gone;
    QWidget later(nullptr, Qt::Dialog);
    later.setObjectName(QStringLiteral("NetTestDialog"));
    later.show();
    QVERIFY(!mask->overlay()->isVisible());
}

ZK_TEST_MAIN(TestFramelessDialog)
#include "tst_framelessdialog.moc"
