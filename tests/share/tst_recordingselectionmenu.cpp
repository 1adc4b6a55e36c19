/*
 * Checks the recording menu from outside: host code feeds it state flags, a user clicks its rows,
 * and the tests read back the combined flags, the row texts and the callback's arguments. The
 * flags form two kinds, cloud (1, 2, 4, 8) and local (16, 32), and feeding one kind replaces that
 * kind while the other stays. A click takes the same state further by itself: it flips the row's
 * kind, then reports through the callback. The last cases cover the menu's width and where its
 * arrow points.
 */
#include "share/RecordingSelectionMenu.h"
#include "share/RecordingSelectionMenuItem.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {
using Menu = RecordingSelectionMenu;

// Looks a row up by object name, at any depth below the menu. The result is null if no row has
// that name, and callers use it unchecked, so the names here must match those the menu sets.
RecordingSelectionMenuItem* row(Menu& menu, const char* name)
{
    return menu.findChild<RecordingSelectionMenuItem*>(QString::fromLatin1(name));
}

// The events go straight to the widget, so a row can be clicked even while its menu is hidden.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget, button, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(widget, button, Qt::NoModifier, QPoint(5, 5));
}
} // namespace

// The recording menu's flags, row looks, clicks and size.
class TestRecordingSelectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void newMenuIsIdle();
    void hostFlagsReplaceTheirKind_data();
    void hostFlagsReplaceTheirKind();
    void localClicksFlipAndReport();
    void cloudClicksIgnoredWhileOthersRecord();
    void pressInsideReleaseOutsideCounts();
    void neverNarrowerThanTheMinimum();
    void arrowPointsAtTheButtonsCentre();
};

void TestRecordingSelectionMenu::newMenuIsIdle()
{
    Menu menu(nullptr, Menu::ArrowDown, Menu::MeetingWindowHost);
    // 36 is 32 for local idle plus 4 for cloud idle.
    QCOMPARE(int(menu.currentRecordingStates()), 36);
    QCOMPARE(row(menu, "item_localRecord")->title(), QStringLiteral("本地录制"));
    QCOMPARE(row(menu, "item_cloudRecord")->title(), QStringLiteral("云端录制"));
    QVERIFY(!row(menu, "item_localRecord")->isIconVisible());
    QVERIFY(!row(menu, "item_cloudRecord")->isTitleGray());
}

void TestRecordingSelectionMenu::hostFlagsReplaceTheirKind_data()
{
    // Each number is a separate setup call, made in list order, so {1, 2} and {3} are different
    // cases.
    QTest::addColumn<QList<int>>("fed");
    QTest::addColumn<int>("states");
    QTest::addColumn<QString>("cloudTitle");
    QTest::addColumn<bool>("cloudGray");
    QTest::addColumn<QString>("localTitle");
    QTest::newRow("cloud on") << QList<int>{1} << 33 << QStringLiteral("停止云端录制") << false
                              << QStringLiteral("本地录制");
    // The 2 replaces the 1 instead of joining it: 2 plus the untouched local idle 32 gives 34.
    QTest::newRow("then by others") << QList<int>{1, 2} << 34 << QStringLiteral("远端云录制中") << true
                                    << QStringLiteral("本地录制");
    QTest::newRow("unavailable") << QList<int>{8} << 40 << QStringLiteral("云端录制") << true
                                 << QStringLiteral("本地录制");
    QTest::newRow("local on") << QList<int>{16} << 20 << QStringLiteral("云端录制") << false
                              << QStringLiteral("停止本地录制");
    QTest::newRow("local on then idle") << QList<int>{16, 32} << 36 << QStringLiteral("云端录制") << false
                                        << QStringLiteral("本地录制");
    // Flags of one kind passed in the same call are kept together: 1 + 2 + 32 = 35. The title then
    // follows the user's own recording and is not gray.
    QTest::newRow("two cloud flags at once") << QList<int>{3} << 35 << QStringLiteral("停止云端录制") << false
                                             << QStringLiteral("本地录制");
    // A call with no flag of a kind leaves that kind alone, so zero changes nothing.
    QTest::newRow("nothing") << QList<int>{0} << 36 << QStringLiteral("云端录制") << false
                             << QStringLiteral("本地录制");
}

void TestRecordingSelectionMenu::hostFlagsReplaceTheirKind()
{
    QFETCH(QList<int>, fed);
    QFETCH(int, states);
    QFETCH(QString, cloudTitle);
    QFETCH(bool, cloudGray);
    QFETCH(QString, localTitle);
    Menu menu(nullptr, Menu::ArrowUp, Menu::ShareToolbarHost);
    for (int flags : fed)
        menu.setupRecordingState(Menu::RecordingStates(flags));
    QCOMPARE(int(menu.currentRecordingStates()), states);
    QCOMPARE(row(menu, "item_cloudRecord")->title(), cloudTitle);
    QCOMPARE(row(menu, "item_cloudRecord")->isTitleGray(), cloudGray);
    QCOMPARE(row(menu, "item_localRecord")->title(), localTitle);
    QVERIFY(menu.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestRecordingSelectionMenu::localClicksFlipAndReport()
{
    QWidget host;
    // Declared after its parent, the menu is destroyed first and leaves the host's child list, so
    // the host does not delete it a second time.
    Menu menu(&host, Menu::ArrowDown, Menu::MeetingWindowHost);
    QList<QPair<int, bool>> calls;
    int statesSeen = 0;
    menu.selectionCallback = [&](Menu::RecordingType type, bool start) {
        calls.append({int(type), start});
        // Reading the state inside the callback shows that the flip has happened before the
        // report: 20 is 16 for local on plus 4 for cloud idle.
        statesSeen = int(menu.currentRecordingStates());
    };
    host.show();
    menu.show(QPoint(10, 10));
    click(row(menu, "item_localRecord"));
    QCOMPARE(calls, (QList<QPair<int, bool>>{{0, true}}));
    QCOMPARE(statesSeen, 20);
    QVERIFY(!menu.isVisible());
    QCOMPARE(row(menu, "item_localRecord")->title(), QStringLiteral("停止本地录制"));
    QVERIFY(row(menu, "item_localRecord")->isIconVisible());
    // The first click hid the menu, and this one reaches the row all the same. It reports false
    // and brings the flags back to 36.
    click(row(menu, "item_localRecord"));
    QCOMPARE(calls.last(), qMakePair(0, false));
    QCOMPARE(int(menu.currentRecordingStates()), 36);

    // Without a callback the state still flips.
    menu.selectionCallback = nullptr;
    click(row(menu, "item_cloudRecord"));
    // The cloud kind goes from 4 to 1 while local idle stays: 1 + 32 = 33.
    QCOMPARE(int(menu.currentRecordingStates()), 33);
}

void TestRecordingSelectionMenu::cloudClicksIgnoredWhileOthersRecord()
{
    QWidget host;
    Menu menu(&host, Menu::ArrowDown, Menu::MeetingWindowHost);
    int calls = 0;
    menu.selectionCallback = [&calls](Menu::RecordingType, bool) { ++calls; };
    host.show();
    menu.show(QPoint());
    menu.setupRecordingState(Menu::RecordingStates(Menu::CloudRecordingOn | Menu::CloudRecordingByOthers));
    QCOMPARE(row(menu, "item_cloudRecord")->title(), QStringLiteral("停止云端录制"));
    // The title offers to stop, but the flag for others' recording blocks the click: no callback,
    // and the menu stays open.
    click(row(menu, "item_cloudRecord"));
    QCOMPARE(calls, 0);
    QVERIFY(menu.isVisible());
    // A right click is no click.
    click(row(menu, "item_localRecord"), Qt::RightButton);
    QCOMPARE(calls, 0);
}

void TestRecordingSelectionMenu::pressInsideReleaseOutsideCounts()
{
    Menu menu(nullptr, Menu::ArrowUp, Menu::ShareToolbarHost);
    int calls = 0;
    menu.selectionCallback = [&calls](Menu::RecordingType, bool) { ++calls; };
    RecordingSelectionMenuItem* local = row(menu, "item_localRecord");
    QTest::mousePress(local, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The row does not check where the button is released; a press inside is enough. The count of
    // 1 also shows that press and release are not reported separately.
    QTest::mouseRelease(local, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
    QCOMPARE(calls, 1);
}

void TestRecordingSelectionMenu::neverNarrowerThanTheMinimum()
{
    Menu menu(nullptr, Menu::ArrowUp, Menu::ShareToolbarHost);
    QVERIFY(menu.width() >= 108);
    const int widest = qMax(row(menu, "item_localRecord")->getMenuItemSizeHint().width(),
                            row(menu, "item_cloudRecord")->getMenuItemSizeHint().width());
    // The wider row decides, with 10 added around it: a hint of 90 gives 100 and is raised to 108,
    // while 120 gives 130.
    QCOMPARE(menu.width(), qMax(108, widest + 10));
}

void TestRecordingSelectionMenu::arrowPointsAtTheButtonsCentre()
{
    QWidget button;
    button.setGeometry(300, 200, 40, 40);
    button.show();
    // The button's global position is read below, so its window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    Menu menu(nullptr, Menu::ArrowUp, Menu::ShareToolbarHost);
    menu.show(QPoint());
    const float x = menu.getXDependingOnArrow(&button);
    // The arrow's tip lies 21 plus getTrueWidgetX() to the right of the returned x, and 20 is half
    // the button's width. With the button's left edge at 300 the centre is 320, so x must be 299
    // less getTrueWidgetX().
    QCOMPARE(x + 21 + menu.getTrueWidgetX(), float(button.mapToGlobal(QPoint(0, 0)).x() + 20));
}

ZK_TEST_MAIN(TestRecordingSelectionMenu)

#include "tst_recordingselectionmenu.moc"
