/*
 * Checks the rows, signals, ownership, placement and look of the menu that LoginMenu ties to a
 * button. Rows are read back through getMenu(): a row counts as a QWidgetAction whose default
 * widget is a QLabel, so the label's text is what identifies it in rowTexts() and rowNamed(). The
 * tests that pop the menu up build an AnchoredWindow first and wait until the menu is visible
 * before they click or measure; the rest leave their window hidden. Where a LoginMenu is needed,
 * the test builds its own, so no rows or signals carry over.
 */
#include "login/LoginMenu.h"
#include "support/TestEnvironment.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>
#include <QtTest>

namespace {
// An action that is not a label row yields a placeholder instead of being skipped. The list thus
// keeps one entry per action in menu order, and a stray separator makes a comparison fail rather
// than go unnoticed.
QStringList rowTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        auto* label = widgetAction ? qobject_cast<QLabel*>(widgetAction->defaultWidget()) : nullptr;
        texts << (label ? label->text() : QStringLiteral("<not a label row>"));
    }
    return texts;
}

// Searches from the top, so of two rows with the same text the upper one is returned. Null means
// that no label row has this text.
QAction* rowNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        auto* label = widgetAction ? qobject_cast<QLabel*>(widgetAction->defaultWidget()) : nullptr;
        if (label && label->text() == text)
            return action;
    }
    return nullptr;
}

// A window with the "more" button at a known place on the screen.
struct AnchoredWindow
{
    AnchoredWindow(const QPoint& windowPos, const QRect& buttonGeometry)
    {
        // Without a frame the window's position is also that of its contents. The button's global
        // corner is then windowPos plus its own top left, e.g. (200, 150) + (300, 10) = (500,
        // 160), which placementUnderTheAnchor() relies on.
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.resize(400, 300);
        window.move(windowPos);
        button = new QPushButton(&window);
        button->setGeometry(buttonGeometry);
        window.show();
    }

    // Parent and owner of the button, so the pointer below is valid just as long as this struct
    // lives.
    QWidget window;
    QPushButton* button = nullptr;
};
} // namespace

class TestLoginMenu : public QObject
{
    Q_OBJECT

private slots:
    void compiledInProfileShowsAboutThenServer();
    void editionRows_data();
    void editionRows();
    void rowsEmitTheirSignalWithChecked_data();
    void rowsEmitTheirSignalWithChecked();
    void clickOnARowEmitsItsSignalAndClosesTheMenu();
    void feedbackRowGoesAboveAboutAndOut();
    void menuBelongsToTheParentWindow();
    void placementUnderTheAnchor_data();
    void placementUnderTheAnchor();
    void shadowLookFollowsCompositing_data();
    void shadowLookFollowsCompositing();
};

// Leaves the compositing argument and the edition to their defaults. The expected pair and its
// order match the "mivo" line of editionRows_data().
void TestLoginMenu::compiledInProfileShowsAboutThenServer()
{
    QWidget window;
    QPushButton button(&window);
    LoginMenu loginMenu(&window, &button);
    QCOMPARE(rowTexts(loginMenu.getMenu()), (QStringList{QStringLiteral("关于"), QStringLiteral("设置服务器")}));
}

// The order within each list counts. Without yolm the About row leads, with yolm it comes last.
// velki drops the server row, also together with yolm; mivo drops the proxy row, but not when yolm
// is set too.
void TestLoginMenu::editionRows_data()
{
    QTest::addColumn<bool>("yolm");
    QTest::addColumn<bool>("velki");
    QTest::addColumn<bool>("mivo");
    QTest::addColumn<QVector<int>>("rows");

    const int server = LoginMenu::SetServerRow;
    const int proxy = LoginMenu::SetProxyRow;
    const int about = LoginMenu::AboutRow;
    QTest::newRow("mivo") << false << false << true << QVector<int>{about, server};
    QTest::newRow("plain") << false << false << false << QVector<int>{about, server, proxy};
    QTest::newRow("velki") << false << true << false << QVector<int>{about, proxy};
    QTest::newRow("yolm") << true << false << false << QVector<int>{server, proxy, about};
    QTest::newRow("yolm in velki") << true << true << false << QVector<int>{proxy, about};
    QTest::newRow("yolm in mivo keeps the proxy") << true << false << true << QVector<int>{server, proxy, about};
}

void TestLoginMenu::editionRows()
{
    QFETCH(bool, yolm);
    QFETCH(bool, velki);
    QFETCH(bool, mivo);
    QFETCH(QVector<int>, rows);

    // The rows are copied into plain ints because QCOMPARE needs both sides to have the type of
    // the table's column.
    QVector<int> actual;
    for (LoginMenu::Row row : LoginMenu::editionRows(yolm, velki, mivo))
        actual << row;
    QCOMPARE(actual, rows);
}

void TestLoginMenu::rowsEmitTheirSignalWithChecked_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("checked");
    QTest::newRow("about, plain trigger") << "关于" << false;
    QTest::newRow("about, checked passes through") << "关于" << true;
    QTest::newRow("server, plain trigger") << "设置服务器" << false;
    QTest::newRow("server, checked passes through") << "设置服务器" << true;
    QTest::newRow("feedback, plain trigger") << "快速反馈" << false;
    QTest::newRow("feedback, checked passes through") << "快速反馈" << true;
}

void TestLoginMenu::rowsEmitTheirSignalWithChecked()
{
    QFETCH(QString, row);
    QFETCH(bool, checked);

    QWidget window;
    QPushButton button(&window);
    LoginMenu loginMenu(&window, &button);
    // Adds the feedback row, so that every text in the table can be found in one and the same
    // menu.
    loginMenu.qmbVisitorInsertActions();
    QSignalSpy server(&loginMenu, &LoginMenu::sigSetServerActionTriggered);
    QSignalSpy proxy(&loginMenu, &LoginMenu::sigSetProxyActionTriggered);
    QSignalSpy about(&loginMenu, &LoginMenu::sigAboutActionTriggered);
    QSignalSpy feedback(&loginMenu, &LoginMenu::sigFeedbackTriggered);

    QAction* action = rowNamed(loginMenu.getMenu(), row);
    QVERIFY(action);
    QVERIFY(!action->isCheckable());
    // trigger() on an action that is not checkable passes false. To see that true is handed on as
    // well, the action's signal is emitted directly with that value.
    if (checked)
        emit action->triggered(true);
    else
        action->trigger();

    // No line of the table names the proxy row, so its spy is never the expected one and has to
    // stay at zero throughout.
    QSignalSpy* expected = row == QStringLiteral("关于") ? &about
                           : row == QStringLiteral("设置服务器") ? &server
                                                                  : &feedback;
    // Besides ruling out a wrong signal, this makes sure that the expected spy holds an entry
    // before at(0) reads it.
    for (QSignalSpy* spy : {&server, &proxy, &about, &feedback})
        QCOMPARE(spy->count(), spy == expected ? 1 : 0);
    QCOMPARE(expected->at(0).at(0).toBool(), checked);
}

// Goes through real mouse events instead of trigger(), so it also covers that the label inside the
// row lets a click reach the menu's action.
void TestLoginMenu::clickOnARowEmitsItsSignalAndClosesTheMenu()
{
    AnchoredWindow host(QPoint(100, 100), QRect(10, 10, 24, 24));
    LoginMenu loginMenu(&host.window, host.button, false);
    QMenu* menu = loginMenu.getMenu();
    QSignalSpy server(&loginMenu, &LoginMenu::sigSetServerActionTriggered);
    menu->popup(QPoint(0, 0));
    QTRY_VERIFY(menu->isVisible());

    auto* row = qobject_cast<QWidgetAction*>(rowNamed(menu, QStringLiteral("设置服务器")));
    // The default widget is the label the menu shows for this row, so its own coordinates can be
    // used for the mouse events.
    QWidget* label = row->defaultWidget();
    QTest::mouseMove(label, label->rect().center());
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    // The signal and the closing are both waited for, since neither has to happen before
    // mouseClick() returns.
    QTRY_COMPARE(server.count(), 1);
    QCOMPARE(server.at(0).at(0).toBool(), false);
    QTRY_VERIFY(!menu->isVisible());
}

void TestLoginMenu::feedbackRowGoesAboveAboutAndOut()
{
    QWidget window;
    QPushButton button(&window);
    LoginMenu loginMenu(&window, &button);
    QMenu* menu = loginMenu.getMenu();
    const QStringList plain{QStringLiteral("关于"), QStringLiteral("设置服务器")};
    const QStringList visitor{QStringLiteral("快速反馈"), QStringLiteral("关于"), QStringLiteral("设置服务器")};

    // Removing with no feedback row present must leave the other rows alone; the second of the two
    // removals further down checks the same after a row has come and gone.
    loginMenu.qmbVisitorRemoveActions();
    QCOMPARE(rowTexts(menu), plain);

    loginMenu.qmbVisitorInsertActions();
    QCOMPARE(rowTexts(menu), visitor);
    loginMenu.qmbVisitorRemoveActions();
    QCOMPARE(rowTexts(menu), plain);
    loginMenu.qmbVisitorRemoveActions();
    QCOMPARE(rowTexts(menu), plain);

    // Each landing adds a row; only the newest one goes at logout.
    loginMenu.qmbVisitorInsertActions();
    loginMenu.qmbVisitorInsertActions();
    QCOMPARE(rowTexts(menu), QStringList{QStringLiteral("快速反馈")} + visitor);
    // One call takes out one row: of feedback, feedback, About, server the last three texts
    // remain. The leftover feedback row is then removed through the menu itself, to start the next
    // step from the plain list.
    loginMenu.qmbVisitorRemoveActions();
    QCOMPARE(rowTexts(menu), visitor);
    menu->removeAction(rowNamed(menu, QStringLiteral("快速反馈")));
    QCOMPARE(rowTexts(menu), plain);

    // A visitor who logs out and comes back gets the row, and its signal, again.
    loginMenu.qmbVisitorInsertActions();
    QCOMPARE(rowTexts(menu), visitor);
    QSignalSpy feedback(&loginMenu, &LoginMenu::sigFeedbackTriggered);
    rowNamed(menu, QStringLiteral("快速反馈"))->trigger();
    // A count of exactly one also shows that the earlier inserts and removals left no second
    // connection behind.
    QCOMPARE(feedback.count(), 1);
}

void TestLoginMenu::menuBelongsToTheParentWindow()
{
    auto* window = new QWidget;
    // Has no parent, so that deleting the window below does not touch this stack object.
    QPushButton button;
    auto* loginMenu = new LoginMenu(window, &button);
    // QPointer turns null when the menu is destroyed, which lets the checks below ask whether it
    // still exists without touching freed memory.
    QPointer<QMenu> menu = loginMenu->getMenu();
    QCOMPARE(menu->parentWidget(), window);

    // The window's owner replaces its menu object; the old menu stays with the window.
    delete loginMenu;
    QVERIFY(menu);
    delete window;
    QVERIFY(!menu);
}

// The menu's top edge lies 2 px above the anchor's bottom in both modes. With the 5 px margin the
// white part starts at -2 + 5 = 3, without it at -2.
void TestLoginMenu::placementUnderTheAnchor_data()
{
    QTest::addColumn<bool>("composited");
    QTest::addColumn<QPoint>("windowPos");
    QTest::addColumn<QRect>("buttonGeometry");
    // Where the white menu shows, relative to the anchor's bottom edge: with
    // compositing a 5 px transparent margin surrounds it.
    QTest::addColumn<int>("whiteTopBelowAnchor");

    QTest::newRow("no compositing: overlaps by 2") << false << QPoint(200, 150) << QRect(300, 10, 24, 24) << -2;
    QTest::newRow("compositing: 3 px below") << true << QPoint(200, 150) << QRect(300, 10, 24, 24) << 3;
    QTest::newRow("odd anchor width") << false << QPoint(101, 77) << QRect(50, 0, 25, 31) << -2;
    QTest::newRow("anchor near the left edge") << true << QPoint(0, 40) << QRect(0, 0, 21, 20) << 3;
}

void TestLoginMenu::placementUnderTheAnchor()
{
    QFETCH(bool, composited);
    QFETCH(QPoint, windowPos);
    QFETCH(QRect, buttonGeometry);
    QFETCH(int, whiteTopBelowAnchor);

    AnchoredWindow host(windowPos, buttonGeometry);
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    LoginMenu loginMenu(&host.window, host.button, composited);
    QMenu* menu = loginMenu.getMenu();

    // Wherever the menu is asked to pop up, it ends under its anchor.
    menu->popup(QPoint(5, 5));
    QTRY_VERIFY(menu->isVisible());

    const QPoint anchor = host.button->mapToGlobal(QPoint(0, 0));
    QCOMPARE(anchor, windowPos + buttonGeometry.topLeft());
    QVERIFY(menu->width() > buttonGeometry.width());
    // The cast drops the fraction. For the odd anchor the left edge is 101 + 50 = 151 and the
    // width 25; a menu 120 px wide would get 151 + 12.5 - 60 = 103.5, so 103.
    const int expectedX = static_cast<int>(anchor.x() + buttonGeometry.width() * 0.5 - menu->width() * 0.5);
    QCOMPARE(menu->pos(), QPoint(expectedX, anchor.y() + buttonGeometry.height() - 2));
    // Centred on the button: equal overhang on both sides, give or take the odd pixel.
    const int leftOverhang = anchor.x() - menu->x();
    // QRect::right() is left + width - 1, hence the -1 on the button's side too. In the 120 px
    // example the overhangs are 151 - 103 = 48 and 222 - 175 = 47, within the one pixel allowed.
    const int rightOverhang = menu->geometry().right() - (anchor.x() + buttonGeometry.width() - 1);
    QVERIFY2(qAbs(leftOverhang - rightOverhang) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(leftOverhang).arg(rightOverhang)));

    // Find the first white row of the menu's own picture in its middle column.
    const QImage picture = menu->grab().toImage();
    int whiteTop = -1;
    // The middle column keeps clear of the corners. The scan stops at the first pure white pixel,
    // and -1 stands for none found; the check after the loop keeps that value out of the sum.
    for (int y = 0; y < picture.height() && whiteTop < 0; ++y) {
        if (picture.pixelColor(picture.width() / 2, y) == QColor(Qt::white))
            whiteTop = y;
    }
    QVERIFY(whiteTop >= 0);
    const int anchorBottom = anchor.y() + buttonGeometry.height();
    QCOMPARE(menu->y() + whiteTop - anchorBottom, whiteTopBelowAnchor);
    menu->close();
}

void TestLoginMenu::shadowLookFollowsCompositing_data()
{
    QTest::addColumn<bool>("composited");
    QTest::newRow("compositing") << true;
    QTest::newRow("no compositing") << false;
}

void TestLoginMenu::shadowLookFollowsCompositing()
{
    QFETCH(bool, composited);
    QWidget window;
    QPushButton button(&window);
    LoginMenu loginMenu(&window, &button, composited);
    QMenu* menu = loginMenu.getMenu();

    // Both flags are expected in either mode: the system's frame and shadow stay off even when the
    // menu paints no shadow of its own.
    QVERIFY(menu->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(menu->windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QCOMPARE(menu->testAttribute(Qt::WA_TranslucentBackground), composited);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(menu->graphicsEffect());
    QCOMPARE(shadow != nullptr, composited);
    // Without compositing there is no effect to inspect, and the comparison above has already
    // confirmed that null is right. With it, the shadow is black at alpha 61 of 255, about 24 %,
    // and shifted 3 px down.
    if (shadow) {
        QCOMPARE(shadow->offset(), QPointF(0, 3));
        QCOMPARE(shadow->color(), QColor(0, 0, 0, 61));
        QCOMPARE(shadow->blurRadius(), 8.0);
    }
}

ZK_TEST_MAIN(TestLoginMenu)
#include "tst_loginmenu.moc"
