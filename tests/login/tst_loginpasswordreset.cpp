/*
 * Drives the forgotten-password pages of LoginWindow by clicking its form, with a FakeKorvSdk in
 * place of the real SDK. A click that passes the page's checks leaves a request in the fake, where
 * a test can read its arguments; answerCodeRequest() then plays the server's reply, and 0 lets the
 * window move on to the code page. The fake is installed once for the whole run, while init()
 * empties its request log and resets the password policy before every test. The password rule
 * itself is checked directly, without a window.
 */
#include "login/LoginPasswordResetPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/LoginWindow.h"
#include "app/PasswordStrength.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/LoginAnswers.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"

#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys under which the fake files its recorded requests: the first for sending a code, the second
// for setting the new password.
constexpr int kSendCodeSlot = 28;
constexpr int kResetSlot = 30;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// Setting a forgotten password by phone or by mail, and the password rule.
class TestLoginPasswordReset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passwordRule_data();
    void passwordRule();
    void phoneResetSendsOnceAndFinishes();
    void mailAddressChecksAndShortening();
    void refusedRequestsAreShown();
    void finishChecksPasswordBeforeCode_data();
    void finishChecksPasswordBeforeCode();

private:
    LoginWindow* _firstPage();

    // The adaptor is given this object's address, so it has to live as long as the tests use the
    // adaptor. As a member of the test object it does.
    FakeKorvSdk m_sdk;
};

void TestLoginPasswordReset::initTestCase()
{
    // The fake goes in before init(), so that the adaptor is already using it when it starts up.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Qt Test also runs this before each line of a data table. Without it, request counts would add up
// from test to test and the enterprise policy would leak out of finishChecksPasswordBeforeCode().
void TestLoginPasswordReset::init()
{
    m_sdk.clearRequests();
    adaptor()->signedInAccount().enterprisePasswordPolicy = false;
}

// The tests do not delete the window from _firstPage() themselves. Doing it here also covers a
// test that returns early on a failed check.
void TestLoginPasswordReset::cleanup()
{
    ZkTest::deleteSignInWindows();
}

// Opens the reset page the way a user does, through the sign-in page's link. The window has no
// parent and is left to cleanup().
LoginWindow* TestLoginPasswordReset::_firstPage()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    window->form()->bt_forgetCode->click();
    return window;
}

// The plain rule wants 8 to 16 characters with an upper-case letter, a lower-case letter and a
// digit; the second column wants a symbol on top. Characters outside ASCII add to the length but
// satisfy no class: "Ab1ñññññ" has 8 characters and passes the plain rule, while "Ññññññ11" fails
// it for lack of A-Z and a-z.
void TestLoginPasswordReset::passwordRule_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("withSymbol");
    QTest::newRow("7 characters") << QStringLiteral("Abcdef1") << false << false;
    QTest::newRow("8 characters") << QStringLiteral("Abcdefg1") << true << false;
    QTest::newRow("8 with a symbol") << QStringLiteral("Abcdef#1") << true << true;
    QTest::newRow("backslash counts as a symbol") << QStringLiteral("Abcdef\\1") << true << true;
    QTest::newRow("16 characters") << QStringLiteral("Abcdefghijklmn;1") << true << true;
    QTest::newRow("17 characters") << QStringLiteral("Abcdefghijklmno;1") << false << false;
    QTest::newRow("no digit") << QStringLiteral("Abcdefgh") << false << false;
    QTest::newRow("no upper case") << QStringLiteral("abcdefg1") << false << false;
    QTest::newRow("no lower case") << QStringLiteral("ABCDEFG1") << false << false;
    QTest::newRow("space is no symbol") << QStringLiteral("Abcde f1") << true << false;
    QTest::newRow("non-ASCII counts to the length") << QStringLiteral("Ab1ñññññ") << true << false;
    QTest::newRow("non-ASCII letters are no class") << QStringLiteral("Ññññññ11") << false << false;
}

void TestLoginPasswordReset::passwordRule()
{
    QFETCH(QString, password);
    QFETCH(bool, plain);
    QFETCH(bool, withSymbol);
    QCOMPARE(PasswordStrength::strongPasswordAuthentication(password, false), plain);
    QCOMPARE(PasswordStrength::strongPasswordAuthentication(password, true), withSymbol);
}

void TestLoginPasswordReset::phoneResetSendsOnceAndFinishes()
{
    LoginWindow* window = _firstPage();
    Ui::LoginWindow* ui = window->form();
    QCOMPARE(ui->stackedWidget->currentIndex(), 3);
    // The way in and the page's own buttons show they can be clicked.
    const QList<QAbstractButton*> clickable{ui->bt_forgetCode, ui->bt_tsvp_forgetPwd, ui->bt_back_2, ui->bt_next};
    for (QAbstractButton* button : clickable)
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The number has not been filled in yet, so the click must end in a message and send nothing.
    ui->bt_next->click();
    QCOMPARE(ui->label_phoneNum->text(), QStringLiteral("手机号输入有误，请检查后重新输入"));
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 0);

    ui->phoneNum->setText(QStringLiteral("13800000001"));
    ui->bt_next->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 1);
    const QVariantList sent = m_sdk.requests(kSendCodeSlot).at(0).arguments;
    // The number goes out with its country code and a hyphen, in the same form the notice and the
    // reset request use.
    QCOMPARE(sent.at(0).toByteArray(), QByteArray("+86-13800000001"));
    QCOMPARE(sent.at(2).toInt(), 1);
    // This argument tells phone from mail: 0 here, 1 in mailAddressChecksAndShortening().
    QCOMPARE(sent.at(3).toInt(), 0);
    ZkTest::answerCodeRequest(m_sdk, 0);
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageResetCode));
    QCOMPARE(ui->label_notice->text(), QStringLiteral("已向 +86-13800000001 发送验证码短信"));
    // The count already stands at 60 when the answer has been handled, but the button's text
    // changes with the first tick, so the text is waited for and reads 59.
    QCOMPARE(window->resetPages()->resendCountdown(), 60);
    // The next tick labels the button.
    QTRY_COMPARE(ui->bt_resend->text(), QStringLiteral("59s后重新发送"));
    QVERIFY(!ui->bt_resend->isEnabled());

    // Back and next again within the minute: the page, no second request.
    ui->bt_back_3->click();
    ui->bt_next->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageResetCode));
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 1);

    ui->lineEdit_verificationCode->setText(QStringLiteral("135790"));
    ui->lineEdit_newCode->setText(QStringLiteral("Reset-2025b"));
    ui->bt_finish->click();
    // Taken as a copy after the click, in the order address, new password, code.
    const QList<FakeKorvSdk::Request> resets = m_sdk.requests(kResetSlot);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(resets.at(0).arguments,
             (QVariantList{QByteArray("+86-13800000001"), QByteArray("Reset-2025b"), QByteArray("135790"), 0}));
}

void TestLoginPasswordReset::mailAddressChecksAndShortening()
{
    LoginWindow* window = _firstPage();
    Ui::LoginWindow* ui = window->form();
    ui->bt_emailFindCode->click();
    QCOMPARE(ui->label_findCode->text(), QStringLiteral("邮箱号找回密码"));
    ui->bt_next->click();
    QCOMPARE(ui->label_phoneNum->text(), QStringLiteral("请输入邮箱"));
    // An empty field and a malformed address get different messages, and neither may lead to a
    // request.
    ui->phoneNum->setText(QStringLiteral("not-an-address"));
    ui->bt_next->click();
    QCOMPARE(ui->label_phoneNum->text(), QStringLiteral("邮箱格式错误"));
    QCOMPARE(m_sdk.requests(kSendCodeSlot).size(), 0);

    const QString address = QStringLiteral("abcdefghijk@mivolane.tt"); // 23 characters
    ui->phoneNum->setText(address);
    ui->bt_next->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(3).toInt(), 1);
    ZkTest::answerCodeRequest(m_sdk, 0);
    // 23 characters are one too many to be shown whole: the first 11 and the last 11 stay, and the
    // dots replace what lies between, here just the "@". At 22 characters the two halves cover
    // everything, so the address comes back unchanged.
    QCOMPARE(ui->label_notice->text(), QStringLiteral("已向 abcdefghijk...mivolane.tt 发送验证码信息"));
    QCOMPARE(LoginPasswordResetPages::shortenedAddress(address.left(22)), address.left(22));

    // Back from mail mode goes to phone mode, then to the sign-in page.
    ui->stackedWidget->setCurrentIndex(3);
    ui->bt_back_2->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 3);
    QCOMPARE(ui->label_findCode->text(), QStringLiteral("手机号找回密码"));
    ui->bt_back_2->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
}

void TestLoginPasswordReset::refusedRequestsAreShown()
{
    LoginWindow* window = _firstPage();
    Ui::LoginWindow* ui = window->form();
    ui->phoneNum->setText(QStringLiteral("13800000001"));
    ui->bt_next->click();
    // Any code but 0 would do to stand for a refusal here; the page must stay and show some
    // message, whose wording is left open.
    ZkTest::answerCodeRequest(m_sdk, 2015);
    QCOMPARE(ui->stackedWidget->currentIndex(), 3);
    QVERIFY(!ui->label_phoneNum->text().isEmpty());

    // The number is still in the field, so a second click is enough to ask again.
    ui->bt_next->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    // At the count's end the button offers a resend; a refused resend is not shown.
    window->resetPages()->setResendCountdown(0);
    // Setting the count does not relabel the button at once; the text follows with the next tick,
    // hence the wait. It spares the test the full minute.
    QTRY_COMPARE(ui->bt_resend->text(), QStringLiteral("重新发送"));
    QVERIFY(ui->bt_resend->isEnabled());
    ui->bt_resend->click();
    // The count restarts on the click itself, before any answer. That is why the button is
    // disabled again even though the resend is then refused.
    QCOMPARE(window->resetPages()->resendCountdown(), 60);
    ZkTest::answerCodeRequest(m_sdk, 2015);
    QTRY_VERIFY(!ui->bt_resend->isEnabled());
    QVERIFY(ui->label_NewPasswordErr->text().isEmpty());
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageResetCode));
}

// The weak password comes with a code that is too short as well, and the password message has to
// win. With a good password the same code still blocks the request but leaves the password label
// empty. The enterprise line has a full 6-digit code, so the missing symbol is its sole obstacle.
void TestLoginPasswordReset::finishChecksPasswordBeforeCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enterprise");
    QTest::addColumn<QString>("passwordError");
    QTest::newRow("5-digit code, good password") << "13579" << "Reset-2025b" << false << QString();
    QTest::newRow("5-digit code, weak password") << "13579" << "reset" << false
                                                 << QStringLiteral("密码由8~16位数字、大小写字母组成");
    QTest::newRow("enterprise wants a symbol") << "135790" << "Reset2025b" << true
                                               << QStringLiteral("8-16位数字、大小写字母和字符组成");
}

void TestLoginPasswordReset::finishChecksPasswordBeforeCode()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, enterprise);
    QFETCH(QString, passwordError);
    LoginWindow* window = _firstPage();
    Ui::LoginWindow* ui = window->form();
    ui->phoneNum->setText(QStringLiteral("13800000001"));
    ui->bt_next->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    // Set after the window is open, so the policy has to be looked up when Finish is clicked and
    // not when the page is built.
    adaptor()->signedInAccount().enterprisePasswordPolicy = enterprise;
    ui->lineEdit_verificationCode->setText(code);
    ui->lineEdit_newCode->setText(password);
    ui->bt_finish->click();
    QCOMPARE(m_sdk.requests(kResetSlot).size(), 0);
    // text() returns a copy, so the line breaks are stripped for the comparison and the label
    // keeps them. The expected texts need not know where the message wraps.
    QCOMPARE(ui->label_NewPasswordErr->text().remove(QLatin1Char('\n')), passwordError);
}

ZK_TEST_MAIN(TestLoginPasswordReset)
#include "tst_loginpasswordreset.moc"
