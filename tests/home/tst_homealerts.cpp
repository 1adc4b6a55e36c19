/*
 * Feeds client configurations to a home window through a fake SDK and checks the menu entries, the
 * name lock and the account alerts that follow. A test builds its configuration with configWith,
 * sends it with _answer, which waits until the adaptor has reported it, and then reads the widgets
 * or emits an alert's button signal. The fake SDK, the navigator and the sign-in serve the whole
 * run, while init builds a new window for each test, because a window alerts on its first answer
 * at most.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "settings/AudioSettingsPage.h"
#include "settings/CommonSettingsPage.h"
#include "home/HomeWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"

#include "ui_HomeWidget.h"

#include <QCheckBox>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kLogoutSlot = 25;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

ZkClientConfigResult configWith(int accountStatus, bool join = true)
{
    ZkClientConfigResult config;
    for (int entry : {8, 9, 15})
        config.ui.switchesB[entry] = true;
    // The loop has just switched entry 9 on; this overwrites it, so configWith(0, false) leaves 8
    // and 15 on and 9 off.
    config.ui.switchesB[9] = join;
    config.ui.switchesA[1] = true;
    config.switches[ZkClientConfigResult::StartMeetingInvite] = true;
    config.accountStatus = accountStatus;
    return config;
}
} // namespace

// The client configuration on the home window of the standard edition: the
// meetings menu's entries, the name lock and the password alerts.
class TestHomeAlerts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entriesAndNameLockFollowEveryAnswer();
    void alerts_data();
    void alerts();
    void onlyTheFirstAnswerAlerts();
    void notAgainIsStored();
    void changePasswordOpensTheSettingsModule();
    void signOutAlertsSignOut();

private:
    void _answer(const ZkClientConfigResult& config);

    // The adaptor keeps using this one object for the whole run, so init clears its recorded
    // requests instead of replacing it.
    FakeKorvSdk m_sdk;
    ZkTest::RecordingNavigator m_navigator;
    // Turns null when the window is destroyed, which lets a test wait for the window to delete
    // itself.
    QPointer<HomeWidget> m_home;
};

void TestHomeAlerts::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    // The fake has to be in place before init() below, which then runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    ZkTest::signInAs(m_sdk, 11);
}

void TestHomeAlerts::init()
{
    m_navigator = ZkTest::RecordingNavigator();
    m_sdk.clearRequests();
    // A "not again" stored by an earlier test would suppress the 201 alert in this one.
    ZkCache::instance()->remove(ZkCacheKey::notShowPwdWillExpired());
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestHomeAlerts::cleanup()
{
    // After signOutAlertsSignOut the pointer is already null, and deleting null does nothing.
    delete m_home.data();
    // Carries out pending deleteLater() calls now, so that no object of this test lives on into
    // the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHomeAlerts::_answer(const ZkClientConfigResult& config)
{
    // The spy listens before the answer is fired, so the signal cannot be missed.
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    m_sdk.fire([config](IKorvSDKCallbacks& callbacks) { callbacks.onClientConfigResult(config); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    // Lets work queued by the answer finish before the caller looks at the window.
    QCoreApplication::processEvents();
}

void TestHomeAlerts::entriesAndNameLockFollowEveryAnswer()
{
    Ui::HomeWidget* ui = m_home->form();
    _answer(configWith(0, false));
    QVERIFY(ui->ckbt_conf_join->isHidden());
    QVERIFY(!ui->ckbt_conf_sponsor->isHidden());
    QVERIFY(!m_home->commonSettingsPage()->isNameChangeForbidden());
    ZkClientConfigResult locked = configWith(0, true);
    locked.nameChangeForbidden = true;
    // The same window takes a second answer: the join entry comes back and the name is locked, so
    // these settings are not limited to the first answer as the alert is.
    _answer(locked);
    QVERIFY(!ui->ckbt_conf_join->isHidden());
    QVERIFY(m_home->commonSettingsPage()->isNameChangeForbidden());
}

void TestHomeAlerts::alerts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("notAgain");
    QTest::addColumn<QString>("message");
    QTest::newRow("201") << 201 << false << "管理员提高了密码的安全性，您的密码即将到期，请您尽快修改密码";
    QTest::newRow("201, not again") << 201 << true << QString();
    QTest::newRow("202") << 202 << false << "企业管理员重置您的密码，请重新登录";
    QTest::newRow("203") << 203 << false << "管理员提高了密码的安全性，重置密码后，才能登录";
    QTest::newRow("other") << 204 << false << QString();
}

void TestHomeAlerts::alerts()
{
    QFETCH(int, status);
    QFETCH(bool, notAgain);
    QFETCH(QString, message);
    ZkCache::instance()->set(notAgain, ZkCacheKey::notShowPwdWillExpired());
    _answer(configWith(status));
    ZkDialog* alert = m_home->accountAlert();
    // An empty message stands for no alert: 204 and the refused 201 expect a null pointer, the
    // other rows a dialog.
    QCOMPARE(alert != nullptr, !message.isEmpty());
    if (!alert)
        return;
    QVERIFY(alert->isVisible());
    QVERIFY(alert->form()->titleBar->isHidden());
    QCOMPARE(alert->form()->lb_msg_p1->text(), message);
}

void TestHomeAlerts::onlyTheFirstAnswerAlerts()
{
    // Status 0 shows nothing but still uses up the window's one chance, so the 203 after it stays
    // silent.
    _answer(configWith(0));
    _answer(configWith(203));
    QVERIFY(!m_home->accountAlert());
}

void TestHomeAlerts::notAgainIsStored()
{
    _answer(configWith(201));
    ZkDialog* alert = m_home->accountAlert();
    QVERIFY(alert);
    auto* box = alert->findChild<QCheckBox*>(QStringLiteral("cb_2"));
    QVERIFY(box);
    box->setChecked(true);
    // Ticking the box is enough to store the choice; no button has been clicked yet.
    QTRY_VERIFY(ZkCache::instance()->getBool(ZkCacheKey::notShowPwdWillExpired(), false));
    // The window forgets the alert at once, but the dialog itself goes later, from the event loop;
    // the guard watches for that.
    const QPointer<ZkDialog> guard(alert);
    emit alert->clickedButton(1);
    QVERIFY(!m_home->accountAlert());
    QTRY_VERIFY(!guard);
    QCOMPARE(m_home->form()->outStackedWidget->currentIndex(), 0);
}

void TestHomeAlerts::changePasswordOpensTheSettingsModule()
{
    Ui::HomeWidget* ui = m_home->form();
    // The user had looked at the audio settings before going back to the meetings.
    ui->ckbt_set->click();
    ui->ckbt_set_audio->click();
    ui->ckbt_conf->click();
    _answer(configWith(201));
    ZkDialog* alert = m_home->accountAlert();
    QVERIFY(alert);
    emit alert->clickedButton(0);
    QVERIFY(!m_home->accountAlert());
    QCOMPARE(ui->outStackedWidget->currentIndex(), 3);
    QVERIFY(ui->ckbt_set->isChecked());
    QVERIFY(!ui->ckbt_conf->isChecked());
    // The settings module shows the page it showed last.
    QCOMPARE(ui->setStackedWidget->currentWidget(), static_cast<QWidget*>(m_home->audioSettingsPage()));
    QVERIFY(ui->ckbt_set_audio->isChecked());
    QWidget* passwordDialog = nullptr;
    // Found by class name among the top-level windows, so the test needs no header for the dialog.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("ZkPasswordChangeDialog") && window->isVisible())
            passwordDialog = window;
    }
    QVERIFY(passwordDialog);
    passwordDialog->close();
}

void TestHomeAlerts::signOutAlertsSignOut()
{
    _answer(configWith(203));
    ZkDialog* alert = m_home->accountAlert();
    QVERIFY(alert);
    emit alert->clickedButton(0);
    QCOMPARE(m_navigator.loginsOpened, 1);
    QCOMPARE(m_sdk.requests(kLogoutSlot).size(), 1);
    // The window is still being deleted when the click returns, so its end is waited for.
    QTRY_VERIFY(!m_home);
}

ZK_TEST_MAIN(TestHomeAlerts)
#include "tst_homealerts.moc"
