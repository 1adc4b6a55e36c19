/*
 * Drives two ways of creating an account, both ending in the SDK's newUserRegistration. The longer
 * one asks for a code from the number page and moves on only when onCodeAnswer reports success;
 * the typed code must then pass checkVerifyCode before the finish page opens. The shorter one
 * takes phone and code from the sign-in fields and asks only for a name and password. Requests are
 * marked in the code flow, so that an answer reaches the pages that asked. The resend timer lives
 * here while its seconds are kept by the reset pages, so both have to be started and stopped
 * together.
 */
#include "login/LoginRegistrationPages.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/UILog.h"
#include "app/ZkCapability.h"
#include "app/ZkTools.h"
#include "login/AgreementLabelText.h"
#include "login/LoginPasswordResetPages.h"
#include "login/LoginVerifyCodeFlow.h"
#include "app/PasswordStrength.h"
#include "login/RegistrationNameFilter.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"

#include <QRegExpValidator>
#include <QTimer>

namespace {
// Indexes into ui->stackedWidget, so they have to follow the order of the pages in the form.
constexpr int kRegisterNumberPage = 5;
constexpr int kRegisterCodePage = 6;
constexpr int kRegisterFinishPage = 7;

// Starts from the label's own palette and replaces a single role, so its other colours stay as
// they were. Calling it again on a red label changes nothing.
void paintRed(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}
} // namespace

// The window is the QObject parent of this object and of the resend timer, and deletes both. The
// form, the configuration, the code flow and the reset pages are kept as plain pointers and have
// to stay valid as long as these slots can run.
LoginRegistrationPages::LoginRegistrationPages(QWidget* window, Ui::LoginWindow* form,
                                               const LoginWindowConfig* config, LoginVerifyCodeFlow* codeFlow,
                                               LoginPasswordResetPages* resetPages)
    : QObject(window)
    , m_window(window)
    , ui(form)
    , m_config(config)
    , m_codeFlow(codeFlow)
    , m_resetPages(resetPages)
{
    ui->lb_register1_1->setWordWrap(true);
    ui->lb_register1_1->setOpenExternalLinks(true);
    ui->lb_setupPersonalInfo_policy->setWordWrap(true);
    ui->lb_setupPersonalInfo_policy->setOpenExternalLinks(true);
    m_resendTimer = new QTimer(window);
    m_resendTimer->setInterval(1000);
    // Each one-second tick goes straight to the reset pages, which hold the count. This class only
    // starts and stops the timer and sets the count's starting value.
    connect(m_resendTimer, &QTimer::timeout, resetPages, &LoginPasswordResetPages::onTimerEvent);

    connect(ui->bt_register, &QPushButton::clicked, this, &LoginRegistrationPages::onRegisterClicked);
    // clicked is emitted for the user's own clicks but not for setChecked, so clearing the box in
    // code does not run onAgreementClicked; code that clears it must see to the next button
    // itself.
    connect(ui->checkBox, &QCheckBox::clicked, this, &LoginRegistrationPages::onAgreementClicked);
    connect(ui->bt_register1_back, &QPushButton::clicked, this, &LoginRegistrationPages::onNumberPageBack);
    connect(ui->bt_register1_next, &QPushButton::clicked, this, &LoginRegistrationPages::onNumberPageNext);
    connect(ui->bt_register2_back, &QPushButton::clicked, this, &LoginRegistrationPages::onCodePageBack);
    connect(ui->bt_register2_resend, &QPushButton::clicked, this, &LoginRegistrationPages::onCodePageResend);
    connect(ui->bt_register2_next, &QPushButton::clicked, this, &LoginRegistrationPages::onCodePageNext);
    connect(ui->le_register3_name, &QLineEdit::textEdited, this, &LoginRegistrationPages::onNameEdited);
    connect(ui->code_switch, &QCheckBox::toggled, this, [this](bool checked) {
        ui->le_register3_code->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(ui->bt_register3_back, &QPushButton::clicked, this, &LoginRegistrationPages::onFinishPageBack);
    connect(ui->bt_register3_finish, &QPushButton::clicked, this, &LoginRegistrationPages::onFinish);
    connect(ui->lineEdit_setupPersonalInfo_name, &QLineEdit::textEdited, this,
            &LoginRegistrationPages::onPersonalNameEdited);
    connect(ui->codetransform, &QCheckBox::toggled, this, [this](bool checked) {
        ui->lineEdit__setupPersonalInfo_pwd->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
    });
    // Qt::Unchecked is 0, so every other state enables the button.
    connect(ui->checkBox_2, &QCheckBox::stateChanged, this,
            [this](int state) { ui->pushButton_setupPersonalInfo_ok->setEnabled(state != 0); });
    connect(ui->pushButton_setupPersonalInfo_ok, &QPushButton::clicked, this, &LoginRegistrationPages::onPersonalOk);
    connect(ui->button_setupPersonalInfo_back, &QPushButton::clicked, this, &LoginRegistrationPages::onPersonalBack);

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigCheckVerifyCodeResult, this, &LoginRegistrationPages::onCheckVerifyCodeResult);
    connect(sdk, &KorvSdkAdaptor::sigRegisterNewUserError, this, &LoginRegistrationPages::onRegisterNewUserError);
    connect(sdk, &KorvSdkAdaptor::sigAuthCompositeCode, this, &LoginRegistrationPages::onAuthCompositeResult);
    // The header only forward-declares the code flow and cannot name its nested Requester type,
    // hence the slot takes an int and the value is cast here and compared as an int there.
    connect(codeFlow, &LoginVerifyCodeFlow::sigCodeAnswer, this,
            [this](LoginVerifyCodeFlow::Requester requester, int result, const QString& message) {
                onCodeAnswer(int(requester), result, message);
            });
}

void LoginRegistrationPages::initRegisterTips() const
{
    ui->label_register1_info->hide();
    AgreementLabelText::apply(ui->lb_register1_1, m_config->contentBaseUrl);
}

// The next button starts disabled on every entry, because onNumberPageBack unticks the agreement
// in code and that does not reach onAgreementClicked. The user has to tick the box to enable it.
void LoginRegistrationPages::onRegisterClicked()
{
    ui->bt_register1_next->setEnabled(false);
    // QRegExpValidator matches the whole text, so only digits can be typed; the area code comes
    // from the code flow and is not part of this field.
    ui->le_register1_phonenum->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->le_register1_phonenum));
    ui->le_register1_phonenum->setPlaceholderText(tr("请输入您的手机号"));
    ui->stackedWidget->setCurrentIndex(kRegisterNumberPage);
}

void LoginRegistrationPages::onAgreementClicked(bool)
{
    ui->bt_register1_next->setEnabled(ui->checkBox->isChecked());
}

void LoginRegistrationPages::onNumberPageBack()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->le_register1_phonenum->clear();
    ui->label_register1_info->hide();
    ui->checkBox->setChecked(false);
}

// Joins area code and number with a dash and no plus sign: area code 86 and 13886000086 give
// "86-13886000086".
QString LoginRegistrationPages::_plainPhone() const
{
    return QStringLiteral("%1-%2").arg(m_codeFlow->areaCode()).arg(ui->le_register1_phonenum->text());
}

// Only sends the request. The page stays where it is until onCodeAnswer reports the result, so a
// refusal can be shown beside the number.
void LoginRegistrationPages::onNumberPageNext()
{
    m_codeFlow->markRequestSent(LoginVerifyCodeFlow::Requester::Registration);
    // The number is kept as sent, because onCodeAnswer puts it into the notice on the code page.
    m_registrationPhone = QLatin1Char('+') + _plainPhone();
    KorvSdkAdaptor::getInstance()->sendVerifyCode(m_registrationPhone.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(2), "",
                                                  KorvSDK::ZkVerificationCodeDevice(0));
    ui->le_register2_verificationcode->clear();
}

// Every listener of the code flow receives each answer, so answers to other requesters are dropped
// first. The pending mark is then cleared for success and failure alike, before the result is
// looked at.
void LoginRegistrationPages::onCodeAnswer(int requester, int result, const QString&)
{
    if (requester != int(LoginVerifyCodeFlow::Requester::Registration))
        return;
    m_codeFlow->clearPending(LoginVerifyCodeFlow::Requester::Registration);
    paintRed(ui->label_register1_info);
    // A refusal leaves the user on the number page with the reason wrapped to the label's width;
    // no countdown is started.
    if (result != 0) {
        QString text = ErrorCodeHelper::instance()->apiResponseDescription(result);
        ui->label_register1_info->setText(ZkTools::textWrapContent(ui->label_register1_info, text));
        ui->label_register1_info->show();
        return;
    }
    ui->label_register1_info->clear();
    ui->lb_register2__warning->clear();
    ui->le_register2_verificationcode->setPlaceholderText(tr("请输入验证码"));
    ui->le_register2_verificationcode->numberInput(6);
    ui->lb_register2_notice->setText(tr("已向") + m_registrationPhone + tr("发送验证码短信"));
    ui->stackedWidget->setCurrentIndex(kRegisterCodePage);
    paintRed(ui->lb_register2__warning);
    // The timer may still be running from an earlier code. It is stopped and its count zeroed
    // first, so that the new count begins with a full second at 60.
    if (m_resendTimer->isActive()) {
        m_resendTimer->stop();
        m_resetPages->setResendCountdown(0);
    }
    m_resendTimer->start();
    m_resetPages->setResendCountdown(60);
}

// Ends the countdown along with the page: the count goes to zero, the ticks stop, and the button
// gets its plain label back here, since no further tick will come to update it.
void LoginRegistrationPages::onCodePageBack()
{
    if (m_resendTimer->isActive()) {
        m_resetPages->setResendCountdown(0);
        m_resendTimer->stop();
        ui->bt_register2_resend->setText(tr("发送"));
    }
    ui->stackedWidget->setCurrentIndex(kRegisterNumberPage);
}

void LoginRegistrationPages::onCodePageResend()
{
    m_registrationPhone = _plainPhone();
    KorvSdkAdaptor::getInstance()->sendVerifyCode(m_registrationPhone.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(2), "",
                                                  KorvSDK::ZkVerificationCodeDevice(0));
    // No page owns the answer to a resend: a refusal is not shown.
    m_codeFlow->markRequestSent(LoginVerifyCodeFlow::Requester::CodeTab);
    m_resetPages->setResendCountdown(60);
    ui->lb_register2__warning->clear();
}

void LoginRegistrationPages::onCodePageNext()
{
    m_registrationPhone = _plainPhone();
    KorvSdkAdaptor::getInstance()->checkVerifyCode(m_registrationPhone.toUtf8().constData(),
                                                   ui->le_register2_verificationcode->text().toUtf8().constData());
}

// Zero means the code was accepted. Any other result stays on the code page with its description;
// the typed code is kept there, and onFinish reads it again later.
void LoginRegistrationPages::onCheckVerifyCodeResult(int result)
{
    if (result != 0) {
        ui->lb_register2__warning->setText(ErrorCodeHelper::instance()->apiResponseDescription(result));
        return;
    }
    ui->le_register3_name->setPlaceholderText(tr("请输入您的名称"));
    ui->le_register3_code->setPlaceholderText(tr("密码由8-16位数字、大小写字母组成"));
    ui->le_register3_email->setPlaceholderText(tr("请输入您的企业邮箱"));
    ui->le_register3_name->clear();
    ui->le_register3_code->clear();
    ui->le_register3_email->clear();
    // Set directly as well as through the switch: toggled is emitted only when the state changes,
    // so a switch that is already off would not reset the echo mode.
    ui->le_register3_code->setEchoMode(QLineEdit::Password);
    ui->code_switch->setChecked(false);
    ui->bt_register3_warning->clear();
    ui->stackedWidget->setCurrentIndex(kRegisterFinishPage);
}

// The filter returns the name simplified and the part of it that is allowed. If the two are equal
// nothing was refused and the field is left alone; otherwise the refused characters are taken out
// of the field.
void LoginRegistrationPages::onNameEdited(const QString& name)
{
    if (name.isEmpty())
        return;
    const RegistrationNameFilter::Result filtered = RegistrationNameFilter::apply(name, m_nameCharacters);
    if (filtered.allowed == filtered.simplified)
        return;
    paintRed(ui->bt_register3_warning);
    ui->bt_register3_warning->setText(tr("不支持输入表情和特殊符号"));
    // setText does not emit textEdited, so this replacement does not call the slot again.
    ui->le_register3_name->setText(filtered.allowed);
}

void LoginRegistrationPages::onFinishPageBack()
{
    ui->stackedWidget->setCurrentIndex(kRegisterCodePage);
}

// Checks the password first and then the email, stopping at the first failure, so one message
// shows at a time and nothing is sent until both hold.
void LoginRegistrationPages::onFinish()
{
    const QString name = ui->le_register3_name->text();
    const QString password = ui->le_register3_code->text();
    // The code typed two steps earlier goes along with the registration, so its field must keep
    // its text until now.
    const QString code = ui->le_register2_verificationcode->text();
    const QString email = ui->le_register3_email->text();
    if (!PasswordStrength::strongPasswordAuthentication(password, false)) {
        paintRed(ui->bt_register3_warning);
        ui->bt_register3_warning->setText(tr("密码由8-16位数字、大小写字母组成"));
        return;
    }
    // The email is optional: an empty one is sent as it is, and only a filled one is checked.
    if (!email.isEmpty() && !ZkTools::isValidEmail(email)) {
        paintRed(ui->bt_register3_warning);
        ui->bt_register3_warning->setText(tr("邮件格式错误"));
        return;
    }
    // Blocks a second registration while this one is under way; onRegisterNewUserError enables the
    // button again.
    ui->bt_register3_finish->setEnabled(false);
    const QString phone = QLatin1Char('+') + _plainPhone();
    KorvSdkAdaptor::getInstance()->newUserRegistration(email.toUtf8().constData(), phone.toUtf8().constData(),
                                                       name.toUtf8().constData(), password.toUtf8().constData(),
                                                       code.toUtf8().constData());
}

// Frees the finish button before anything else, so it comes back even when another window shows
// the refusal and this slot returns early.
void LoginRegistrationPages::onRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result)
{
    ui->bt_register3_finish->setEnabled(true);
    UILogImpl("UI", 2, "onAuthCompositeResult str = %s code = %d", result.message.c_str(), result.resultCode);
    // The test is optional. Calling an empty std::function throws, so it is checked for a target
    // first.
    if (m_registrationElsewhere && m_registrationElsewhere())
        return;
    const QString message = QString::fromUtf8(result.text.c_str());
    // The service's own text is used only when the capability is on and the text is not empty;
    // otherwise the result code is turned into a description.
    const bool serverText = ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityDynamicErrorCode) && !message.isEmpty();
    ZkToast::instance()->show(m_window,
                              serverText ? message
                                         : ErrorCodeHelper::instance()->apiResponseDescription(result.resultCode),
                              ZkToast::Info, QString());
}

void LoginRegistrationPages::onAuthCompositeResult(int code)
{
    ZkToast::instance()->show(m_window, ErrorCodeHelper::instance()->apiResponseDescription(code), ZkToast::Info,
                              QString());
}

// Puts the page back to its starting state for every visit, so no name, password, error or
// agreement is left from an earlier one.
void LoginRegistrationPages::initSetupPersonalInfo()
{
    ui->lineEdit_setupPersonalInfo_name->setPlaceholderText(tr("请输入用户名"));
    ui->lineEdit__setupPersonalInfo_pwd->setPlaceholderText(tr("密码由8～16位数字、大小写字母组成"));
    ui->lineEdit_setupPersonalInfo_name->clear();
    ui->lineEdit__setupPersonalInfo_pwd->clear();
    ui->lb_setupPersonalInfo_error->clear();
    ui->codetransform->setChecked(false);
    ui->lineEdit__setupPersonalInfo_pwd->setEchoMode(QLineEdit::Password);
    ui->checkBox_2->setChecked(false);
    // Unticking a box that is already clear emits no stateChanged, so the button is disabled here
    // directly.
    ui->pushButton_setupPersonalInfo_ok->setEnabled(false);
    AgreementLabelText::apply(ui->lb_setupPersonalInfo_policy, m_config->contentBaseUrl);
}

// Works like onNameEdited, but also clears the error once the name is allowed again. An emptied
// field returns early and keeps the error that was showing.
void LoginRegistrationPages::onPersonalNameEdited(const QString& text)
{
    if (text.isEmpty())
        return;
    const RegistrationNameFilter::Result filtered = RegistrationNameFilter::apply(text, m_nameCharacters);
    if (filtered.allowed == filtered.simplified) {
        ui->lb_setupPersonalInfo_error->clear();
        // Fault mended: the simplified text alone drops a blank the moment
        // it is typed at the end, so a name of two words cannot be typed.
        ui->lineEdit_setupPersonalInfo_name->setText(filtered.whileTyping);
        return;
    }
    paintRed(ui->lb_setupPersonalInfo_error);
    ui->lb_setupPersonalInfo_error->setText(tr("不支持输入表情和特殊符号"));
    ui->lineEdit_setupPersonalInfo_name->setText(filtered.allowed);
}

// Registers with the phone and code already typed for the code sign-in and with an empty email,
// since this page asks for neither. A weak password stops it before the request.
void LoginRegistrationPages::onPersonalOk()
{
    const QString password = ui->lineEdit__setupPersonalInfo_pwd->text();
    if (!PasswordStrength::strongPasswordAuthentication(password, false)) {
        paintRed(ui->lb_setupPersonalInfo_error);
        ui->lb_setupPersonalInfo_error->setText(tr("密码由8-16位数字、大小写字母组成"));
        return;
    }
    // Reads le_phone, not the number page's field, so registrationPhone() does not change on this
    // path. With area code 86 the result is "+86-13886000086".
    const QString phone = QStringLiteral("+%1-%2").arg(m_codeFlow->areaCode()).arg(ui->le_phone->text());
    KorvSdkAdaptor::getInstance()->newUserRegistration(
        "", phone.toUtf8().constData(), ui->lineEdit_setupPersonalInfo_name->text().toUtf8().constData(),
        password.toUtf8().constData(), ui->le_verify->text().toUtf8().constData());
}

// Returns to the phone and code tab of the first page and drops the number, code, error and
// countdown, so the next sign-in there starts afresh.
void LoginRegistrationPages::onPersonalBack()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->account_verify_stackw->setCurrentIndex(1);
    m_codeFlow->resetCountdown();
    ui->le_phone->clear();
    ui->le_verify->clear();
    ui->lb_verify_error->clear();
}
