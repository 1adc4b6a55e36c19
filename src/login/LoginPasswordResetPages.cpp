/*
 * Drives the two pages on which a user resets a password by phone number or e-mail address. onNext
 * checks the input and asks for a code through _sendCode; a successful answer reaches
 * onCodeAnswer, which opens the code page and starts the resend countdown. onFinish then checks
 * the new password and the code and sends the reset. The mode and the target of the last request
 * are shared state: the resend and the reset use both, so they act on the same recipient as the
 * first request.
 */
#include "login/LoginPasswordResetPages.h"

#include "app/ErrorCodeHelper.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkTools.h"
#include "login/LoginVerifyCodeFlow.h"
#include "app/PasswordStrength.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"

#include <QRegExpValidator>
#include <QTimer>

namespace {
constexpr int kResetFirstPage = 3;
constexpr int kResetSecondPage = 4;
// Registration's code page shares the resend countdown.
constexpr int kResetSharedRegisterCodePage = 6;
const char kResetHideIcon[] = ":/res/login/ic_content_hide.png";
const char kResetShowIcon[] = ":/res/login/ic_content_show.png";

void showInRed(QLabel* label, const QString& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setText(text);
    label->show();
}
} // namespace

LoginPasswordResetPages::LoginPasswordResetPages(QWidget* window, Ui::LoginWindow* form,
                                                 LoginVerifyCodeFlow* codeFlow)
    : QObject(window)
    , m_window(window)
    , ui(form)
    , m_codeFlow(codeFlow)
{
    m_resendTimer = new QTimer(window);
    m_resendTimer->setInterval(1000);
    connect(m_resendTimer, &QTimer::timeout, this, &LoginPasswordResetPages::onTimerEvent);
    ui->phoneNum->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->phoneNum));
    ui->lineEdit_verificationCode->numberInput(6);
    ui->lineEdit_newCode->setPaddingRight(0);
    ui->lineEdit_newCode->setEchoMode(QLineEdit::Password);
    const QList<QAbstractButton*> links{ui->bt_forgetCode, ui->bt_tsvp_forgetPwd, ui->bt_back_2, ui->bt_next};
    for (QAbstractButton* button : links)
        button->setCursor(Qt::PointingHandCursor);

    // Two buttons lead to the same first page, so the reset can be started from either.
    connect(ui->bt_forgetCode, &QAbstractButton::clicked, this, &LoginPasswordResetPages::showFirstPage);
    connect(ui->bt_tsvp_forgetPwd, &QAbstractButton::clicked, this, &LoginPasswordResetPages::showFirstPage);
    connect(ui->bt_emailFindCode, &QPushButton::clicked, this, &LoginPasswordResetPages::hideEmailFindCodePage);
    connect(ui->phoneNum, &QLineEdit::textChanged, this, &LoginPasswordResetPages::onPhoneNumTextChanged);
    connect(ui->bt_next, &QPushButton::clicked, this, &LoginPasswordResetPages::onNext);
    connect(ui->bt_back_2, &QPushButton::clicked, this, &LoginPasswordResetPages::onBackFromFirstPage);
    connect(ui->lineEdit_verificationCode, &QLineEdit::textChanged, this,
            &LoginPasswordResetPages::onVerificationCodeTextChanged);
    connect(ui->bt_eye, &QAbstractButton::clicked, this, &LoginPasswordResetPages::onEye);
    connect(ui->bt_resend, &QAbstractButton::clicked, this, &LoginPasswordResetPages::onResend);
    connect(ui->bt_finish, &QPushButton::clicked, this, &LoginPasswordResetPages::onFinish);
    connect(ui->bt_back_3, &QPushButton::clicked, this,
            [this] { ui->stackedWidget->setCurrentIndex(kResetFirstPage); });
    // The flow's answers carry the requester they belong to; onCodeAnswer drops those meant for
    // others.
    connect(codeFlow, &LoginVerifyCodeFlow::sigCodeAnswer, this,
            [this](LoginVerifyCodeFlow::Requester requester, int result, const QString& message) {
                onCodeAnswer(int(requester), result, message);
            });
}

// Clears the input and the old error but keeps the mode, the target and the countdown, so entering
// the same target again can go straight to the code page.
void LoginPasswordResetPages::showFirstPage()
{
    ui->phoneNum->clear();
    ui->label_phoneNum->clear();
    ui->label_phoneNum->hide();
    ui->stackedWidget->setCurrentIndex(kResetFirstPage);
}

// Switches the first page between phone and e-mail in place. It is connected to clicked, whose
// argument is false for a button that is not checkable, so such a click selects e-mail mode.
void LoginPasswordResetPages::hideEmailFindCodePage(bool phone)
{
    ui->label_phoneNum->clear();
    // Set before the field is cleared, because clearing it can run onPhoneNumTextChanged, which
    // picks the placeholder by mode.
    m_mode = phone ? ByPhone : ByEmail;
    ui->label_findCode->setText(phone ? tr("手机号找回密码") : tr("邮箱号找回密码"));
    ui->widget_11->setVisible(phone);
    ui->widget_emailFindCode->setVisible(phone);
    ui->phoneNum->clear();
    ui->phoneNum->setPlaceholderText(phone ? tr("请输入您的手机号") : tr("请输入您的邮箱号"));
    // Phone mode lets only digits be typed. E-mail mode takes any text here and leaves the format
    // check to onNext.
    ui->phoneNum->setValidator(
        new QRegExpValidator(QRegExp(phone ? QStringLiteral("[0-9]+$") : QStringLiteral(".*")), ui->phoneNum));
}

void LoginPasswordResetPages::onPhoneNumTextChanged(const QString& text)
{
    if (!text.isEmpty())
        ui->phoneNum->setPlaceholderText(QString());
    else
        ui->phoneNum->setPlaceholderText(m_mode == ByPhone ? tr("请输入您的手机号") : tr("请输入您的邮箱号"));
}

void LoginPasswordResetPages::onVerificationCodeTextChanged(const QString& text)
{
    ui->lineEdit_verificationCode->setPlaceholderText(text.isEmpty() ? tr("请输入验证码") : QString());
}

void LoginPasswordResetPages::onBackFromFirstPage()
{
    // Back undoes one step at a time: from e-mail mode to phone mode on the same page, and from
    // phone mode to page 0.
    if (m_mode == ByEmail)
        hideEmailFindCodePage(true);
    else
        ui->stackedWidget->setCurrentIndex(0);
}

// Requests a code unless the candidate equals the last target and the countdown is still running.
// With 35 seconds left, the same number just opens the code page, while a different number
// replaces m_target and sends a request at once.
void LoginPasswordResetPages::_sendCode(const QString& candidate, int device)
{
    if (candidate != m_target) {
        m_target = candidate;
    } else if (m_resendCountdown != 0) {
        // The code sent for this target moments ago is still good.
        ui->stackedWidget->setCurrentIndex(kResetSecondPage);
        return;
    }
    // onCodeAnswer accepts answers for this requester only, so the mark is what ties the answer to
    // these pages.
    m_codeFlow->markRequestSent(LoginVerifyCodeFlow::Requester::PasswordReset);
    KorvSdkAdaptor::getInstance()->sendVerifyCode(m_target.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(1), "",
                                                  KorvSDK::ZkVerificationCodeDevice(device));
}

void LoginPasswordResetPages::onNext()
{
    const QString text = ui->phoneNum->text();
    if (m_mode == ByEmail) {
        if (!text.isEmpty() && ZkTools::isValidEmail(text))
            _sendCode(text, ByEmail);
        else
            showInRed(ui->label_phoneNum, text.isEmpty() ? tr("请输入邮箱") : tr("邮箱格式错误"));
        return;
    }
    if (text.isEmpty()) {
        showInRed(ui->label_phoneNum, tr("手机号输入有误，请检查后重新输入"));
        return;
    }
    // The target carries the area code: area code 86 and number 5551234 give "+86-5551234".
    _sendCode(QStringLiteral("+%1-%2").arg(m_codeFlow->areaCode()).arg(text), ByPhone);
}

// A failure leaves the user on the first page with the error in red. Success opens the code page
// and sets the countdown to 60, which the first tick turns into 59.
void LoginPasswordResetPages::onCodeAnswer(int requester, int result, const QString&)
{
    if (requester != int(LoginVerifyCodeFlow::Requester::PasswordReset))
        return;
    m_codeFlow->clearPending(LoginVerifyCodeFlow::Requester::PasswordReset);
    if (result != 0) {
        showInRed(ui->label_phoneNum, ErrorCodeHelper::instance()->apiResponseDescription(result));
        return;
    }
    QPalette palette = ui->label_phoneNum->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    ui->label_phoneNum->setPalette(palette);
    ui->label_phoneNum->clear();
    ui->label_phoneNum->hide();
    _showCodePage();
    // onTimerEvent does not stop the timer at 0, so it may still be running from an earlier code;
    // then only the countdown is renewed.
    if (!m_resendTimer->isActive())
        m_resendTimer->start();
    m_resendCountdown = 60;
}

void LoginPasswordResetPages::_showCodePage()
{
    ui->label_findCode_2->setText(m_mode == ByPhone ? tr("手机号找回密码") : tr("邮箱号找回密码"));
    // Uses the text as typed, without the area code that m_target has in phone mode.
    KorvSdkAdaptor::getInstance()->getEnterpriseConfig(ui->phoneNum->text().toUtf8().constData());
    // The English e-mail notice is a fixed text without the address; other languages show it
    // shortened. A phone number is shown in full.
    if (m_mode == ByEmail && ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US"))
        ui->label_notice->setText(QStringLiteral("The verification code has been sent "));
    else if (m_mode == ByEmail)
        ui->label_notice->setText(tr("已向") + QLatin1Char(' ') + shortenedAddress(m_target) + QLatin1Char(' ') +
                                  tr("发送验证码信息"));
    else
        ui->label_notice->setText(tr("已向") + QLatin1Char(' ') + m_target + QLatin1Char(' ') + tr("发送验证码短信"));
    // Icon, flag and echo mode are reset together, because onEye flips the flag and derives the
    // other two from it.
    ui->bt_eye->setIcon(QString::fromLatin1(kResetHideIcon));
    m_passwordVisible = false;
    ui->lineEdit_newCode->setEchoMode(QLineEdit::Password);
    ui->lineEdit_verificationCode->clear();
    ui->lineEdit_newCode->clear();
    ui->label_NewPasswordErr->clear();
    ui->stackedWidget->setCurrentIndex(kResetSecondPage);
}

// Up to 22 characters come back unchanged. An address of 30 characters becomes 11 + 3 + 11 = 25,
// which keeps the start of the name and the end of the domain.
QString LoginPasswordResetPages::shortenedAddress(const QString& address)
{
    if (address.size() <= 22)
        return address;
    return address.left(11) + QStringLiteral("...") + address.right(11);
}

void LoginPasswordResetPages::onTimerEvent()
{
    // Read before the decrement, so the tick that goes from 1 to 0 still shows 0 seconds with the
    // button disabled. The next tick finds 0, leaves it there, and offers the resend again.
    const bool counting = m_resendCountdown != 0;
    if (counting)
        --m_resendCountdown;
    const QString text = counting ? QString::number(m_resendCountdown) + tr("s后重新发送") : tr("重新发送");
    // Only the page now shown is updated; after a page change the next tick brings the other
    // button up to date.
    const int page = ui->stackedWidget->currentIndex();
    if (page == kResetSecondPage) {
        ui->bt_resend->setText(text);
        ui->bt_resend->setEnabled(!counting);
        ui->bt_resend->setStyleSheet(counting ? QStringLiteral("QToolButton{color:rgba(57,57,70,0.4)}")
                                              : QStringLiteral("QToolButton{color:rgba(56,118,255,1)}"));
    } else if (page == kResetSharedRegisterCodePage) {
        ui->bt_register2_resend->setText(text);
        ui->bt_register2_resend->setEnabled(!counting);
        ui->bt_register2_resend->setStyleSheet(counting ? QStringLiteral("QPushButton{color:rgba(57,57,70,0.4)}")
                                                        : QStringLiteral("QPushButton{color:rgba(56,118,255,1)}"));
    }
}

// Sends to the stored target, not to the field's text. Because the request is marked CodeTab,
// onCodeAnswer ignores its answer, and the code and password being typed are not cleared by
// _showCodePage.
void LoginPasswordResetPages::onResend()
{
    KorvSdkAdaptor::getInstance()->sendVerifyCode(m_target.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(1), "",
                                                  KorvSDK::ZkVerificationCodeDevice(m_mode));
    // No page owns the answer to a resend: a refusal is not shown.
    m_codeFlow->markRequestSent(LoginVerifyCodeFlow::Requester::CodeTab);
    m_resendCountdown = 60;
}

void LoginPasswordResetPages::onEye()
{
    m_passwordVisible = !m_passwordVisible;
    ui->bt_eye->setIcon(QString::fromLatin1(m_passwordVisible ? kResetShowIcon : kResetHideIcon));
    ui->lineEdit_newCode->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
}

void LoginPasswordResetPages::onFinish()
{
    const QString password = ui->lineEdit_newCode->text();
    const QString code = ui->lineEdit_verificationCode->text();
    // The account's policy selects both the strength rule and the text that explains it.
    const bool enterprise = KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy;
    if (!PasswordStrength::strongPasswordAuthentication(password, enterprise)) {
        QString text = enterprise ? tr("8-16位数字、大小写字母和字符组成") : tr("密码由8~16位数字、大小写字母组成");
        showInRed(ui->label_NewPasswordErr, ZkTools::textWrapContent(ui->label_NewPasswordErr, text));
        return;
    }
    // A code of 4 or 6 characters passes; 5 is refused here without asking the service.
    if (code.size() != 4 && code.size() != 6) {
        ZkToast::instance()->show(m_window, tr("验证码不正确，请检查后重新输入"), ZkToast::Info, QString());
        return;
    }
    // Emitted before the request, so the window has the account and password by the time the
    // answer arrives.
    emit sigResetSent(m_target, password);
    KorvSdkAdaptor::getInstance()->forgetCodeChangeCode(m_target.toUtf8().constData(),
                                                        password.toUtf8().constData(), code.toUtf8().constData(),
                                                        KorvSDK::ZkVerificationCodeDevice(m_mode));
}
