/*
 * Drives the shell's navigator on top of a fake SDK and checks which windows it opens, reuses or
 * closes. The tests emit the pages' signals themselves and read the outcome from window
 * visibility, the account store or the requests the fake has recorded. The fake, the upgrade
 * controller and the cache are shared by the tests, so a test that counts requests clears the
 * record first. After each test the login and home windows are deleted, which lets the window
 * counts start from zero.
 */
#include "settings/AboutSettingsPage.h"
#include "settings/CommonSettingsPage.h"
#include "home/HomeWidget.h"
#include "login/LoginAccountStore.h"
#include "login/LoginWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "shell/ZkShellNavigator.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "upgrade/DialogContext.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using ZkTest::FakeKorvSdk;

namespace {
// Hidden windows are left out, so a window that was closed but not yet deleted does not disturb
// the expected count.
template <typename Window>
QList<Window*> visibleWindows()
{
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}
} // namespace

// The shell's navigator is the only code that knows the login and home windows
// together: every hand-over between them has to arrive at the right window.
class TestShellNavigator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void theInstalledNavigatorIsTheShells();
    void signInOpensOneHomeWindow();
    void meetingEndShowsTheHomeWindowAgain();
    void signInChecksForUpgradesLater();
    void signOutClosesTheUpgradePrompts();
    void changedPasswordSignsInNextTime();
    void aboutPageFollowsTheUpgradeController();
    void loginWindowsFollowTheirReason_data();
    void loginWindowsFollowTheirReason();

private:
    // Declared before the navigator and therefore destroyed after it.
    FakeKorvSdk m_sdk;
    ZkShellNavigator m_navigator;
};

void TestShellNavigator::initTestCase()
{
    // The fake has to be in place before init(), so that the adaptor is initialised on it and not
    // on the real SDK.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestShellNavigator::cleanup()
{
    DialogContext::getInstance()->close();
    // Deleting one window can take another with it. The list of raw pointers would then dangle,
    // whereas a QPointer turns null and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<HomeWidget*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

void TestShellNavigator::theInstalledNavigatorIsTheShells()
{
    // The cast gives null both for another kind of navigator and for none at all, so either one
    // fails here.
    QVERIFY(dynamic_cast<ZkShellNavigator*>(ZkWindowNavigator::instance()));
}

void TestShellNavigator::signInOpensOneHomeWindow()
{
    QWidget* home = m_navigator.openHome(nullptr);
    QVERIFY(qobject_cast<HomeWidget*>(home));
    QVERIFY(home->isVisible());
    // A second report of the same sign-in shows the same window again.
    home->hide();
    QCOMPARE(m_navigator.openHome(home), home);
    QVERIFY(home->isVisible());
    // The returned pointer alone would not reveal a second window opened beside the first; the
    // count does.
    QCOMPARE(visibleWindows<HomeWidget>().size(), 1);
}

void TestShellNavigator::meetingEndShowsTheHomeWindowAgain()
{
    QWidget* home = m_navigator.returnToHome(nullptr);
    QVERIFY(qobject_cast<HomeWidget*>(home));
    home->hide();
    QCOMPARE(m_navigator.returnToHome(home), home);
    QVERIFY(home->isVisible());
    // Something that is no home window is never reused as one.
    QWidget stranger;
    QWidget* created = m_navigator.returnToHome(&stranger);
    QVERIFY(created != &stranger);
    QVERIFY(qobject_cast<HomeWidget*>(created));
}

void TestShellNavigator::signInChecksForUpgradesLater()
{
    constexpr int kUpgradeCheckSlot = 90;
    // Drops what earlier tests caused, so that the single request counted below belongs to this
    // sign-in.
    m_sdk.clearRequests();
    QElapsedTimer clock;
    // Started before the home window opens, so the measured time covers the whole delay and cannot
    // come out too short.
    clock.start();
    QWidget* home = m_navigator.openHome(nullptr);
    QVERIFY(home);
    // The limit of 10 seconds has to stay above kUpgradeCheckDelayMs, or this wait ends before the
    // check is sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kUpgradeCheckSlot).size(), 1, 10000);
    // A coarse timer may fire up to 5% early.
    QVERIFY2(clock.elapsed() >= ZkShellNavigator::kUpgradeCheckDelayMs * 94 / 100,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_sdk.requests(kUpgradeCheckSlot).first().arguments.value(1).toByteArray(), QByteArray("release"));
}

void TestShellNavigator::signOutClosesTheUpgradePrompts()
{
    DialogContext* upgrades = DialogContext::getInstance();
    upgrades->init();
    auto* home = qobject_cast<HomeWidget*>(m_navigator.openHome(nullptr));
    QVERIFY(home);
    // Both prompts are put on screen by hand, so that the checks after the sign-out have something
    // to see closed.
    upgrades->getUpgradeDialog()->show();
    upgrades->getDetailDialog()->show();

    // The bank edition's button quits the application; the other editions'
    // confirmed sign-out ends in this signal, which the shell wires.
    emit home->commonSettingsPage()->sigLogout();
    // Checked straight after the emit with no event loop in between: closing the prompts and
    // opening the login window must happen within the signal's own slots.
    QVERIFY(!upgrades->getUpgradeDialog()->isVisible());
    QVERIFY(!upgrades->getDetailDialog()->isVisible());
    QCOMPARE(visibleWindows<LoginWindow>().size(), 1);
}

void TestShellNavigator::aboutPageFollowsTheUpgradeController()
{
    DialogContext* upgrades = DialogContext::getInstance();
    upgrades->init();
    auto* home = qobject_cast<HomeWidget*>(m_navigator.openHome(nullptr));
    QVERIFY(home);
    // Both widgets are found by object name, so renaming them in the form makes the check below
    // fail on a null pointer.
    auto* check = home->aboutSettingsPage()->findChild<QPushButton*>(QStringLiteral("bt_up"));
    auto* copy = home->aboutSettingsPage()->findChild<QWidget*>(QStringLiteral("widget_copy"));
    QVERIFY(check && copy);

    // The page's check goes to the controller, which asks the service.
    constexpr int kUpgradeCheckSlot = 90;
    m_sdk.clearRequests();
    emit home->aboutSettingsPage()->sigUpButtonClicked(UpgradeCheckFromAbout);
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kUpgradeCheckSlot).size(), 1, 5000);

    // The controller's state comes back to the page.
    emit upgrades->sigUpgradeState(ZkUpgradeState::Checking);
    QVERIFY(!check->isEnabled());
    emit upgrades->sigLoadUpgradeState(true);
    QVERIFY(check->isEnabled());
    // isHidden() reads the widget's own flag. isVisible() would also be false while the page
    // around it is not shown, and would prove nothing here.
    QVERIFY(copy->isHidden());
    emit upgrades->sigShowManualCopyUrl();
    QVERIFY(!copy->isHidden());
}

void TestShellNavigator::changedPasswordSignsInNextTime()
{
    const QString account = QStringLiteral("demo@mivolane.test");
    const QString unremembered = QStringLiteral("other@mivolane.test");
    {
        LoginAccountStore store;
        // The empty password marks an account that is remembered without its password; the second
        // account has one stored.
        QVERIFY(store.save(unremembered, QString()));
        QVERIFY(store.save(account, QStringLiteral("Demo-2024!")));
    }
    auto* home = qobject_cast<HomeWidget*>(m_navigator.openHome(nullptr));
    QVERIFY(home);
    emit home->commonSettingsPage()->sigPasswordChanged(unremembered, QStringLiteral("Other-2025a"));
    emit home->commonSettingsPage()->sigPasswordChanged(account, QStringLiteral("Fresh-2025a"));
    // A new store object reads back what was saved, independent of the one used to fill it above.
    const LoginAccountList remembered = LoginAccountStore().load();
    QVERIFY(remembered.contains(qMakePair(account, QStringLiteral("Fresh-2025a"))));
    // A password the user chose not to keep is not kept because it changed.
    QVERIFY(remembered.contains(qMakePair(unremembered, QString())));

    // The next start signs in automatically with the new password.
    delete home;
    ZkCache::instance()->set(QStringLiteral("TRUE"), ZkCacheKey::autoLoginStatus());
    m_sdk.clearRequests();
    // Not deleted here: cleanup() removes it with the other top-level login windows.
    auto* login = new LoginWindow(LoginWindow::StartUp, nullptr);
    login->show();
    constexpr int kAutoLoginSlot = 24;
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kAutoLoginSlot).size(), 1, 10000);
    const QVariantList arguments = m_sdk.requests(kAutoLoginSlot).first().arguments;
    QCOMPARE(arguments.value(0).toByteArray(), account.toUtf8());
    QCOMPARE(arguments.value(1).toByteArray(), QByteArray("Fresh-2025a"));
    ZkCache::instance()->set(QStringLiteral("FLASE"), ZkCacheKey::autoLoginStatus());
}

void TestShellNavigator::loginWindowsFollowTheirReason_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("authenticationFailed");

    // The reasons travel as int because the column is declared so, and the test casts them back to
    // the enum.
    QTest::newRow("sign-out") << int(ZkWindowNavigator::LoginAfterLogout) << false;
    QTest::newRow("kick-out") << int(ZkWindowNavigator::LoginAfterKickOut) << false;
    QTest::newRow("kick-out, credentials expired") << int(ZkWindowNavigator::LoginAfterKickOut) << true;
}

void TestShellNavigator::loginWindowsFollowTheirReason()
{
    QFETCH(int, reason);
    QFETCH(bool, authenticationFailed);

    m_navigator.openLogin(ZkWindowNavigator::LoginReason(reason), authenticationFailed);
    // cleanup() also runs between data rows, so the window opened by the row before is not
    // counted.
    QCOMPARE(visibleWindows<LoginWindow>().size(), 1);
}

ZK_TEST_MAIN(TestShellNavigator)

#include "tst_shellnavigator.moc"
