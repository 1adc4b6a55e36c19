/*
 * Exercises three widgets of content sharing: the page with the share button, the sectioned tool
 * menu and the caption tag naming who shares. The menu gets its rows by asking a delegate when
 * setDelegate is called and reports clicks back to it; Tools plays that delegate with fixed
 * sections and records the clicks, and rowsText turns the menu's rows and marks into one string to
 * compare. Widgets and delegates are locals, so no test depends on another. The tag's expected
 * widths are worked out from font metrics at run time.
 */
#include "app/ZkApplicationObserver.h"
#include "app/ZkTools.h"
#include "share/ContentShareWidget.h"
#include "share/ContentToolMenu.h"
#include "share/ContentToolMenuDelegate.h"
#include "share/ContentToolMenuItem.h"
#include "share/ContentToolWidget.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

class Tools : public ContentToolMenuDelegate
{
public:
    int numberOfSections() override { return 2; }
    QString titleForSection(int section) override { return QStringLiteral("S%1").arg(section); }
    int numberOfItemsInSection(int section) override { return section == 0 ? 3 : 2; }
    QString titleForItem(int section, int index) override
    {
        // Markup in a title must come back from the menu unchanged, which is why the expected row
        // strings carry the tags.
        return section == 1 && index == 0 ? QStringLiteral("<b>bold</b>") : QStringLiteral("I%1.%2").arg(section).arg(index);
    }
    // Section 0's separator turns up after its last item, just before S1, although the index given
    // is 0; with -1 section 1 gets none.
    int separatorIndexForSection(int section) override { return section == 0 ? 0 : -1; }
    void didSelectItem(int section, int index) override
    {
        selected << QStringLiteral("%1.%2").arg(section).arg(index);
        // Runs inside the menu's click handling, so a test can change the menu from there.
        if (onSelect)
            onSelect();
    }
    bool dimsFirstSectionTitle() override { return true; }

    QStringList selected;
    std::function<void()> onSelect;
};

// The rows as text: titles plainly, items with "*" when checked, separators as "-".
QString rowsText(const ContentToolMenu& menu)
{
    QStringList rows;
    for (QWidget* row : menu.rows()) {
        // Section titles are of the same class as items, so they are listed too and would show a
        // star if checked; a row of another class counts as a separator.
        if (auto* item = qobject_cast<ContentToolMenuItem*>(row))
            rows << item->titleText() + (item->isChecked() ? QStringLiteral("*") : QString());
        else
            rows << QStringLiteral("-");
    }
    return rows.join(QLatin1Char(' '));
}

int captionAdvance(const QString& caption)
{
    // Must match the font the tag measures with, as the expected widths are compared exactly.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    return ZkTools::horizontalAdvance(QFontMetrics(font), caption);
}

} // namespace

class TestContentTools : public QObject
{
    Q_OBJECT

private slots:
    void shareStatusFlips();
    void lockedPageKeepsItsState();
    void menuBuildsSections();
    void itemClickMovesTheMark();
    void titleClickReportsAndMarksNothing();
    void secondDelegateAddsRows();
    void rebuildFromAClickIsSafe();
    void clickOnTheFirstSetMarksThatRow();
    void tagWidth_data();
    void tagWidth();
    void tagNameIsPlainText();
};

void TestContentTools::shareStatusFlips()
{
    int clicks = 0;
    ContentShareWidget page([&clicks] { ++clicks; }, nullptr);
    page.setShareStatus(true);
    // No show() was called: setting the status is what makes the page visible.
    QVERIFY(page.isVisible());
    QCOMPARE(page.shareButton()->text(), QStringLiteral("结束共享"));
    QVERIFY(page.shareButton()->styleSheet().contains(QLatin1String("#FF6666")));
    QVERIFY(page.statusLabel()->isHidden());
    page.setShareStatus(false);
    QCOMPARE(page.shareButton()->text(), QStringLiteral("开始共享"));
    QVERIFY(page.shareButton()->styleSheet().contains(QLatin1String("#44B5FF")));
    QVERIFY(!page.statusLabel()->isHidden());
    QCOMPARE(page.statusLabel()->text(), QStringLiteral("已连接成功"));
    QTest::mouseClick(page.shareButton(), Qt::LeftButton);
    QTest::mouseClick(page.shareButton(), Qt::LeftButton);
    QCOMPARE(clicks, 2);
}

void TestContentTools::lockedPageKeepsItsState()
{
    ContentShareWidget page(nullptr, nullptr);
    page.setShareStatus(true);
    page.setLocked(true);
    // Ignored while locked, so the button keeps its sharing text; the status is set once more
    // after unlocking.
    page.setShareStatus(false);
    QCOMPARE(page.shareButton()->text(), QStringLiteral("结束共享"));
    page.setLocked(false);
    page.setShareStatus(false);
    QCOMPARE(page.shareButton()->text(), QStringLiteral("开始共享"));
}

void TestContentTools::menuBuildsSections()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    QCOMPARE(menu.size(), QSize(140, 220));
    menu.setDelegate(&tools);
    QCOMPARE(rowsText(menu), QStringLiteral("S0 I0.0 I0.1 I0.2 - S1 <b>bold</b> I1.1"));
    // The first section's title is dimmed when the delegate asks.
    auto* first = qobject_cast<ContentToolMenuItem*>(menu.rows().at(0));
    // Row 5 is S1: title S0, three items and the separator take rows 0 to 4.
    auto* second = qobject_cast<ContentToolMenuItem*>(menu.rows().at(5));
    QVERIFY(first->findChild<QLabel*>()->styleSheet().contains(QLatin1String("0.4")));
    QVERIFY(second->findChild<QLabel*>()->styleSheet().contains(QLatin1String("0.8")));
    QCOMPARE(menu.itemsOfSection(0).size(), 3);
}

void TestContentTools::itemClickMovesTheMark()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    menu.setDelegate(&tools);
    menu.setChecked(0, 0);
    menu.setChecked(1, 1);
    // The right button selects too; the mark in section 0 moves from I0.0 to I0.2 while section 1
    // keeps its own.
    QTest::mouseClick(menu.itemsOfSection(0).at(2), Qt::RightButton);
    QCOMPARE(tools.selected, QStringList{QStringLiteral("0.2")});
    QCOMPARE(rowsText(menu), QStringLiteral("S0 I0.0 I0.1 I0.2* - S1 <b>bold</b> I1.1*"));
}

void TestContentTools::titleClickReportsAndMarksNothing()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    menu.setDelegate(&tools);
    menu.setChecked(1, 0);
    // A title is reported with index 0, here 1.0, the same as that section's first item, so a
    // delegate cannot tell the two apart; the mark set above stays.
    QTest::mouseClick(menu.rows().at(5), Qt::LeftButton);
    QCOMPARE(tools.selected, QStringList{QStringLiteral("1.0")});
    QCOMPARE(rowsText(menu), QStringLiteral("S0 I0.0 I0.1 I0.2 - S1 <b>bold</b>* I1.1"));
}

void TestContentTools::secondDelegateAddsRows()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    menu.setDelegate(&tools);
    menu.setDelegate(&tools);
    const QString once = QStringLiteral("S0 I0.0 I0.1 I0.2 - S1 <b>bold</b> I1.1");
    QCOMPARE(rowsText(menu), once + QLatin1Char(' ') + once);
    // Two sets of two titles and five items; separators are not menu items, so they do not count.
    QCOMPARE(menu.findChildren<ContentToolMenuItem*>().size(), 14);
    // A null delegate builds nothing and leaves the rows as they are.
    menu.setDelegate(nullptr);
    QCOMPARE(menu.findChildren<ContentToolMenuItem*>().size(), 14);
}

void TestContentTools::rebuildFromAClickIsSafe()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    menu.setDelegate(&tools);
    tools.onSelect = [&menu, &tools] { menu.setDelegate(&tools); };
    // Turns null if the rebuild destroys the row while its click is still being handled.
    QPointer<ContentToolMenuItem> clicked = menu.itemsOfSection(0).at(1);
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(tools.selected, QStringList{QStringLiteral("0.1")});
    // The rebuild adds a second set of rows; the clicked row takes the mark.
    QVERIFY(!clicked.isNull());
    QCOMPARE(rowsText(menu), QStringLiteral("S0 I0.0 I0.1* I0.2 - S1 <b>bold</b> I1.1 "
                                            "S0 I0.0 I0.1 I0.2 - S1 <b>bold</b> I1.1"));
}

void TestContentTools::clickOnTheFirstSetMarksThatRow()
{
    Tools tools;
    ContentToolMenu menu(nullptr);
    menu.setDelegate(&tools);
    // Fetched before the second setDelegate, so it belongs to the first set of rows.
    QPointer<ContentToolMenuItem> first = menu.itemsOfSection(0).at(2);
    menu.setDelegate(&tools);
    menu.setChecked(0, 0);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(tools.selected, QStringList{QStringLiteral("0.2")});
    // One mark remains in section 0 across both sets, whichever of them setChecked had marked.
    QCOMPARE(rowsText(menu), QStringLiteral("S0 I0.0 I0.1 I0.2* - S1 <b>bold</b> I1.1 "
                                            "S0 I0.0 I0.1 I0.2 - S1 <b>bold</b> I1.1"));
}

void TestContentTools::tagWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short name") << QStringLiteral("苏棠");
    QTest::newRow("middle name") << QStringLiteral("苏棠苏棠苏棠苏棠苏棠苏棠");
    QTest::newRow("long name") << QString(60, QChar(0x82cf));
    QTest::newRow("empty name") << QString();
    // U+202E turns the following text right to left; the isolate marks around the name keep that
    // from reaching the rest of the caption.
    QTest::newRow("name with a direction mark") << QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gnp");
}

void TestContentTools::tagWidth()
{
    QFETCH(QString, name);
    ContentToolWidget tag(nullptr);
    QSignalSpy clicked(&tag, &ContentToolWidget::sigtoolButtonClicked);
    tag.setContentOwerName(name);
    const bool english = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US");
    // U+2068 and U+2069 open and close a direction isolate; an empty name gets neither.
    const QString isolated = name.isEmpty() ? name : QChar(0x2068) + name + QChar(0x2069);
    const QString full = (english ? QString() : QStringLiteral("您正在观看")) + isolated + QStringLiteral("的共享");
    // 92 pixels go to everything but the caption. A caption up to 163 wide gives the minimum of
    // 256, one from 164 to 264 widens the tag to 356 at most, and a longer one is cut.
    const int fullWidth = captionAdvance(full) + 92;
    if (fullWidth <= 255) {
        QCOMPARE(tag.width(), 256);
        QCOMPARE(tag.caption(), full);
    } else if (fullWidth <= 356) {
        QCOMPARE(tag.width(), fullWidth);
        QCOMPARE(tag.caption(), full);
    } else {
        // Cut from the end of the name until the caption fits.
        QVERIFY(tag.width() <= 356);
        QVERIFY(tag.caption().size() < full.size());
        QVERIFY(tag.caption().endsWith(QStringLiteral("的共享")));
        QCOMPARE(tag.width(), captionAdvance(tag.caption()) + 92);
    }
    QCOMPARE(tag.findChild<QLabel*>(QStringLiteral("title_label"))->width(), tag.width() - 44);
    QTest::mouseClick(tag.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestContentTools::tagNameIsPlainText()
{
    ContentToolWidget tag(nullptr);
    tag.setContentOwerName(QStringLiteral("<i>x</i>"));
    // Plain text makes the label show tags in a name as characters instead of formatting them.
    QCOMPARE(tag.findChild<QLabel*>(QStringLiteral("title_label"))->textFormat(), Qt::PlainText);
    QVERIFY(tag.caption().contains(QLatin1String("<i>x</i>")));
}

ZK_TEST_MAIN(TestContentTools)

#include "tst_contenttools.moc"
