#include "support/TestEnvironment.h"
#include "ui/framework/ZkDeferredPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

// Pages of a stacked widget kept out of their window until one of them is
// asked for, however long the window shows: indices, the current page, signals and focus as if
// they had never left, and none of them styled before the window's sheet.
class TestDeferredPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesWaitOutsideTheWindowWithTheirIndices();
    void askingForAPageBringsThemAllBack();
    void paintingLeavesThemOut();
    void theWindowKeepsItsFocusWidget();
    void pagesStillOutGoWithTheStack();

private:
    QWidget* m_window = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<QWidget*> m_pages;
};

void TestDeferredPages::init()
{
    m_window = new QWidget;
    m_window->resize(300, 200);
    auto* layout = new QVBoxLayout(m_window);
    m_stack = new QStackedWidget(m_window);
    layout->addWidget(m_stack);
    m_pages.clear();
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(i));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLineEdit(page));
        m_stack->addWidget(page);
        m_pages << page;
    }
    m_stack->setCurrentIndex(3);
}

void TestDeferredPages::cleanup()
{
    delete m_window;
}

void TestDeferredPages::pagesWaitOutsideTheWindowWithTheirIndices()
{
    auto* later = new ZkDeferredPages(m_stack, 1);
    m_window->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    QVERIFY(!later->isRestored());
    QCOMPARE(m_stack->count(), 4);
    QCOMPARE(m_stack->currentIndex(), 1);
    QCOMPARE(m_stack->currentWidget(), m_pages.at(1));
    for (int i : {0, 2, 3}) {
        QVERIFY(m_stack->widget(i) != m_pages.at(i));
        QVERIFY(!m_pages.at(i)->parent());
        QVERIFY(!m_pages.at(i)->isVisible());
    }
    // Only the page in the window takes the window's style sheet.
    QCOMPARE(m_pages.at(1)->findChild<QLineEdit*>()->style(), m_window->style());
    QVERIFY(m_pages.at(0)->findChild<QLineEdit*>()->style() != m_window->style());

    later->restore();
    QVERIFY(later->isRestored());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_stack->widget(i), m_pages.at(i));
    QCOMPARE(m_stack->currentIndex(), 1);
    QCOMPARE(m_pages.at(0)->findChild<QLineEdit*>()->style(), m_window->style());
    later->restore();
    QCOMPARE(m_stack->count(), 4);
}

void TestDeferredPages::askingForAPageBringsThemAllBack()
{
    auto* later = new ZkDeferredPages(m_stack, 0);
    QSignalSpy changes(m_stack, &QStackedWidget::currentChanged);
    m_stack->setCurrentIndex(2);
    QVERIFY(later->isRestored());
    QCOMPARE(m_stack->currentIndex(), 2);
    QCOMPARE(m_stack->currentWidget(), m_pages.at(2));
    // Listeners hear of the page asked for, once.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toInt(), 2);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_pages.at(2)->isVisible());
    QVERIFY(!m_pages.at(0)->isVisible());
}

void TestDeferredPages::paintingLeavesThemOut()
{
    auto* later = new ZkDeferredPages(m_stack, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->repaint();
    QTest::qWait(50);
    QVERIFY(!later->isRestored());
    QVERIFY(m_pages.at(0)->isVisible());
    for (int i = 1; i < 4; ++i) {
        QVERIFY(!m_pages.at(i)->parent());
        QVERIFY(!m_pages.at(i)->isVisible());
    }
    // Asked for while the window shows: back in place, and the one asked for on screen.
    m_stack->setCurrentIndex(3);
    QVERIFY(later->isRestored());
    QVERIFY(m_pages.at(3)->isVisible());
    QCOMPARE(m_pages.at(1)->parentWidget(), m_stack);
}

void TestDeferredPages::theWindowKeepsItsFocusWidget()
{
    auto* later = new ZkDeferredPages(m_stack, 0);
    auto* first = m_pages.at(0)->findChild<QLineEdit*>();
    first->setFocus();
    // A page's own widget asked for focus while the page was out.
    m_pages.at(2)->findChild<QLineEdit*>()->setFocus();
    later->restore();
    QCOMPARE(m_window->focusWidget(), first);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(QApplication::focusWidget(), first);
}

void TestDeferredPages::pagesStillOutGoWithTheStack()
{
    new ZkDeferredPages(m_stack, 0);
    QPointer<QWidget> out = m_pages.at(3);
    delete m_window;
    m_window = nullptr;
    QVERIFY(out.isNull());
}

ZK_TEST_MAIN(TestDeferredPages)
#include "tst_deferredpages.moc"
