#include "login/AgreementLabelText.h"
#include "login/LoginRegistrationPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/LoginWindow.h"
#include "login/RegistrationNameFilter.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/BaseLineEdit.h"
#include "support/LoginAnswers.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"

#include "login/LoginPasswordResetPages.h"
#include "login/LoginTwoStepPages.h"
#include "app/ZkTools.h"

#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kRegisterSlot = 21;
constexpr int kSendCodeSlot = 28;
constexpr int kCheckCodeSlot = 29;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
} // namespace

// Registering a new number on the login window's pages, and the rules they use.
class TestLoginRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nameFilter_data();
    void nameFilter();
    void agreementLineBreaks_data();
    void agreementLineBreaks();
    void threePagesRegister();
    void textBrokenToTheLabelsOwnWidth();
    void pickerFieldsGetTheirArrowWhenTheirPageShows();
    void refusalsStayOnTheirPages();
    void unknownNumberGetsThePersonalPage();

private:
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }

    FakeKorvSdk m_sdk;
};

void TestLoginRegistration::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLoginRegistration::init()
{
    m_sdk.clearRequests();
}

void TestLoginRegistration::cleanup()
{
    ZkTest::deleteSignInWindows();
}

void TestLoginRegistration::nameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("serverList");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("allowed");
    QTest::newRow("emoji") << QStringLiteral("Ann") + kEmoji << QString() << QStringLiteral("Ann") + kEmoji
                           << QStringLiteral("Ann");
    QTest::newRow("two spaces") << QStringLiteral(" Ann  Lee ") << QString() << QStringLiteral("Ann Lee")
                                << QStringLiteral("Ann Lee");
    QTest::newRow("Chinese and full-width") << QStringLiteral("张三（Ａ）") << QString()
                                            << QStringLiteral("张三（Ａ）") << QStringLiteral("张三（Ａ）");
    QTest::newRow("server list") << QStringLiteral("ab 12") << QStringLiteral("a-z;0-9;") << QStringLiteral("ab 12")
                                 << QStringLiteral("ab12");
    QTest::newRow("server list with escapes") << QStringLiteral("ab 12") << QStringLiteral("\\u0061-\\u007a;\\u0020;")
                                              << QStringLiteral("ab 12") << QStringLiteral("ab ");
    // An invalid list must not erase the name: the built-in rule judges.
    QTest::newRow("invalid server list") << QStringLiteral("Ann") + kEmoji << QStringLiteral("z-a;")
                                         << QStringLiteral("Ann") + kEmoji << QStringLiteral("Ann");
}

void TestLoginRegistration::nameFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, serverList);
    QFETCH(QString, simplified);
    QFETCH(QString, allowed);
    const RegistrationNameFilter::Result result = RegistrationNameFilter::apply(typed, serverList);
    QCOMPARE(result.simplified, simplified);
    QCOMPARE(result.allowed, allowed);
}

void TestLoginRegistration::agreementLineBreaks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("advance");
    QTest::addColumn<QStringList>("expected");
    const QStringList whole{QStringLiteral("我已阅读并同意"), QStringLiteral("《服务协议》"), QStringLiteral("和"),
                            QStringLiteral("《隐私政策》")};
    QTest::newRow("fits") << 400 << 300 << whole;
    // 23 characters of 10 pixels, 15 a line in 2 lines plus the rest: each cut
    // falls where the characters run out, inside a name too.
    QTest::newRow("two lines and the rest")
        << 150 << 230
        << QStringList{QStringLiteral("我已阅读并同意"), QStringLiteral("《服务协议<br/>》"), QStringLiteral("和"),
                       QStringLiteral("《隐私政<br/>策》<br/>")};
    // 2.3 lines round down to 2; a chunk loses one character for each "#" in it.
    QTest::newRow("ten a line")
        << 100 << 230
        << QStringList{QStringLiteral("我已阅读并同意"), QStringLiteral("《<br/>服务协议》"), QStringLiteral("和"),
                       QStringLiteral("<br/>《隐私政策》<br/>")};
    QTest::newRow("zero width") << 0 << 300 << whole;
    // Fewer pixels than characters: the average character width is 0.
    QTest::newRow("zero average width") << 5 << 10 << whole;
}

void TestLoginRegistration::agreementLineBreaks()
{
    QFETCH(int, width);
    QFETCH(int, advance);
    QFETCH(QStringList, expected);
    const QStringList pieces{QStringLiteral("我已阅读并同意"), QStringLiteral("《服务协议》"), QStringLiteral("和"),
                             QStringLiteral("《隐私政策》")};
    const QStringList parts = AgreementLabelText::breakPieces(pieces, width, advance);
    QCOMPARE(parts, expected);
    // No character is lost.
    QCOMPARE(parts.join(QLatin1Char('#')).remove(QStringLiteral("<br/>")), pieces.join(QLatin1Char('#')));
}

void TestLoginRegistration::threePagesRegister()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    ui->bt_register->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 5);
    QVERIFY(!ui->bt_register1_next->isEnabled());
    ui->checkBox->click();
    QVERIFY(ui->bt_register1_next->isEnabled());
    ui->le_register1_phonenum->setText(QStringLiteral("13700000000"));
    ui->bt_register1_next->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(0).toByteArray(), QByteArray("+86-13700000000"));
    QCOMPARE(m_sdk.requests(kSendCodeSlot).at(0).arguments.at(2).toInt(), 2);
    ZkTest::answerCodeRequest(m_sdk, 0);
    QCOMPARE(ui->stackedWidget->currentIndex(), 6);
    QCOMPARE(ui->lb_register2_notice->text(), QStringLiteral("已向+86-13700000000发送验证码短信"));

    ui->le_register2_verificationcode->setText(QStringLiteral("112233"));
    ui->bt_register2_next->click();
    QCOMPARE(m_sdk.requests(kCheckCodeSlot).at(0).arguments,
             (QVariantList{QByteArray("86-13700000000"), QByteArray("112233")}));
    ZkTest::answerCodeCheck(m_sdk, 0);
    QCOMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PageRegisterStep3));

    // The name filter works on edits by the user.
    QTest::keyClicks(ui->le_register3_name, QStringLiteral("Ann"));
    ui->le_register3_name->insert(kEmoji);
    emit ui->le_register3_name->textEdited(ui->le_register3_name->text());
    QCOMPARE(ui->le_register3_name->text(), QStringLiteral("Ann"));
    QCOMPARE(ui->bt_register3_warning->text(), QStringLiteral("不支持输入表情和特殊符号"));

    ui->le_register3_code->setText(QStringLiteral("weak"));
    ui->bt_register3_finish->click();
    QCOMPARE(ui->bt_register3_warning->text(), QStringLiteral("密码由8-16位数字、大小写字母组成"));
    ui->le_register3_code->setText(QStringLiteral("Fresh-2025a"));
    ui->le_register3_email->setText(QStringLiteral("no-address"));
    ui->bt_register3_finish->click();
    QCOMPARE(ui->bt_register3_warning->text(), QStringLiteral("邮件格式错误"));
    QCOMPARE(m_sdk.requests(kRegisterSlot).size(), 0);

    ui->le_register3_email->clear();
    ui->bt_register3_finish->click();
    QVERIFY(!ui->bt_register3_finish->isEnabled());
    const QVariantList registration = m_sdk.requests(kRegisterSlot).at(0).arguments;
    QCOMPARE(registration.mid(0, 5), (QVariantList{QByteArray(""), QByteArray("+86-13700000000"), QByteArray("Ann"),
                                                   QByteArray("Fresh-2025a"), QByteArray("112233")}));

    // A refusal frees the button again.
    QSignalSpy errors(adaptor(), &KorvSdkAdaptor::sigRegisterNewUserError);
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkNewRegisterResult refusal;
        refusal.resultCode = 2032;
        callbacks.onRegisterNewUserError(refusal);
    });
    QTRY_COMPARE(errors.count(), 1);
    QTRY_VERIFY(ui->bt_register3_finish->isEnabled());
}

// The agreement line and the two-step tips are broken into lines by hand to
// their labels' widths, which their pages only have once they are on screen.
void TestLoginRegistration::textBrokenToTheLabelsOwnWidth()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    ui->bt_register->click();
    QLabel* agreement = ui->lb_register1_1;
    QTRY_VERIFY(agreement->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(agreement->text().contains(QLatin1String("<a href=")));
    const QString shown = agreement->text();
    AgreementLabelText::apply(agreement, QString());
    const QString atOwnWidth = agreement->text();
    QCOMPARE(shown.count(QLatin1String("<br/>")), atOwnWidth.count(QLatin1String("<br/>")));

    ui->bt_register1_back->click();
    window->twoStepPages()->_jumpToTwoStepVerifyPage(QString());
    QLabel* tips = ui->lb_tsvc_tips;
    QTRY_VERIFY(tips->isVisible());
    QCoreApplication::processEvents();
    // The tips are broken again to their label's width when the window shows.
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString source = QStringLiteral("管理员提高了密码的安全强度，输入手机验证，才能登录");
    QString expected = source;
    QCOMPARE(tips->text(), ZkTools::textWrapContent(tips, expected));
}

// The area-code fields of the registration page are read-only pickers: the
// country name shows its arrow, the code field's own button is hidden.
void TestLoginRegistration::pickerFieldsGetTheirArrowWhenTheirPageShows()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto arrowOf = [](BaseLineEdit* field) {
        return field->findChild<ImageButton*>(QString(), Qt::FindDirectChildrenOnly);
    };
    ui->bt_register->click();
    QTRY_VERIFY(ui->le_register1_countryname->isVisible());
    for (BaseLineEdit* field : {ui->le_register1_countrycode, ui->le_register1_countryname}) {
        QVERIFY(field->isReadOnly());
        QVERIFY(arrowOf(field));
    }
    QVERIFY(!arrowOf(ui->le_register1_countrycode)->isVisible());
    QVERIFY(arrowOf(ui->le_register1_countryname)->isVisible());
}

void TestLoginRegistration::refusalsStayOnTheirPages()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    ui->bt_register->click();
    ui->checkBox->click();
    ui->le_register1_phonenum->setText(QStringLiteral("13800000001"));
    ui->bt_register1_next->click();
    ZkTest::answerCodeRequest(m_sdk, 2032);
    QCOMPARE(ui->stackedWidget->currentIndex(), 5);
    QVERIFY(ui->label_register1_info->isVisibleTo(window));
    QVERIFY(!ui->label_register1_info->text().isEmpty());

    ui->bt_register1_next->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    ui->bt_register2_next->click();
    ZkTest::answerCodeCheck(m_sdk, 2016);
    QCOMPARE(ui->stackedWidget->currentIndex(), 6);
    QVERIFY(!ui->lb_register2__warning->text().isEmpty());

    // A resend restarts the count; its refusal is not shown on the page.
    ui->bt_register2_resend->setEnabled(true);
    window->resetPages()->setResendCountdown(0);
    ui->bt_register2_resend->click();
    QCOMPARE(m_sdk.requests(kSendCodeSlot).last().arguments.at(0).toByteArray(), QByteArray("86-13800000001"));
    QCOMPARE(window->resetPages()->resendCountdown(), 60);
    QVERIFY(ui->lb_register2__warning->text().isEmpty());
    ZkTest::answerCodeRequest(m_sdk, 2015);
    QVERIFY(ui->lb_register2__warning->text().isEmpty());
    QCOMPARE(ui->stackedWidget->currentIndex(), 6);

    // Leaving backwards while the count runs stops it.
    ui->bt_register2_back->click();
    QCOMPARE(ui->bt_register2_resend->text(), QStringLiteral("发送"));
    QCOMPARE(window->resetPages()->resendCountdown(), 0);
    QCOMPARE(ui->stackedWidget->currentIndex(), 5);
}

void TestLoginRegistration::unknownNumberGetsThePersonalPage()
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    Ui::LoginWindow* ui = window->form();
    window->onVerifyLoginChange();
    ui->le_phone->setText(QStringLiteral("13900000000"));
    window->codeFlow()->sendButton()->click();
    ZkTest::answerCodeRequest(m_sdk, 0);
    ui->le_verify->setText(QStringLiteral("246810"));
    window->onLoginClicked();
    ZkTest::refuseSignIn(m_sdk, 2004);
    QTRY_COMPARE(ui->stackedWidget->currentIndex(), int(LoginWindow::PagePersonalInfo));
    QVERIFY(!ui->pushButton_setupPersonalInfo_ok->isEnabled());
    QVERIFY(ui->lb_setupPersonalInfo_policy->text().contains(QLatin1String("/agreement/privacy-agreement.html")));

    // Page 10 simplifies white space as the user types, yet a space typed
    // after a word stays for the next one.
    ui->lineEdit_setupPersonalInfo_name->setFocus();
    QTest::keyClicks(ui->lineEdit_setupPersonalInfo_name, QStringLiteral(" Ann  Lee"));
    QCOMPARE(ui->lineEdit_setupPersonalInfo_name->text(), QStringLiteral("Ann Lee"));

    ui->checkBox_2->setChecked(true);
    ui->lineEdit__setupPersonalInfo_pwd->setText(QStringLiteral("Fresh-2025a"));
    ui->pushButton_setupPersonalInfo_ok->click();
    const QVariantList registration = m_sdk.requests(kRegisterSlot).at(0).arguments;
    QCOMPARE(registration.mid(0, 5), (QVariantList{QByteArray(""), QByteArray("+86-13900000000"),
                                                   QByteArray("Ann Lee"), QByteArray("Fresh-2025a"),
                                                   QByteArray("246810")}));

    ui->button_setupPersonalInfo_back->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->account_verify_stackw->currentIndex(), 1);
    QVERIFY(ui->le_phone->text().isEmpty());
}

ZK_TEST_MAIN(TestLoginRegistration)
#include "tst_loginregistration.moc"
