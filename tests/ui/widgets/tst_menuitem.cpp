/*
 * Exercises a menu row that takes its look from a list of records: index 0 at rest, 1 under the
 * pointer, 2 when selected. Enter and Leave events drive the hover look, a press or setSelected
 * the selected one, and selection outranks hover. A press also emits a signal with the first
 * record's payload, whichever look is showing.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkMenuItem.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QtTest>
#include <QLayout>

namespace {

const QString kIcon = QStringLiteral(":/res/meeting/diableFunction.png");

// The payloads differ so that a test can tell which record was reported. The second text is empty
// to cover the fallback to the title already shown.
QVector<ZkMenuItemContent> threeLooks()
{
    return {
        {QVariant(7), QStringLiteral("顺序播放"), QStringLiteral("#333333"), kIcon},
        {QVariant(8), QString(), QStringLiteral("#3876FF"), kIcon},
        {QVariant(9), QStringLiteral("顺序播放 ✓"), QStringLiteral("#FF0000"), kIcon},
    };
}

// Sent straight to the widget, so the result does not depend on where the real pointer is.
void enter(QWidget* w)
{
    QEvent event(QEvent::Enter);
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestMenuItem : public QObject
{
    Q_OBJECT

private slots:
    void looksFollowHoverAndSelection();
    void pressSelectsAndReportsFirstPayload();
    void singleRecordRowStillReportsPresses();
    void emptyIconHidesIconAndClosesGap();
    void titlePressReportsOnceAfterTheEvent();
    void marginsSpaceAndIconSize();
};

void TestMenuItem::looksFollowHoverAndSelection()
{
    ZkMenuItem item(threeLooks());
    QCOMPARE(item.currentState(), 0);
    QCOMPARE(item.titleButton()->text(), QStringLiteral("顺序播放"));
    QVERIFY(item.titleButton()->styleSheet().contains(QLatin1String("#333333")));
    enter(&item);
    QCOMPARE(item.currentState(), 1);
    // An empty text keeps the title.
    QCOMPARE(item.titleButton()->text(), QStringLiteral("顺序播放"));
    QVERIFY(item.titleButton()->styleSheet().contains(QLatin1String("#3876FF")));
    leave(&item);
    QCOMPARE(item.currentState(), 0);

    item.setSelected(true);
    QCOMPARE(item.currentState(), 2);
    // A full hover pass over a selected row must leave it in the selected look.
    enter(&item);
    leave(&item);
    QCOMPARE(item.currentState(), 2);
    QCOMPARE(item.titleButton()->text(), QStringLiteral("顺序播放 ✓"));
    item.setSelected(false);
    QCOMPARE(item.currentState(), 0);
}

void TestMenuItem::pressSelectsAndReportsFirstPayload()
{
    ZkMenuItem item(threeLooks());
    QSignalSpy pressed(&item, &ZkMenuItem::pressed);
    QTest::mousePress(&item, Qt::LeftButton);
    QCOMPARE(item.currentState(), 2);
    QCOMPARE(pressed.count(), 1);
    // The row now shows the third record, yet 7, the payload of the first, is what gets reported.
    QCOMPARE(pressed.at(0).at(0).value<QVariant>().toInt(), 7);
}

// With one record there is no hover or selected look to move to, so the state stays 0, but the
// press is still reported.
void TestMenuItem::singleRecordRowStillReportsPresses()
{
    ZkMenuItem item({{QVariant(QStringLiteral("loop")), QStringLiteral("循环"), QStringLiteral("#333"), kIcon}});
    QSignalSpy pressed(&item, &ZkMenuItem::pressed);
    enter(&item);
    QCOMPARE(item.currentState(), 0);
    QTest::mousePress(&item, Qt::LeftButton);
    QCOMPARE(item.currentState(), 0);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<QVariant>().toString(), QStringLiteral("loop"));
}

void TestMenuItem::emptyIconHidesIconAndClosesGap()
{
    // Without an icon the spacer shrinks to 0, so the title does not stay indented; with an icon
    // the gap is 12.
    ZkMenuItem item({{QVariant(1), QStringLiteral("静音"), QStringLiteral("#333"), QString()}});
    QVERIFY(!item.iconLabel()->isVisibleTo(&item));
    QCOMPARE(item.middleSpacer()->sizeHint().width(), 0);

    ZkMenuItem withIcon(threeLooks());
    QVERIFY(withIcon.iconLabel()->isVisibleTo(&withIcon));
    QVERIFY(!withIcon.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(withIcon.middleSpacer()->sizeHint().width(), 12);
}

void TestMenuItem::titlePressReportsOnceAfterTheEvent()
{
    ZkMenuItem item(threeLooks());
    QSignalSpy pressed(&item, &ZkMenuItem::pressed);
    QTest::mousePress(item.titleButton(), Qt::LeftButton);
    // A press on the title is not reported while the button is still handling it. The signal comes
    // later from the event loop, so a count of 0 here is part of the contract, unlike a press on
    // the row itself, which reports at once.
    QCOMPARE(pressed.count(), 0);
    QVERIFY(pressed.wait(1000));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(item.currentState(), 2);
    QTest::mouseRelease(item.titleButton(), Qt::LeftButton);
    // Waits for a signal that must not come: the release may not report the same press twice.
    QVERIFY(!pressed.wait(100));
}

void TestMenuItem::marginsSpaceAndIconSize()
{
    ZkMenuItem item(threeLooks());
    item.setMargin(9, 20, 9, 20);
    item.setSpace(12);
    item.setIconSize(12, 12);
    QCOMPARE(item.iconLabel()->size(), QSize(12, 12));
    QCOMPARE(item.middleSpacer()->sizeHint().width(), 12);
    // QMargins takes left, top, right, bottom, so both nines end up as top and bottom while the
    // twenties do not appear in the layout's margins.
    QCOMPARE(item.layout()->contentsMargins(), QMargins(0, 9, 0, 9));
}

ZK_TEST_MAIN(TestMenuItem)
#include "tst_menuitem.moc"
