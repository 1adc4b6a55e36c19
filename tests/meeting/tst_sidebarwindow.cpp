#include "meeting/SideBarWindow.h"
#include "support/TestEnvironment.h"
#include "web/ZkWebEnginePage.h"
#include "web/ZkWebView.h"

#include <QGridLayout>
#include <QUrl>
#include <QtTest>

// The live side panel: one web view filling it, fed the address as given.
class TestSideBarWindow : public QObject
{
    Q_OBJECT

private slots:
    void oneViewFillsThePanel();
    void addressGoesToTheView_data();
    void addressGoesToTheView();
};

void TestSideBarWindow::oneViewFillsThePanel()
{
    QWidget host;
    SideBarWindow panel(&host);
    QCOMPARE(panel.styleSheet(), QStringLiteral("background-color: rgb(36, 41, 54);"));
    const QList<ZkWebView*> views = panel.findChildren<ZkWebView*>();
    QCOMPARE(views.size(), 1);
    QVERIFY(qobject_cast<ZkWebEnginePage*>(views.first()->page()));
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    QVERIFY(grid);
    QCOMPARE(grid->count(), 1);
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins());
}

void TestSideBarWindow::addressGoesToTheView_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("web address") << "https://live.mivolane.test/room/1?x=1";
    // The panel adds no check of its own: what the live page hands over is loaded.
    QTest::newRow("empty") << "";
    QTest::newRow("local file") << "file:///nonexistent/live.html";
}

void TestSideBarWindow::addressGoesToTheView()
{
    QFETCH(QString, address);
    SideBarWindow panel;
    auto* view = panel.findChild<ZkWebView*>();
    panel.loadUrl(address);
    QCOMPARE(view->page()->requestedUrl(), QUrl(address, QUrl::TolerantMode));
}

ZK_TEST_MAIN(TestSideBarWindow)
#include "tst_sidebarwindow.moc"
