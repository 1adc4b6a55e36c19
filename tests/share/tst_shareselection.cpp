/*
 * Drives the share chooser and its single item cell, and checks paging, selection, the option
 * mask, captions and hover colours. The chooser tests fill a Sources object, build a
 * ZkShareSelectionWidget on it, then click or change the lists. The cell tests hand a ShareSource
 * straight to a ZkShareSelectionCell. After changing the lists a test calls updateDataSource(),
 * and also reloadItems() where it goes on to read the cells. Windows are built from an index, so
 * an expected value is written by calling window() again with that index.
 */
#include "share/ZkShareSelectionCell.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/TestEnvironment.h"
#include "ui_ZkShareSelectionCell.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Handle and value come from the index alone, so two calls with the same index describe the same
// window even when the titles differ: window(12) has value 1012. An empty title is replaced by
// "Window 12 - Editor".
ShareSource window(int index, const QString& title = QString())
{
    ShareSource source;
    source.type = ShareSource::AppWindow;
    source.name = title.isEmpty() ? QStringLiteral("Window %1 - Editor").arg(index) : title;
    source.handle = quint64(1000 + index);
    source.value = quint64(1000 + index);
    return source;
}

// Answers from public lists that a test can change while the chooser is alive. The chooser is
// given a pointer to this object, so each test declares it first and it is destroyed after the
// chooser.
class Sources : public ZkShareSelectionWidgetDataSource
{
public:
    QVector<ShareSource> shareItemsMonitorDataSource() override { return monitors; }
    QVector<ShareSource> shareItemsMediaDataSource() override { return media; }
    QVector<ShareSource> shareItemsAppDataSource() override { return apps; }
    int shareItemsDefaultOptions() override { return options; }

    // Rebuilds the list from index 0, so a smaller count drops windows from the end: going from 14
    // to 13 removes window(13) and keeps the values 1000 to 1012.
    void setWindows(int count)
    {
        apps.clear();
        for (int i = 0; i < count; ++i)
            apps.append(window(i));
    }

    QVector<ShareSource> monitors;
    QVector<ShareSource> media;
    QVector<ShareSource> apps;
    int options = 0;
};

// Looks the label up by object name, so that name is part of what the tests rely on.
QLabel* captionOf(ZkShareSelectionCell* cell)
{
    return cell->findChild<QLabel*>(QStringLiteral("label"));
}

// Returns the QWidget base so that one helper serves buttons, check boxes and containers; callers
// cast down where they need more.
QWidget* childOf(QWidget* widget, const char* name)
{
    return widget->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

// The share chooser's pages, selection and options, and its items' captions and looks.
class TestShareSelection : public QObject
{
    Q_OBJECT

private slots:
    void noSourcesHidesTheChooser();
    void pagesOfTwelve();
    void firstItemBecomesTheSelection();
    void reloadKeepsAVanishedSelection();
    void doubleClickStartsOnceWithThatSource();
    void optionBoxesReportTheWholeMask();
    void optionBoxSpacing();
    void windowCaptions_data();
    void windowCaptions();
    void sameWindowKeepsItsRecord();
    void fixedItemsTranslateTheirCaption();
    void hoverLeavesTheSelectedLook();
};

// The chooser is shown with two windows first, so being hidden at the end comes from the update
// that finds the lists empty, not from never having been shown.
void TestShareSelection::noSourcesHidesTheChooser()
{
    Sources sources;
    sources.setWindows(2);
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), false);
    chooser.show();
    QVERIFY(chooser.isVisible());
    sources.apps.clear();
    chooser.updateDataSource();
    QVERIFY(!chooser.isVisible());
}

// A page is a grid of 3 rows by 4 columns. With 13 windows the second page holds only index 12, so
// after one click item(0, 0) carries value 1012 and item(0, 1) is hidden.
void TestShareSelection::pagesOfTwelve()
{
    Sources sources;
    sources.setWindows(13);
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), false);
    chooser.show();
    QWidget* previous = childOf(&chooser, "previousBtn");
    QWidget* next = childOf(&chooser, "nextBtn");
    QVERIFY(!previous->isVisible());
    QVERIFY(next->isVisible());
    // The last cell of the grid, 2 * 4 + 3 = 11; if it is visible, the first page is full.
    QVERIFY(chooser.item(2, 3)->isVisible());
    QTest::mouseClick(static_cast<QAbstractButton*>(next), Qt::LeftButton);
    QCOMPARE(chooser.pageIndex(), 1);
    QVERIFY(previous->isVisible());
    QVERIFY(!next->isVisible());
    QVERIFY(chooser.item(0, 0)->isVisible());
    QCOMPARE(chooser.item(0, 0)->source().value, window(12).value);
    QVERIFY(!chooser.item(0, 1)->isVisible());

    // A reload that shortens the list below the page keeps the page: nothing
    // shown but the way back.
    sources.setWindows(12);
    chooser.updateDataSource();
    chooser.reloadItems();
    QCOMPARE(chooser.pageIndex(), 1);
    QVERIFY(previous->isVisible());
    QVERIFY(!next->isVisible());
    // Page 1 would start at index 12, one past the last window's index 11, so no cell has anything
    // to show.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            QVERIFY(!chooser.item(row, column)->isVisible());
}

// No item is clicked: the chooser holds the first source as its selection by itself, and the share
// button reports it. first().first() is the first argument of the first emission.
void TestShareSelection::firstItemBecomesTheSelection()
{
    Sources sources;
    sources.setWindows(3);
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), false);
    QSignalSpy share(&chooser, &ZkShareSelectionWidget::onShareClick);
    chooser.show();
    QCOMPARE(chooser.selection().value, window(0).value);
    QCOMPARE(chooser.item(0, 0)->selectionState(), 1);
    QCOMPARE(chooser.item(0, 1)->selectionState(), 0);
    static_cast<QToolButton*>(childOf(&chooser, "shareButton"))->click();
    QCOMPARE(share.count(), 1);
    QCOMPARE(share.first().first().value<ShareSource>().value, window(0).value);
}

void TestShareSelection::reloadKeepsAVanishedSelection()
{
    Sources sources;
    sources.setWindows(14);
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), false);
    QSignalSpy share(&chooser, &ZkShareSelectionWidget::onShareClick);
    chooser.show();
    // The selection is made on the second page because item(0, 1) is window(13) only there: 12 + 1
    // = 13.
    QTest::mouseClick(static_cast<QAbstractButton*>(childOf(&chooser, "nextBtn")), Qt::LeftButton);
    QTest::mouseDClick(chooser.item(0, 1), Qt::LeftButton);
    QCOMPARE(chooser.selection().value, window(13).value);

    // The selected window closed: no item is drawn selected, start still reports it.
    sources.setWindows(13);
    chooser.updateDataSource();
    chooser.reloadItems();
    QCOMPARE(chooser.pageIndex(), 1);
    QCOMPARE(chooser.selection().value, window(13).value);
    // This cell now holds window(12), value 1012, while the kept selection is 1013, so the reload
    // must not fall back to the first item of the page.
    QCOMPARE(chooser.item(0, 0)->selectionState(), 0);
    static_cast<QToolButton*>(childOf(&chooser, "shareButton"))->click();
    // A count of 1 also shows that the earlier double click did not emit onShareClick.
    QCOMPARE(share.count(), 1);
    QCOMPARE(share.first().first().value<ShareSource>().value, window(13).value);
}

// The click leaves a single click waiting, and the double click has to replace it. So
// selectedSource comes once, with true as its second argument, and onStartCapture comes once with
// value 1002.
void TestShareSelection::doubleClickStartsOnceWithThatSource()
{
    Sources sources;
    sources.setWindows(4);
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), false);
    QSignalSpy start(&chooser, &ZkShareSelectionWidget::onStartCapture);
    chooser.show();
    ZkShareSelectionCell* third = chooser.item(0, 2);
    QSignalSpy selected(third, &ZkShareSelectionCell::selectedSource);
    QTest::mouseClick(third, Qt::LeftButton);
    QTest::mouseDClick(third, Qt::LeftButton);
    QCOMPARE(start.count(), 1);
    QCOMPARE(start.first().first().value<ShareSource>().value, window(2).value);
    // The press's delayed single click never follows.
    QTest::qWait(400);
    // Counted after the wait, so that a late single click would show up as a second emission.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(1).toBool(), true);
    QCOMPARE(third->selectionState(), 1);
    QCOMPARE(chooser.item(0, 0)->selectionState(), 0);
}

// The signal carries the full mask, not just the bit that changed. Ticking the sound box gives 1 |
// 2 | 8 = 11, and unticking it gives 2 | 8 = 10.
void TestShareSelection::optionBoxesReportTheWholeMask()
{
    Sources sources;
    sources.setWindows(1);
    sources.options = ShareOption::NoFloatingWindow | ShareOption::Smoothness;
    ZkShareSelectionWidget chooser(nullptr, &sources, QPoint(), true);
    QSignalSpy options(&chooser, &ZkShareSelectionWidget::onShareOptionChanged);
    chooser.show();
    auto* sound = chooser.findChild<QCheckBox*>(QStringLiteral("checkBox_audio"));
    QVERIFY(sound->isVisible());
    for (const char* hidden : {"checkBox_fluent", "checkBox_forbid", "checkBox_hideWin"})
        QVERIFY2(!childOf(&chooser, hidden)->isVisible(), hidden);
    // A box that is not shown still takes its state from the source's options, so its flag is not
    // lost from the mask.
    QVERIFY(chooser.findChild<QCheckBox*>(QStringLiteral("checkBox_hideWin"))->isChecked());
    // Drops what was emitted during setup, so the count covers the click alone.
    options.clear();
    sound->click();
    QCOMPARE(options.count(), 1);
    QCOMPARE(options.first().first().toInt(), 1 | 2 | 8);
    sound->click();
    QCOMPARE(options.last().first().toInt(), 2 | 8);
}

// Read without show(), so the spacing must be in place when the constructor returns.
void TestShareSelection::optionBoxSpacing()
{
    Sources sources;
    sources.setWindows(1);
    ZkShareSelectionWidget chinese(nullptr, &sources, QPoint(), false);
    QCOMPARE(childOf(&chinese, "optionWidget_2")->layout()->spacing(), 24);
}

// The caption is the part before the first " - "; a title without that separator is kept whole.
void TestShareSelection::windowCaptions_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("two parts") << QStringLiteral("notes.txt - Editor") << QStringLiteral("notes.txt");
    QTest::newRow("three parts") << QStringLiteral("a - b - c") << QStringLiteral("a");
    QTest::newRow("no separator") << QStringLiteral("Terminal") << QStringLiteral("Terminal");
    // This title is not empty, so window() passes it on instead of its default, and the part
    // before the separator is empty.
    QTest::newRow("leading separator") << QStringLiteral(" - Editor") << QString();
    QTest::newRow("markup stays text") << QStringLiteral("<b>bold</b> - x") << QStringLiteral("<b>bold</b>");
}

// Both text and format are compared, because text() returns the same string even when QLabel
// renders it as rich text.
void TestShareSelection::windowCaptions()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    ZkShareSelectionCell cell;
    cell.setSource(window(1, title));
    QCOMPARE(captionOf(&cell)->text(), caption);
    QCOMPARE(captionOf(&cell)->textFormat(), Qt::PlainText);
}

// Both sources have index 1 and so value 1001. The cell takes the second as the window it already
// holds and keeps the old name and caption.
void TestShareSelection::sameWindowKeepsItsRecord()
{
    ZkShareSelectionCell cell;
    cell.setSource(window(1, QStringLiteral("Old - Editor")));
    cell.setSource(window(1, QStringLiteral("New - Editor")));
    QCOMPARE(captionOf(&cell)->text(), QStringLiteral("Old"));
    QCOMPARE(cell.source().name, QStringLiteral("Old - Editor"));

    // A long first part is cut at the right.
    cell.setSource(window(2, QString(200, QLatin1Char('w'))));
    // Index 2 makes it a different window, so the cell accepts it. 0x2026 is the ellipsis.
    QVERIFY(captionOf(&cell)->text().endsWith(QChar(0x2026)));

    // The default record after a real one: blank caption, no image.
    cell.setSource(ShareSource());
    // Blank means three spaces here, not an empty string.
    QCOMPARE(captionOf(&cell)->text(), QStringLiteral("   "));
}

void TestShareSelection::fixedItemsTranslateTheirCaption()
{
    ZkShareSelectionCell cell;
    ShareSource whiteboard;
    whiteboard.type = ShareSource::Whiteboard;
    whiteboard.name = QStringLiteral("白板");
    whiteboard.icon = QStringLiteral(":/res/whiteboard/white_icon.png");
    cell.setSource(whiteboard);
    QCOMPARE(captionOf(&cell)->text(), QStringLiteral("白板"));
    const QLabel* image = cell.findChild<QLabel*>(QStringLiteral("imageLabel"));
    // A pixmap that is not null shows that the icon path was found in the resources.
    QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
}

// The style sheet's colour tells the state: #b3e2ff hovered, #ffffff idle, #3cb4ff selected.
// compare() does more than answer: a match selects the cell and a mismatch deselects it, so
// hovering after a match must keep the selected colour.
void TestShareSelection::hoverLeavesTheSelectedLook()
{
    ZkShareSelectionCell cell;
    cell.setSource(window(1));
    QWidget* look = cell.findChild<QWidget*>(QStringLiteral("itemWidget"));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once and does not depend on the real pointer, so the style can be
    // read on the next line.
    QCoreApplication::sendEvent(&cell, &enter);
    QVERIFY(look->styleSheet().contains(QStringLiteral("#b3e2ff")));
    QCoreApplication::sendEvent(&cell, &leave);
    QVERIFY(look->styleSheet().contains(QStringLiteral("#ffffff")));
    QVERIFY(cell.compare(window(1)));
    QCoreApplication::sendEvent(&cell, &enter);
    QVERIFY(look->styleSheet().contains(QStringLiteral("#3cb4ff")));
    QVERIFY(!cell.compare(window(2)));
    QCOMPARE(cell.selectionState(), 0);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
ZK_TEST_MAIN(TestShareSelection)

#include "tst_shareselection.moc"
