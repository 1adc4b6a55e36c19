/*
 * Exercises the standard sign-in window from start-up to the hand-over to Home, with a fake SDK
 * that records requests and plays the service's callbacks. Most tests go through _signIn(), which
 * fills the form and clicks, and then through _refuse() or _fire(), which answer from a foreign
 * thread. The account store, the automatic sign-in switch and the server address live outside the
 * window and outlast a test, so init() resets the first two and the test that stores another
 * address puts it back. Windows that a successful sign-in deletes are made on the heap and watched
 * through a QPointer; the others can live on the stack.
 */
#include "app/ErrorCodeHelper.h"
#include "app/UIConfig.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/HomeWidget.h"
#include "login/FastFeedbackDialog.h"
#include "login/LoginAccountStore.h"
#include "login/LoginWindow.h"
#include "vault/FileKeySecretVault.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkUpgradeController.h"
#include "ui/widgets/ZkDialog.h"
#include "upgrade/login_upgrade_manager.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys under which the fake files its recorded requests; the tests count the entries of one slot
// to see whether and how often something was sent.
constexpr int kLoginSlot = 14;
constexpr int kAutoLoginSlot = 24;
constexpr int kMakeCallSlot = 51;
constexpr int kLogSlot = 138;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The id and the call address are the same for every name, and no sign-in account is filled in, so
// an account name found later must come from what was typed.
ZkAccountInfo accountOf(const char* name)
{
    ZkAccountInfo account;
    account.userId = 7;
    account.displayName = ZkString(name);
    account.callUri = ZkString("7@mivolane.test");
    return account;
}

// Gives the first Home window that is on screen, or null if there is none; a hidden one does not
// count.
HomeWidget* visibleHome()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* home = qobject_cast<HomeWidget*>(widget); home && home->isVisible())
            return home;
    }
    return nullptr;
}
} // namespace

class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusalIsLoggedUnderItsAccount();

    void compiledInProfileShapesTheWindow();
    void refusalTexts_data();
    void serviceWordsShowAsText();
    void refusalTexts();
    void thirdFailureOfOneAccountGivesTheAccountHint();
    void successHandsOverToHome_data();
    void successHandsOverToHome();
    void scheduledMeetingNoticeDuringSignInReachesHome_data();
    void scheduledMeetingNoticeDuringSignInReachesHome();
    void rememberedAccountsComeBackNewestFirst();
    void automaticSignInNeedsARememberedAccount();
    void lostPasswordTurnsAutomaticSignInOff();
    void launchUrlMeetingIsCalledOnce();
    void quickServerAddressIsStoredAsTyped();
    void editedServerAddressDisablesSignInUntilTheProgramSetsIt();
    void forcedOfflineInTheBankEditionShowsItsNotice();
    void feedbackDialogIsKeptAndOutlivesTheWindow();

private:
    // Runs the callback on a foreign thread, as the SDK would. What the window does in answer
    // needs the event loop, so callers wait with QTRY_ macros.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    void _refuse(int error, const char* serverMessage = "");
    void _signIn(LoginWindow& window, const QString& account, const QString& password, bool remember);

    FakeKorvSdk m_sdk;
};

void TestLoginWindow::initTestCase()
{
    // The fake must be installed before the adaptor's init(), which then runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLoginWindow::init()
{
    // What one test leaves behind would steer the next window: a remembered account is preselected
    // when it is built, and a switch left at TRUE would ask for an automatic sign-in.
    m_sdk.clearRequests();
    LoginAccountStore store;
    for (const auto& pair : store.load())
        store.remove(pair.first);
    ZkCache::instance()->set(QStringLiteral("FALSE"), ZkCacheKey::autoLoginStatus());
}

void TestLoginWindow::cleanup()
{
    // Deleting one window can delete others (its dialogs), so hold them weakly.
    QList<QPointer<QWidget>> windows;
    // The windows are collected first and deleted afterwards, because a deletion changes the set
    // of top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<HomeWidget*>(widget)
            || qobject_cast<ZkMeetingWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

void TestLoginWindow::_refuse(int error, const char* serverMessage)
{
    // The spy is set up before the callback is fired; otherwise the result could arrive uncounted
    // and the wait below would time out.
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    // The lambda captures this copy, so the text stays alive however the callback is run.
    const QByteArray message(serverMessage);
    _fire([error, message](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo account = accountOf("");
        account.texts[1] = ZkString(message.constData());
        callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(error), account);
    });
    QTRY_COMPARE(results.count(), 1);
    // The signal may be counted before everything it set off has run. The remaining events are
    // handled here, so that callers can read page and label straight away.
    QCoreApplication::processEvents();
}

// Leaves automatic sign-in off, whatever the window loaded. QVERIFY returns from this helper only:
// if the button is disabled the failure is recorded, but the calling test goes on.
void TestLoginWindow::_signIn(LoginWindow& window, const QString& account, const QString& password, bool remember)
{
    Ui::LoginWindow* ui = window.form();
    ui->tv_account->setEditText(account);
    ui->tv_password->setText(password);
    ui->cb_remember_password->setChecked(remember);
    ui->cb_auto_login->setChecked(false);
    QVERIFY(ui->bt_login->isEnabled());
    QTest::mouseClick(ui->bt_login, Qt::LeftButton);
}

void TestLoginWindow::compiledInProfileShapesTheWindow()
{
    // The window is never shown here, so the checks use isHidden(), which reads a widget's own
    // flag; isVisible() would be false for all of them.
    LoginWindow window(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window.form();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->account_verify_stackw->currentIndex(), 0);
    QVERIFY(ui->bt_verify_login->isHidden());
    QVERIFY(ui->bt_forgetCode->isHidden());
    QVERIFY(ui->wgt_privacy->isHidden());
    QVERIFY(!ui->bt_login->isEnabled());
    QCOMPARE(ui->tv_password->echoMode(), QLineEdit::Password);
    QCOMPARE(ui->tv_account->lineEdit()->placeholderText(), QStringLiteral("账号/邮箱"));
    QCOMPARE(ui->bt_account_login->text(), QStringLiteral("账号密码登录"));
    QCOMPARE(ui->tv_domain->text(), UIConfig::getInstance()->serverName());
    // The window asks the server for its abilities as it is built.
    QVERIFY(!m_sdk.requests().isEmpty());
}

void TestLoginWindow::refusalTexts_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    // The expected texts of 2001 and 4103 are taken from the helper itself and follow it when it
    // changes; the other rows fix the exact words.
    ErrorCodeHelper* texts = ErrorCodeHelper::instance();
    QTest::newRow("wrong password") << 2001 << texts->apiResponseDescription(2001);
    // 1030 reads the text of 4103.
    QTest::newRow("locked after too many failures") << 1030 << texts->apiResponseDescription(4103);
    QTest::newRow("locked, no text of its own") << 4103 << texts->apiResponseDescription(4103);
    // Code 4104 gives at once the hint that 2001 gives only at the third failure of one account.
    QTest::newRow("account hint at once") << 4104 << QStringLiteral("用户名或密码不正确");
    QTest::newRow("expired") << 5705 << QStringLiteral("您的登录认证已经失效，请重新登录");
    QTest::newRow("no server") << 28 << QStringLiteral("无法连接服务器，请稍后重试");
    QTest::newRow("time-out") << 5 << QStringLiteral("登录超时，请检查您的网络或者本机防火墙配置");
    // A code without a text of its own falls back to the words for an unreachable server, the same
    // as for 28.
    QTest::newRow("unknown code") << 987654 << QStringLiteral("无法连接服务器，请稍后重试");
}

void TestLoginWindow::refusalTexts()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    LoginWindow window(LoginWindow::StartUp);
    _signIn(window, QStringLiteral("ann@mivolane.test"), QStringLiteral("secret"), false);
    QCOMPARE(window.form()->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    QCOMPARE(m_sdk.requests(kLoginSlot).size(), 1);

    _refuse(error);
    QCOMPARE(window.form()->stackedWidget->currentIndex(), int(LoginWindow::PageSignIn));
    QVERIFY(!window.form()->label_login_error->isHidden());
    // Line breaks are taken out before comparing, so only the words count and not where the label
    // wraps them.
    QCOMPARE(window.form()->label_login_error->text().remove(QLatin1Char('\n')), text);
}

void TestLoginWindow::serviceWordsShowAsText()
{
    // Every error line that may carry the service's own message shows it as
    // typed, never as markup.
    LoginWindow window(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window.form();
    // QLabel detects markup by default, so each of these labels needs the plain format set; a new
    // error line that shows service text belongs in this list.
    for (QLabel* label : {ui->label_login_error, ui->lb_verify_error, ui->velki_error_label,
                          ui->velki_vistor_error_label, ui->qmb_vistor_error_label, ui->qmb_vistor_error_label_2})
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

void TestLoginWindow::thirdFailureOfOneAccountGivesTheAccountHint()
{
    LoginWindow window(LoginWindow::StartUp);
    const QString hint = QStringLiteral("用户名或密码不正确");
    const QString plain = ErrorCodeHelper::instance()->apiResponseDescription(2001);
    // Makes one failed attempt and returns the text shown for it. All attempts use the same window
    // and the order matters, since the hint depends on the failures in a row for one account.
    const auto failAs = [&](const QString& account, int error) {
        _signIn(window, account, QStringLiteral("wrong"), false);
        _refuse(error);
        return window.form()->label_login_error->text().remove(QLatin1Char('\n'));
    };
    QCOMPARE(failAs(QStringLiteral("ann"), 2001), plain);
    QCOMPARE(failAs(QStringLiteral("ann"), 2001), plain);
    QCOMPARE(failAs(QStringLiteral("ann"), 2001), hint);
    // From then on every failure of that account shows the hint.
    QCOMPARE(failAs(QStringLiteral("ann"), 28), hint);
    // Another account starts counting afresh.
    QCOMPARE(failAs(QStringLiteral("bob"), 2001), plain);
    // Bob's failure ended ann's run, so ann counts from one again: 1, 2, 3 and 4 for ann, 1 for
    // bob, then 1 for ann.
    QCOMPARE(failAs(QStringLiteral("ann"), 2001), plain);
}

void TestLoginWindow::successHandsOverToHome_data()
{
    QTest::addColumn<bool>("configFirst");
    QTest::newRow("server configuration first") << true;
    QTest::newRow("connection first") << false;
}

void TestLoginWindow::successHandsOverToHome()
{
    QFETCH(bool, configFirst);
    // A forced-upgrade prompt shown before the sign-in is forgotten by its success.
    QVERIFY(ZkUpgradeController::instance());
    login_upgrade_manager::getInstance()->setIsForceUpgrade(true);
    // On the heap, because the hand-over deletes the window; the QPointer turning null below is
    // the sign that it happened.
    QPointer<LoginWindow> window = new LoginWindow(LoginWindow::StartUp);
    window->show();
    _signIn(*window, QStringLiteral("ann@mivolane.test"), QStringLiteral("secret"), true);
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, accountOf("Ann"));
    });
    // Waits until the success has been dealt with, so the two callbacks below find the sign-in
    // already accepted, in whichever order they come.
    QTRY_VERIFY(!login_upgrade_manager::getInstance()->isForceUpgrade());
    const auto config = [](IKorvSDKCallbacks& callbacks) { callbacks.onServerConfigChanged(ZkServerConfig()); };
    const auto connected = [](IKorvSDKCallbacks& callbacks) { callbacks.onNetworkStateChanged(true, "127.0.0.1"); };
    // The two lambdas have different types, so one branch is turned into std::function by hand to
    // give the conditional a common type.
    _fire(configFirst ? std::function<void(IKorvSDKCallbacks&)>(config) : connected);
    _fire(configFirst ? std::function<void(IKorvSDKCallbacks&)>(connected) : config);

    QTRY_VERIFY(window.isNull());
    HomeWidget* home = visibleHome();
    QVERIFY(home);
    QCOMPARE(adaptor()->signedInAccount().displayName, QStringLiteral("Ann"));
    // The account is the one typed into the form: the callback's record carries only an id, a
    // display name and a call address.
    QCOMPARE(adaptor()->signedInAccount().account, QStringLiteral("ann@mivolane.test"));
    // Counts hidden Home windows too, so a second one made by the second callback would be noticed
    // even if it never showed.
    int homes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        homes += qobject_cast<HomeWidget*>(widget) ? 1 : 0;
    QCOMPARE(homes, 1);
}

void TestLoginWindow::scheduledMeetingNoticeDuringSignInReachesHome_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("handedOver");
    // A notice is passed on only when it has a number and more than a one-byte title; each of the
    // other two rows breaks one of these conditions.
    QTest::newRow("whole notice") << QByteArray("Weekly") << QByteArray("90001") << true;
    QTest::newRow("one-byte title") << QByteArray("W") << QByteArray("90001") << false;
    QTest::newRow("no number") << QByteArray("Weekly") << QByteArray() << false;
}

void TestLoginWindow::scheduledMeetingNoticeDuringSignInReachesHome()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, number);
    QFETCH(bool, handedOver);
    QPointer<LoginWindow> window = new LoginWindow(LoginWindow::StartUp);
    window->show();
    _signIn(*window, QStringLiteral("ann@mivolane.test"), QStringLiteral("secret"), false);
    // All three callbacks go out in one run, which fixes their order: the notice falls after the
    // accepted sign-in and before the configuration that completes the hand-over.
    _fire([title, number](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, accountOf("Ann"));
        // The reminder comes while the sign-in is still on the login window.
        ZkScheduleMeetingInfo notice;
        notice.text1 = ZkString(title.constData());
        notice.text3 = ZkString(number.constData());
        callbacks.onScheduleMeetingNotification(notice);
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    QTRY_VERIFY(window.isNull());
    HomeWidget* home = visibleHome();
    QVERIFY(home);
    // A notice that was turned down leaves Home without a reminder, so the stored meeting is
    // looked at only when one was handed over.
    QCOMPARE(home->reminder() != nullptr, handedOver);
    if (handedOver)
        QCOMPARE(QByteArray(home->lastScheduledMeeting().text1.c_str()), title);
}

void TestLoginWindow::rememberedAccountsComeBackNewestFirst()
{
    const QString apostrophe = QStringLiteral("o'brien@mivolane.test");
    // The first account signs in again at the end: it must move to the front without a second
    // entry, leaving two. The apostrophe and the umlauts check that names and passwords survive
    // storage unchanged.
    for (const QString& account : {QStringLiteral("a@mivolane.test"), apostrophe, QStringLiteral("a@mivolane.test")}) {
        LoginWindow window(LoginWindow::StartUp);
        _signIn(window, account, QStringLiteral("pässwörd-") + account, true);
        QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigLoginResult);
        // Only the login state is fired. A server configuration would complete the hand-over,
        // which deletes the window, and this one lives on the stack.
        _fire([](IKorvSDKCallbacks& callbacks) {
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, accountOf("Ann"));
        });
        QTRY_COMPARE(results.count(), 1);
        QCoreApplication::processEvents();
    }
    LoginWindow window(LoginWindow::StartUp);
    const auto& remembered = window.historyUserInfo();
    QCOMPARE(remembered.size(), 2);
    QCOMPARE(remembered.at(0).first, QStringLiteral("a@mivolane.test"));
    QCOMPARE(remembered.at(1).first, apostrophe);
    QCOMPARE(remembered.at(1).second, QStringLiteral("pässwörd-") + apostrophe);
    // The newest account is preselected with its password.
    QCOMPARE(window.form()->tv_account->currentText(), QStringLiteral("a@mivolane.test"));
    QCOMPARE(window.form()->tv_password->text(), QStringLiteral("pässwörd-a@mivolane.test"));
}

// With the switch on and no account remembered (its save failed), nothing
// signs in by itself: an empty account would only be refused.
void TestLoginWindow::automaticSignInNeedsARememberedAccount()
{
    // Set before the window is built, because the window reads the switch while it is being set
    // up.
    ZkCache::instance()->set(QStringLiteral("TRUE"), ZkCacheKey::autoLoginStatus());
    LoginWindow window(LoginWindow::StartUp);
    QVERIFY(window.form()->cb_auto_login->isChecked());
    // No sign-in timer runs.
    for (const QTimer* timer : window.findChildren<QTimer*>())
        QVERIFY(!(timer->isActive() && timer->isSingleShot() && timer->interval() == 500));
    QCoreApplication::processEvents();
    QCOMPARE(m_sdk.requests(kAutoLoginSlot).size(), 0);
    QVERIFY(window.form()->stackedWidget->currentIndex() != int(LoginWindow::PageSigningIn));
}

void TestLoginWindow::lostPasswordTurnsAutomaticSignInOff()
{
    // The password lies in the key file's vault, whose key is then damaged.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QVERIFY(LoginAccountStore().save(QStringLiteral("ann@mivolane.test"), QStringLiteral("secret")));
    ZkCache::instance()->set(QStringLiteral("TRUE"), ZkCacheKey::autoLoginStatus());
    {
        // Opening with Truncate leaves the key file empty, and the end of the block closes it
        // before the window tries to read the password.
        QFile key(FileKeySecretVault::defaultKeyPath());
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }

    {
        LoginWindow window(LoginWindow::StartUp);
        Ui_LoginWindow* form = window.form();
        // The account stays, its password is empty, nothing signs in by itself:
        // a state the form can give, and the user is told why.
        QCOMPARE(form->tv_account->currentText(), QStringLiteral("ann@mivolane.test"));
        QVERIFY(form->tv_password->text().isEmpty());
        QVERIFY(!form->cb_auto_login->isChecked());
        // The stored switch is turned off as well as the check box, so the next start does not try
        // again.
        QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::autoLoginStatus()), QStringLiteral("FALSE"));
        QVERIFY(!form->label_login_error->isHidden());
        QVERIFY2(form->label_login_error->text().contains(QStringLiteral("记住的密码已丢失")),
                 qPrintable(form->label_login_error->text()));
        QCoreApplication::processEvents();
        QCOMPARE(m_sdk.requests(kAutoLoginSlot).size(), 0);
    }
    // Said once.
    LoginWindow again(LoginWindow::StartUp);
    QVERIFY(again.form()->label_login_error->isHidden());
    QCOMPARE(again.form()->tv_account->currentText(), QStringLiteral("ann@mivolane.test"));
}

void TestLoginWindow::launchUrlMeetingIsCalledOnce()
{
    QPointer<LoginWindow> window = new LoginWindow(LoginWindow::StartUp);
    ZkAwakeEvent event(QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&topic=Weekly"),
                       ZkAwakeTypeJoinMeeting);
    // sendEvent() delivers at once and does not take the event over, so it can live on the stack.
    // It arrives before the sign-in, and the window has to keep the meeting until it can be
    // called.
    QCoreApplication::sendEvent(window, &event);
    _signIn(*window, QStringLiteral("ann@mivolane.test"), QStringLiteral("secret"), false);
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, accountOf("Ann"));
        callbacks.onNetworkStateChanged(true, "127.0.0.1");
    });
    // Signed in and connected, the window opens the meeting window already, but the call itself
    // waits for the server configuration.
    QTRY_VERIFY(window->meetingWindow());
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 0);
    // Connection and configuration are both reported again, as after a reconnect; the repeats must
    // not call the meeting a second time.
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onServerConfigChanged(ZkServerConfig());
        callbacks.onNetworkStateChanged(true, "127.0.0.1");
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    QTRY_COMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    // A second call would come late if at all, so the count is taken again after a short pause.
    QTest::qWait(100);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).first().arguments.first().toByteArray(), QByteArray("90001"));
    // With a meeting under way the login window is only hidden, not deleted as in the hand-over to
    // Home.
    QVERIFY(window->isHidden());
}

void TestLoginWindow::quickServerAddressIsStoredAsTyped()
{
    UIConfig* server = UIConfig::getInstance();
    // Starts from a known port, so the check below shows that a port typed with the address stays
    // part of the name and does not change this setting.
    server->setHttpsPort(UIConfig::defaultHttpsPort());
    LoginWindow window(LoginWindow::StartUp);
    window.form()->tv_domain->setText(QStringLiteral("10.1.2.3:8443"));
    QTest::mouseClick(window.form()->bt_quickModifyHost, Qt::LeftButton);
    QCOMPARE(server->serverName(), QStringLiteral("10.1.2.3:8443"));
    QCOMPARE(server->httpsPort(), UIConfig::defaultHttpsPort());

    // A bare word is refused: the stored address stays as it was and the error line says so.
    window.form()->tv_domain->setText(QStringLiteral("intranet"));
    QTest::mouseClick(window.form()->bt_quickModifyHost, Qt::LeftButton);
    QCOMPARE(server->serverName(), QStringLiteral("10.1.2.3:8443"));
    QVERIFY(!window.form()->label_login_error->isHidden());
    // The configuration is shared by the whole program, so later tests would otherwise see the
    // changed address.
    server->setServerName(UIConfig::defaultServerName());
    server->setHttpsPort(UIConfig::defaultHttpsPort());
}

void TestLoginWindow::editedServerAddressDisablesSignInUntilTheProgramSetsIt()
{
    UIConfig* server = UIConfig::getInstance();
    LoginWindow window(LoginWindow::StartUp);
    QPushButton* login = window.form()->bt_login;
    window.form()->tv_account->setEditText(QStringLiteral("ann@mivolane.test"));
    window.form()->tv_password->setText(QStringLiteral("secret"));
    QVERIFY(login->isEnabled());

    // A real key press, because setText() counts as a change by the program and would not disable
    // the button.
    QTest::keyClick(window.form()->tv_domain, Qt::Key_X);
    QVERIFY(!login->isEnabled());

    // The server dialog's restore writes the stored name back by program.
    const auto restoreFromDialog = [&] {
        // Queued before the dialog is opened, since onActionServerConfig() returns only after it
        // closes; the timer fires in the dialog's own event loop and presses its restore button.
        QTimer::singleShot(0, this, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* button = widget->findChild<QPushButton*>(QStringLiteral("generalSetServerDefaultButton"));
                    button && widget->isVisible()) {
                    button->click();
                    // Stops at once, because the click may change the windows this loop is walking
                    // over.
                    return;
                }
            }
        });
        window.onActionServerConfig();
    };
    // Switched on by hand, so that it would show if the restore disabled it. The typed X still
    // stands in the field, so this first restore really changes the text.
    login->setEnabled(true);
    restoreFromDialog();
    QCOMPARE(window.form()->tv_domain->text(), server->serverName());
    QVERIFY(login->isEnabled());

    // The same name again changes no text: the flag stays set and lets the
    // next edit by hand through once; the one after it counts again.
    restoreFromDialog();
    QVERIFY(login->isEnabled());
    QTest::keyClick(window.form()->tv_domain, Qt::Key_Y);
    QVERIFY(login->isEnabled());
    QTest::keyClick(window.form()->tv_domain, Qt::Key_Z);
    QVERIFY(!login->isEnabled());
}

void TestLoginWindow::forcedOfflineInTheBankEditionShowsItsNotice()
{
    QPointer<LoginWindow> window = new LoginWindow(LoginWindow::AfterKickOut);
    window->setKickoutByAuthFail(true);
    window->show();

    // The notice runs modally; read it from a timer and end the run (its own
    // button would quit the application).
    QStringList texts;
    // Without this timer the test would hang in the notice's modal loop. It looks every 50 ms,
    // does nothing until the notice is visible, then collects its label texts and closes it.
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        ZkDialog* notice = window ? window->findChild<ZkDialog*>() : nullptr;
        if (!notice || !notice->isVisible())
            return;
        for (QLabel* label : notice->findChildren<QLabel*>())
            texts << label->text();
        notice->reject();
    });
    reader.start(50);
    // A logged-out state with error 0, while no sign-in is running, is what the window takes as
    // being forced offline.
    _refuse(0);
    QTRY_VERIFY(!texts.isEmpty());
    QVERIFY(window->isHidden());
    QVERIFY(texts.contains(QStringLiteral("下线通知")));
    QVERIFY(texts.contains(QStringLiteral("您的登录认证已经失效，请重新登录")));
}

void TestLoginWindow::refusalIsLoggedUnderItsAccount()
{
    // Picks the refusal lines out of everything logged through the SDK, by their fixed wording;
    // value(0) gives an empty text for a request without arguments.
    const auto refusalLines = [this] {
        QStringList lines;
        for (const FakeKorvSdk::Request& line : m_sdk.requests(kLogSlot))
            if (line.arguments.value(0).toString().contains(QLatin1String("Login: error:")))
                lines << line.arguments.value(0).toString();
        return lines;
    };
    LoginWindow window(LoginWindow::StartUp);
    // A wrong password first, then an account the service has locked.
    _signIn(window, QStringLiteral("ann@mivolane.test"), QStringLiteral("wrong"), false);
    _refuse(2001);
    _signIn(window, QStringLiteral("locked@mivolane.test"), QStringLiteral("secret"), false);
    _refuse(1030);
    const QStringList lines = refusalLines();
    // One line for each refusal, in the order they happened; the checks below rely on that order.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains(QLatin1String("account: ann@mivolane.test, errorCount:1")), qPrintable(lines.at(0)));
    // The line carries the failure counter as it stands before 1030 resets it.
    QVERIFY2(lines.at(1).contains(QLatin1String("account: ann@mivolane.test, errorCount:1")), qPrintable(lines.at(1)));
}

void TestLoginWindow::feedbackDialogIsKeptAndOutlivesTheWindow()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    // Searches the top-level widgets afresh on each call, which finds the dialog only because it
    // has no parent window.
    auto feedbackDialogs = [] {
        QList<FastFeedbackDialog*> dialogs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<FastFeedbackDialog*>(widget))
                dialogs << dialog;
        }
        return dialogs;
    };
    window->onActionFeedback();
    // The second call must bring back the dialog of the first and not make another.
    window->onActionFeedback();
    QCOMPARE(feedbackDialogs().size(), 1);
    QPointer<FastFeedbackDialog> dialog = feedbackDialogs().first();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->parent());

    // Without a parent it stays open when the login window goes away.
    delete window;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Nothing owns the dialog and cleanup() does not look for this type, so the test deletes it
    // itself.
    delete dialog.data();
}

ZK_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
