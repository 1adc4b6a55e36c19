#include "app/ZkApplicationObserver.h"
#include "app/ZkLangEvent.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QtTest>

// The tray icon on a real X server whose window manager offers no system tray:
// everything the tray does must still work, or do nothing, without a crash.
class TestTrayX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconAndMenuWithoutSystemTray();
    void languageChangeRefreshesTray();
    void menuOpensAndEntriesRun();
    void quitHidesIcon();

private:
    ZkApplicationObserver* m_observer = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
};

void TestTrayX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (QSystemTrayIcon::isSystemTrayAvailable())
        qInfo("this X server offers a system tray; the test still runs");
    m_observer = ZkApplicationObserver::instance();
    m_observer->setupTrayIcon();
    m_tray = m_observer->findChild<QSystemTrayIcon*>();
    QVERIFY(m_tray);
}

void TestTrayX11::iconAndMenuWithoutSystemTray()
{
    QVERIFY(m_tray->isVisible());
    QVERIFY(!m_tray->icon().isNull());
    QCOMPARE(m_tray->contextMenu()->actions().size(), 2);
    // Messages need a tray to show in; without one they are dropped.
    m_tray->showMessage(QStringLiteral("Mivolane"), QStringLiteral("test"));
    m_tray->hide();
    m_tray->show();
    QVERIFY(m_tray->isVisible());
}

void TestTrayX11::languageChangeRefreshesTray()
{
    QSignalSpy changed(m_observer, &ZkApplicationObserver::onLanguageChanged);
    QCoreApplication::postEvent(qApp, new ZkLangEvent(QStringLiteral("en")));
    QVERIFY(changed.wait());
    // The entries keep their source texts in every language.
    QCOMPARE(m_tray->contextMenu()->actions().at(1)->text(), QStringLiteral("退出"));
    QVERIFY(!m_tray->icon().isNull());
    QVERIFY(m_tray->isVisible());
}

void TestTrayX11::menuOpensAndEntriesRun()
{
    QMenu* menu = m_tray->contextMenu();
    menu->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    QSignalSpy activate(m_observer, &ZkApplicationObserver::onActivate);
    emit m_tray->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(activate.count(), 1);
    // No activation window here: the minimise entry has nothing to hide.
    menu->actions().at(0)->trigger();
    QVERIFY(m_tray->isVisible());
}

void TestTrayX11::quitHidesIcon()
{
    QSignalSpy quit(m_observer, &ZkApplicationObserver::onQuit);
    m_observer->quit();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!m_tray->isVisible());
}

ZK_TEST_MAIN(TestTrayX11)
#include "tst_tray_x11.moc"
