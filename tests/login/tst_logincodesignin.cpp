/*
 * Drives the login window's text-message code sign-in and the two-step pages against a fake SDK. A
 * test fills in the form and triggers a request, reads what the fake recorded under a slot number,
 * then plays the server's answer and checks the page, the tip or the next request. The adaptor is
 * shared by the whole process and is started once over the fake, so the tests also share one
 * request log, which is emptied before every test and data row. Order matters inside a test: a
 * code request or sign-in has to be made before its answer is played.
 */
#include "app/ErrorCodeHelper.h"
#include "login/LoginTwoStepPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/LoginWindow.h"
#include "login/PhoneAreaSelect.h"
#include "login/ZkResendCountdown.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui/framework/ImageButton.h"
#include "support/FakeKorvSdk.h"
#include "support/LoginAnswers.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys under which the fake files its recorded requests. They have to match the fake's own
// numbering: with a wrong key requests() would find nothing, and the checks that expect no request
// would pass without testing anything.
constexpr int kLoginSlot = 14;
constexpr int kCodeLoginSlot = 15;
constexpr int kSendCodeSlot = 28;
constexpr int kEnterpriseConfigSlot = 34;

// Looked up on each call, so no copy of the pointer is held from before initTestCase() sets the
// SDK up.
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// Signing in with a text-message code and the second step of two-step
// accounts, against the in-process SDK.
class TestLoginCodeSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once per
    // row, with init() and cleanup() around every row.
    void codeRequestChecksChineseNumbers_data();
    void codeRequestChecksChineseNumbers();
    void buttonCountsDownAndReturns();
    void refusalShowsItsTextAndFreesTheButton();
    void answeredCodeSignsIn();
    void signInWaitsForAnAnsweredCode();
    void pickerChangesTheAreaCode();
    void twoStepFromPasswordAsksForACode();
    void twoStepFromCodeAsksForThePassword();
    void twoStepMessageWithoutAccount_data();
    void twoStepMessageWithoutAccount();
    void twoStepCodeRefusalKeepsCounting();

private:
    // Both helpers return a heap window that the tests never delete themselves; cleanup() does it,
    // so a test that stops at a failed check leaves nothing behind for the next one.
    LoginWindow* _codeTab();
    LoginWindow* _passwordSignIn(const QString& account);

    // The adaptor is given this object's address, so it has to live as long as the tests do. That
    // is why it is a member and not a local of initTestCase().
    FakeKorvSdk m_sdk;
};

void TestLoginCodeSignIn::initTestCase()
{
    // The fake goes in before init(), so that the adaptor starts on it. A result of 0 means the
    // start succeeded, which the later tests rely on.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLoginCodeSignIn::init()
{
    // The log outlives a single test. Without this, the checks for exactly 0 or 1 requests would
    // also count those of earlier tests and rows.
    m_sdk.clearRequests();
}

void TestLoginCodeSignIn::cleanup()
{
    ZkTest::deleteSignInWindows();
}

// Gives a window already switched to the code tab, by calling the slot directly. The window is not
// shown; a test that asks about real visibility has to call show() itself.
LoginWindow* TestLoginCodeSignIn::_codeTab()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    window->onVerifyLoginChange();
    return window;
}

// Returns with the sign-in under way and unanswered, so that the caller can choose the refusal.
// The account goes in as the combo box's edit text, as if typed, and not as one of its entries.
LoginWindow* TestLoginCodeSignIn::_passwordSignIn(const QString& account)
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    window->form()->tv_account->setEditText(account);
    window->form()->tv_password->setText(QStringLiteral("Demo-2024!"));
    window->onLoginClicked();
    return window;
}

// One digit too few, one too many and the 11 digits accepted under +86, so that a check for only a
// minimum or only a maximum length would fail a row.
void TestLoginCodeSignIn::codeRequestChecksChineseNumbers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("sent");
    QTest::newRow("10 digits") << QStringLiteral("1380000000") << false;
    QTest::newRow("12 digits") << QStringLiteral("138000000001") << false;
    QTest::newRow("11 digits") << QStringLiteral("13800000000") << true;
}

void TestLoginCodeSignIn::codeRequestChecksChineseNumbers()
{
    QFETCH(QString, digits);
    QFETCH(bool, sent);
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    ui->le_phone->setText(digits);
    QTest::mouseClick(window->codeFlow()->sendButton(), Qt::LeftButton);

    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kSendCodeSlot);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (sent) {
        // The number is sent as plus sign, area code, hyphen and digits: 86 and 13800000000 become
        // +86-13800000000.
        QCOMPARE(requests.at(0).arguments.at(0).toByteArray(), QByteArray("+86-13800000000"));
        QCOMPARE(requests.at(0).arguments.at(2).toInt(), 0);
        QCOMPARE(requests.at(0).arguments.at(3).toInt(), 0);
        QCOMPARE(ui->lb_verify_error->text(), QStringLiteral("验证码已发送"));
    } else {
        QCOMPARE(ui->lb_verify_error->text(), QStringLiteral("手机号输入有误，请重新输入"));
        // A number refused before sending must not start the countdown, or the user would have to
        // wait before sending the corrected one.
        QVERIFY(window->codeFlow()->sendButton()->isEnabled());
    }
}

// Calls onTick() by hand, so that the full minute is covered without waiting for it.
void TestLoginCodeSignIn::buttonCountsDownAndReturns()
{
    LoginWindow* window = _codeTab();
    QPushButton* send = window->codeFlow()->sendButton();
    window->form()->le_phone->setText(QStringLiteral("13800000000"));
    send->click();
    // The button is locked as soon as the request goes out, before any answer; this keeps a second
    // click from sending another one.
    QVERIFY(!send->isEnabled());
    QStringList shown{send->text()};
    for (int tick = 0; tick < 60; ++tick) {
        window->codeFlow()->resendCountdown()->onTick();
        shown.append(send->text());
    }
    // Entry 0 is the text right after the click and entry n the text after n ticks, showing 60 - n
    // seconds: entry 1 reads 59 and entry 59 reads 1. The 60th tick restores the caption and
    // enables the button instead of showing 0.
    QCOMPARE(shown.first(), QStringLiteral("60秒后可重新发送"));
    QCOMPARE(shown.at(1), QStringLiteral("59秒后可重新发送"));
    QCOMPARE(shown.at(59), QStringLiteral("1秒后可重新发送"));
    QCOMPARE(shown.last(), QStringLiteral("发送验证码"));
    QVERIFY(send->isEnabled());
}

void TestLoginCodeSignIn::refusalShowsItsTextAndFreesTheButton()
{
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    ui->le_phone->setText(QStringLiteral("13800000000"));
    window->codeFlow()->sendButton()->click();
    // The answer carries its own text with markup in it. The tip is compared with the helper's
    // description for 2015, so none of that text may reach the user.
    ZkTest::answerCodeRequest(m_sdk, 2015, "<b>server words</b>");
    QVERIFY(window->codeFlow()->sendButton()->isEnabled());
    QCOMPARE(window->codeFlow()->sendButton()->text(), QStringLiteral("发送验证码"));
    // The tip may be broken into lines to fit, so line breaks are taken out before the comparison.
    // This changes only the copy returned by text(), not the label.
    QCOMPARE(ui->lb_verify_error->text().remove(QLatin1Char('\n')),
             ErrorCodeHelper::instance()->apiResponseDescription(2015));
    QVERIFY(window->codeFlow()->codeRequestFailed());

    // A refused request blocks the sign-in until a later one succeeds.
    ui->le_verify->setText(QStringLiteral("123456"));
    // The slot is called directly because click() does nothing on a disabled button; this way the
    // slot's own guard is tested too.
    window->onLoginClicked();
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).size(), 0);
}

void TestLoginCodeSignIn::answeredCodeSignsIn()
{
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    ui->le_phone->setText(QStringLiteral("13800000000"));
    window->codeFlow()->sendButton()->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    ui->le_verify->setText(QStringLiteral("246810"));
    // Enabled only now that a code request was answered with 0 and a code is typed. It is checked
    // before the click, which would be ignored on a disabled button.
    QVERIFY(ui->bt_login->isEnabled());
    ui->bt_login->click();
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kCodeLoginSlot);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).arguments.at(0).toByteArray(), QByteArray("+86-13800000000"));
    QCOMPARE(requests.at(0).arguments.at(1).toByteArray(), QByteArray("246810"));
    QCOMPARE(requests.at(0).arguments.at(3).toBool(), true);
    // The window stays on the signing-in page until the answer arrives; the refusal below is what
    // brings it back.
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));

    // The code tab's own refusals come back to its tip.
    ZkTest::refuseSignIn(m_sdk, 2016, QString());
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageSignIn));
    QCOMPARE(ui->lb_verify_error->text().remove(QLatin1Char('\n')),
             ErrorCodeHelper::instance()->apiResponseDescription(2016));
}

// Both fields are filled, but no code was ever requested. The button has to stay disabled, and
// calling the slot past the button must send nothing either.
void TestLoginCodeSignIn::signInWaitsForAnAnsweredCode()
{
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    ui->le_phone->setText(QStringLiteral("13800000000"));
    ui->le_verify->setText(QStringLiteral("246810"));
    QVERIFY(!ui->bt_login->isEnabled());
    window->onLoginClicked();
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).size(), 0);
}

void TestLoginCodeSignIn::pickerChangesTheAreaCode()
{
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    // isVisible() is true only when the whole chain of parents is shown, so the picker checks
    // below need a shown window. isVisibleTo() asks only about the arrow within its own field and
    // so works on any page.
    window->show();
    // The code tab's field shows its arrow; the reset and registration code
    // fields hide theirs, their country names keep them.
    QVERIFY(ui->le_select_countryCode->actionButton()->isVisibleTo(ui->le_select_countryCode));
    ui->stackedWidget->setCurrentIndex(3);
    QVERIFY(!ui->le_countryCode->actionButton()->isVisibleTo(ui->le_countryCode));
    QVERIFY(ui->le_countryName->actionButton()->isVisibleTo(ui->le_countryName));
    ui->stackedWidget->setCurrentIndex(5);
    QVERIFY(!ui->le_register1_countrycode->actionButton()->isVisibleTo(ui->le_register1_countrycode));
    QVERIFY(ui->le_register1_countryname->actionButton()->isVisibleTo(ui->le_register1_countryname));
    ui->stackedWidget->setCurrentIndex(0);
    window->codeFlow()->countryCodebylogin();
    PhoneAreaSelect* picker = window->codeFlow()->loginPicker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), window);
    // Calls the picker's callback with an area code and a country name, standing in for a choice
    // from the list.
    picker->m_callback(1, QStringLiteral("Canada"));
    QCOMPARE(ui->le_select_countryCode->text(), QStringLiteral("+1"));
    // Any number of digits under another code.
    ui->le_phone->setText(QStringLiteral("55"));
    window->codeFlow()->sendButton()->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 1);
    // Two digits go out as +1-55, so the 11-digit rule must not be applied to other area codes.
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(0).toByteArray(), QByteArray("+1-55"));

    // A country chosen for the password reset becomes the window's area code
    // too, without changing the code tab's field.
    ui->stackedWidget->setCurrentIndex(3);
    window->codeFlow()->countryCodebyForgetCode();
    window->codeFlow()->forgetPicker()->m_callback(852, QStringLiteral("香港"));
    QCOMPARE(ui->le_countryCode->text(), QStringLiteral("+852"));
    QCOMPARE(ui->le_countryName->text(), QStringLiteral("香港"));
    // The area code is one value for the whole window, while each field keeps its own text: it is
    // 852 now, although the code tab still shows +1.
    QCOMPARE(window->codeFlow()->areaCode(), 852);
    QCOMPARE(ui->le_select_countryCode->text(), QStringLiteral("+1"));
    window->codeFlow()->countryCodebyForgetCode();
    ui->stackedWidget->setCurrentIndex(0);

    // The field toggles the picker; a press elsewhere on the window closes it.
    window->codeFlow()->countryCodebylogin();
    // The picker opened at the start is still open, because the callback was called without
    // closing it. So this first call hides it and the next one shows it again.
    QVERIFY(picker->isHidden());
    window->codeFlow()->countryCodebylogin();
    QVERIFY(picker->isVisible());
    // Five pixels in from the lower left corner. The point has to lie outside both the field and
    // the picker for the press to count as elsewhere.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, window->height() - 5));
    QVERIFY(picker->isHidden());
}

void TestLoginCodeSignIn::twoStepFromPasswordAsksForACode()
{
    LoginWindow* window = _passwordSignIn(QStringLiteral("demo@mivolane.test"));
    Ui::LoginWindow* ui = window->form();
    // The refusal names the account to verify. It is split at the hyphen: +852-12345678 fills the
    // country field with +852 and the account field with 12345678.
    ZkTest::refuseSignIn(m_sdk, 2043, QStringLiteral("{\"account\":\"+852-12345678\"}"));

    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageTwoStepCode));
    QVERIFY(ui->label_login_error->isHidden());
    QCOMPARE(ui->le_tsvc_countryCode->text(), QStringLiteral("+852"));
    QVERIFY(!ui->le_tsvc_countryCode->isEnabled());
    QCOMPARE(ui->le_tsvc_account->text(), QStringLiteral("12345678"));

    ui->bt_tsvc_getCaptcha->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 1);
    // The two fields are joined again into the form the server gave, so the area code is that of
    // the account and not the default +86.
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(0).toByteArray(), QByteArray("+852-12345678"));
    ZkTest::answerCodeRequest(m_sdk, 0);

    // Empty code: reported, nothing sent.
    ui->bt_tsvc_login->click();
    QCOMPARE(ui->lb_tsvc_error->text(), QStringLiteral("请输入验证码"));
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).size(), 0);

    ui->le_tsvc_captcha->setText(QStringLiteral("246810"));
    ui->bt_tsvc_login->click();
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kCodeLoginSlot).at(0).arguments.at(0).toByteArray(), QByteArray("+852-12345678"));
    // A failed second step stays on its page with the text.
    ZkTest::refuseSignIn(m_sdk, 2016, QString());
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageTwoStepCode));
    QCOMPARE(ui->lb_tsvc_error->text().remove(QLatin1Char('\n')),
             ErrorCodeHelper::instance()->apiResponseDescription(2016));
}

void TestLoginCodeSignIn::twoStepFromCodeAsksForThePassword()
{
    LoginWindow* window = _codeTab();
    Ui::LoginWindow* ui = window->form();
    ui->le_phone->setText(QStringLiteral("13800000000"));
    window->codeFlow()->sendButton()->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    ui->le_verify->setText(QStringLiteral("246810"));
    window->onLoginClicked();
    ZkTest::refuseSignIn(m_sdk, 2043, QStringLiteral("{\"account\":\"+86-13800000000\"}"));
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageTwoStepPassword));
    QCOMPARE(ui->le_tsvp_account->text(), QStringLiteral("13800000000"));
    // The code tab's tip line is shown for every refusal, this one too.
    QVERIFY(!ui->lb_verify_error->isHidden());

    ui->bt_tsvp_login->click();
    QCOMPARE(ui->lb_tsvp_error->text(), QStringLiteral("请输入密码"));
    ui->le_tsvp_pwd->setText(QStringLiteral("Demo-2024!"));
    ui->bt_tsvp_login->click();
    const QList<FakeKorvSdk::Request> logins = m_sdk.requests(kLoginSlot);
    // Exactly one, so the attempt with the empty password above was stopped before it reached the
    // SDK.
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.at(0).arguments.at(0).toByteArray(), QByteArray("+86-13800000000"));
    QCOMPARE(logins.at(0).arguments.at(1).toByteArray(), QByteArray("Demo-2024!"));

    // A second step refused for the enterprise's password rules asks about
    // the enterprise of the account the page shows, last.
    ZkTest::refuseSignIn(m_sdk, 2040, QString());
    // Earlier steps may have asked for this too, so the test looks at the last request and not at
    // their number.
    const QList<FakeKorvSdk::Request> asked = m_sdk.requests(kEnterpriseConfigSlot);
    QVERIFY(!asked.isEmpty());
    // Asked with the bare number, although the sign-in itself went out with +86- in front.
    QCOMPARE(asked.last().arguments.at(0).toByteArray(), QByteArray("13800000000"));
}

void TestLoginCodeSignIn::twoStepMessageWithoutAccount_data()
{
    // No message here names an account: two are JSON without the key, one is not JSON and one is
    // empty. The page therefore has to work out the number from what the user typed.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typedAccount");
    QTest::addColumn<QString>("shownNumber");
    // The fall-back strips only the leading dialling prefix, not the same
    // digits inside the number.
    QTest::newRow("prefixed") << QStringLiteral("{}") << QStringLiteral("+86-13886000086")
                              << QStringLiteral("13886000086");
    QTest::newRow("not JSON") << QStringLiteral("refused") << QStringLiteral("86-13886000086")
                              << QStringLiteral("13886000086");
    QTest::newRow("plain") << QString() << QStringLiteral("13886000086") << QStringLiteral("13886000086");
    // Every "+" and "-" goes, wherever it stands.
    QTest::newRow("no hyphen") << QStringLiteral("{}") << QStringLiteral("+8613886000086")
                               << QStringLiteral("13886000086");
    // Without its hyphens this is 13886000086, which does not begin with 86, so nothing more is
    // cut off. In the row before, +8613886000086 first loses its plus sign and then the leading
    // 86.
    QTest::newRow("grouped") << QStringLiteral("{}") << QStringLiteral("138-8600-0086")
                             << QStringLiteral("13886000086");
}

void TestLoginCodeSignIn::twoStepMessageWithoutAccount()
{
    QFETCH(QString, message);
    QFETCH(QString, typedAccount);
    QFETCH(QString, shownNumber);
    LoginWindow* window = _passwordSignIn(typedAccount);
    Ui::LoginWindow* ui = window->form();
    ZkTest::refuseSignIn(m_sdk, 2043, message);
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageTwoStepCode));
    QCOMPARE(ui->le_tsvc_countryCode->text(), QStringLiteral("+86"));
    QCOMPARE(ui->le_tsvc_account->text(), shownNumber);
    // The code shown is the code used.
    QCOMPARE(window->codeFlow()->areaCode(), 86);
    ui->bt_tsvc_getCaptcha->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(0).toByteArray(),
             QByteArray("+86-") + shownNumber.toUtf8());
}

void TestLoginCodeSignIn::twoStepCodeRefusalKeepsCounting()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    // Opens the page directly with the text a 2043 refusal would carry, so no sign-in has to be
    // played first.
    window->twoStepPages()->_jumpToTwoStepVerifyPage(QStringLiteral("{\"account\":\"+86-13800000000\"}"));
    ui->bt_tsvc_getCaptcha->click();
    ZkTest::answerCodeRequest(m_sdk, 2015);
    QCOMPARE(ui->lb_tsvc_error->text().remove(QLatin1Char('\n')),
             ErrorCodeHelper::instance()->apiResponseDescription(2015));
    // Unlike the code tab, where a refusal frees the button at once, this page lets the countdown
    // run on.
    QVERIFY(!ui->bt_tsvc_getCaptcha->isEnabled());
    // Only the end of the text is compared, because the seconds in front of it depend on how far
    // the countdown has got.
    QVERIFY(ui->bt_tsvc_getCaptcha->text().endsWith(QStringLiteral("秒后可重新发送")));
    // The answer went to the two-step page, not to the code tab.
    QVERIFY(!window->codeFlow()->codeRequestFailed());
}

ZK_TEST_MAIN(TestLoginCodeSignIn)
#include "tst_logincodesignin.moc"
