/*
 * Runs a real LoginWindow and the SDK adaptor against a fake SDK to check how a forced offline is
 * announced and answered. The start-up step selects the edition and installs the fake; the
 * data-driven test then fires logged-out reports while a timer clicks the modal notice. The number
 * of notices, the window's type and the recorded login requests together show what the answer led
 * to.
 */
#include "app/ConfigurationManager.h"
#include "login/KickoutDialog.h"
#include "login/LoginWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kLoginSlot = 14;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

KickoutDialog* visibleKickoutDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<KickoutDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

// The generic edition (not the bank's): the window is shown, and a forced
// offline offers to sign in again.
class TestLoginWindowStandard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void forcedOfflineOffersToSignInAgain_data();
    void forcedOfflineOffersToSignInAgain();

private:
    void _loggedOut();

    FakeKorvSdk m_sdk;
};

void TestLoginWindowStandard::initTestCase()
{
    // Set before the configuration is first asked for here, so that the check on the next line
    // already sees it.
    qputenv("ZK_EDITION", "standard");
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Fires one logged-out report without an error and waits for the adaptor's single result signal.
// The wait runs the event loop, so queued deliveries and the answering timer can run inside it.
void TestLoginWindowStandard::_loggedOut()
{
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkErrorNone, ZkAccountInfo());
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(results.count(), 1);
}

void TestLoginWindowStandard::forcedOfflineOffersToSignInAgain_data()
{
    QTest::addColumn<bool>("signInAgain");
    QTest::newRow("sign in again") << true;
    QTest::newRow("close the notice") << false;
}

void TestLoginWindowStandard::forcedOfflineOffersToSignInAgain()
{
    QFETCH(bool, signInAgain);
    m_sdk.clearRequests();
    LoginWindow window(LoginWindow::AfterKickOut);
    window.show();
    window.form()->tv_account->setEditText(QStringLiteral("ann@mivolane.test"));
    window.form()->tv_password->setText(QStringLiteral("secret"));

    // The notice runs modally: answer it from a timer once it shows.
    const QString button = signInAgain ? QStringLiteral("generalReLoginButton")
                                       : QStringLiteral("generalSnconflictOKButton");
    int notices = 0;
    QTimer answer;
    // Looks the notice up anew on each tick. One that closes on its click counts once; a second
    // notice would make the count 2.
    connect(&answer, &QTimer::timeout, this, [&] {
        if (KickoutDialog* notice = visibleKickoutDialog()) {
            ++notices;
            QTest::mouseClick(notice->findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    answer.start(50);

    // The home window asks for the last state again right after the logout
    // report: still one notice.
    _loggedOut();
    _loggedOut();
    QTRY_COMPARE_WITH_TIMEOUT(notices, 1, 3000);
    QTRY_VERIFY(!visibleKickoutDialog());
    // About 24 timer ticks (1200 ms at 50 ms each), enough for a late second notice to be counted.
    QTest::qWait(1200);
    QCOMPARE(notices, 1);
    QCOMPARE(window.creatType(), LoginWindow::StartUp);
    QCOMPARE(m_sdk.requests(kLoginSlot).size(), signInAgain ? 1 : 0);
    QVERIFY(window.isVisible());

    // Once answered, a later logged-out report is an ordinary one.
    _loggedOut();
    // The timer is still running, so an unwanted notice would be clicked and counted.
    QTest::qWait(1200);
    QCOMPARE(notices, 1);
}

ZK_TEST_MAIN(TestLoginWindowStandard)
#include "tst_loginwindowstandard.moc"
