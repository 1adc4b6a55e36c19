#include "meeting/SideBarWindow.h"
#include "support/TestEnvironment.h"
#include "web/ZkWebView.h"

#include <QUrl>
#include <QtTest>

// The live side panel loads web addresses only.
class TestSideBarWindow : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAddresses_data();
    void onlyWebAddresses();
    void refusedAddressLeavesThePanelBlank();
};

void TestSideBarWindow::onlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loadable");
    QTest::newRow("https") << "https://live.mivolane.test/room/1?x=1" << true;
    QTest::newRow("http loopback") << "http://127.0.0.1:8080/live" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://live.mivolane.test/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("custom scheme") << "mivolane://join?number=1" << false;
}

void TestSideBarWindow::onlyWebAddresses()
{
    QFETCH(QString, address);
    QTEST(SideBarWindow::isLoadable(QUrl(address, QUrl::TolerantMode)), "loadable");
}

void TestSideBarWindow::refusedAddressLeavesThePanelBlank()
{
    SideBarWindow panel;
    QCOMPARE(panel.styleSheet(), QStringLiteral("background-color: rgb(36, 41, 54);"));
    panel.loadUrl(QStringLiteral("file:///etc/passwd"));
    QVERIFY(panel.webView()->url().isEmpty() || panel.webView()->url() == QUrl(QStringLiteral("about:blank")));
}

ZK_TEST_MAIN(TestSideBarWindow)
#include "tst_sidebarwindow.moc"
