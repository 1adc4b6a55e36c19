/*
 * Runs the second step of a sign-in, on a password page or a text-message code page.
 * _jumpToTwoStepVerifyPage reads the account from the service's message, stores the area code in
 * the shared code flow and picks the page by the tab the user came from. Later requests build the
 * account from that stored area code and the page's number field, so the jump has to come first.
 * The code page also has a resend countdown, and its code requests are marked so that only their
 * own answers are handled here.
 */
#include "login/LoginTwoStepPages.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/QtJson.h"
#include "app/ZkTools.h"
#include "login/LoginVerifyCodeFlow.h"
#include "login/ZkResendCountdown.h"
#include "sdk/KorvSdkAdaptor.h"

#include "ui_LoginWindow.h"

namespace {
// Indexes into ui->stackedWidget; onTwoStepVerifyLoginClicked also uses them to tell which step is
// showing.
constexpr int kTwoStepPasswordPage = 8;
constexpr int kTwoStepCodePage = 9;

// Breaks the label's text again to the label's width. A break made before
// is a line feed and a blank: both go, or every new width adds a blank.
void rewrap(QLabel* label)
{
    // The pair has to go before the lone line feed: with the order reversed, the blank after each
    // break would stay in the text.
    QString text = label->text().remove(QStringLiteral("\n ")).remove(QLatin1Char('\n'));
    label->setText(ZkTools::textWrapContent(label, text));
}

void wrapInto(QLabel* label, const QString& tips)
{
    QString text = tips;
    label->setText(ZkTools::textWrapContent(label, text));
    label->show();
}
} // namespace

LoginTwoStepPages::LoginTwoStepPages(Ui::LoginWindow* form, LoginVerifyCodeFlow* codeFlow, QObject* parent)
    : QObject(parent)
    , ui(form)
    , m_codeFlow(codeFlow)
{
    m_countdown = new ZkResendCountdown(this);
    // Tick and finish share one slot, which asks the countdown whether it is still running.
    connect(m_countdown, &ZkResendCountdown::sigTick, this, &LoginTwoStepPages::onTwoStepVerifyCountdown);
    connect(m_countdown, &ZkResendCountdown::sigFinished, this, &LoginTwoStepPages::onTwoStepVerifyCountdown);
    connect(ui->bt_tsvc_getCaptcha, &QToolButton::clicked, this, &LoginTwoStepPages::onTwoStepVerifySendClicked);
    // Both sign-in buttons share one slot, which goes by the current page and not by the sender.
    connect(ui->bt_tsvp_login, &QPushButton::clicked, this, &LoginTwoStepPages::onTwoStepVerifyLoginClicked);
    connect(ui->bt_tsvc_login, &QPushButton::clicked, this, &LoginTwoStepPages::onTwoStepVerifyLoginClicked);
    connect(ui->bt_tsvc_back, &QAbstractButton::clicked, this, &LoginTwoStepPages::onCodePageBack);
    connect(ui->bt_tsvp_back, &QAbstractButton::clicked, this, &LoginTwoStepPages::onPasswordPageBack);
    connect(codeFlow, &LoginVerifyCodeFlow::sigCodeAnswer, this,
            [this](LoginVerifyCodeFlow::Requester requester, int result, const QString& message) {
                onCodeAnswer(int(requester), result, message);
            });
    ui->le_tsvp_pwd->setEchoMode(QLineEdit::Password);
    ui->le_tsvp_pwd->setPlaceholderText(tr("输入密码"));
    ui->le_tsvc_captcha->setPlaceholderText(tr("输入验证码"));
    ui->bt_tsvp_forgetPwd->setCursor(Qt::PointingHandCursor);
}

// Splits the JSON "account" value at its dashes and takes the first and last parts:
// "86-13886000086" gives area code "86" and number "13886000086". A message that does not parse to
// a map, or has no such key, gives an empty account, for which the caller has fallbacks.
LoginTwoStepPages::Account LoginTwoStepPages::parseAccount(const QString& message)
{
    const QVariantMap map = QtJson::parse(message).toMap();
    if (map.isEmpty() || !map.contains(QStringLiteral("account")))
        return {};
    const QStringList parts = map.value(QStringLiteral("account")).toString().split(QLatin1Char('-'));
    // split keeps empty parts, so even an empty value yields one entry and first() and last() have
    // something to return.
    return {parts.first(), parts.last()};
}

// With area code 86, "+86-13886000086" becomes "8613886000086" and then "13886000086"; a plain
// "13886000086" does not start with 86 and is returned whole.
QString LoginTwoStepPages::stripAreaCodePrefix(const QString& text, int areaCode)
{
    // Fault mended: taking out every occurrence of the code's digits, as well
    // as every "+" and "-", also cuts them out of the number itself (86 in
    // 13886000086 leaves 1300000), and the code and the sign-in would go to
    // another phone. Only a leading code goes.
    const QString digits = QString(text).remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    const QString code = QString::number(areaCode);
    return digits.startsWith(code) ? digits.mid(code.size()) : digits;
}

void LoginTwoStepPages::_jumpToTwoStepVerifyPage(const QString& message)
{
    const Account account = parseAccount(message);
    // Without an area code in the message the shown "+86" is the code used.
    m_codeFlow->setAreaCode(account.areaCodeText.isEmpty() ? 86 : account.areaCodeText.toInt(nullptr, 10));
    const QString codeText = account.areaCodeText.isEmpty() ? QStringLiteral("+86") : account.areaCodeText;

    // Tab 1 is the phone and code sign-in, so its second step is the password; from any other tab
    // the second step is a code. If the message has no number, it is taken from the field of the
    // tab that was used.
    if (ui->account_verify_stackw->currentIndex() == 1) {
        ui->le_tsvp_countryCode->setText(codeText);
        // The field is for display only: requests take the area code from the code flow, so an
        // edit here would have no effect.
        ui->le_tsvp_countryCode->setEnabled(false);
        ui->le_tsvp_account->setText(account.number.isEmpty() ? ui->le_phone->text() : account.number);
        ui->stackedWidget->setCurrentIndex(kTwoStepPasswordPage);
    } else {
        ui->le_tsvc_countryCode->setText(codeText);
        ui->le_tsvc_countryCode->setEnabled(false);
        ui->le_tsvc_account->setText(account.number.isEmpty()
                                         ? stripAreaCodePrefix(ui->tv_account->currentText(), m_codeFlow->areaCode())
                                         : account.number);
        ui->stackedWidget->setCurrentIndex(kTwoStepCodePage);
    }
    // Errors on both pages may be left from an earlier attempt; hiding them is enough, as wrapInto
    // shows the label again.
    ui->lb_tsvp_error->hide();
    ui->lb_tsvc_error->hide();
}

// Runs on every tick and once more at the end. While the countdown runs it only renews the label;
// after that it enables the button that onTwoStepVerifySendClicked disabled.
void LoginTwoStepPages::onTwoStepVerifyCountdown()
{
    if (m_countdown->isRunning()) {
        ui->bt_tsvc_getCaptcha->setText(QString::number(m_countdown->secondsLeft()) + tr("秒后可重新发送"));
        return;
    }
    ui->bt_tsvc_getCaptcha->setEnabled(true);
    ui->bt_tsvc_getCaptcha->setText(tr("发送验证码"));
}

void LoginTwoStepPages::onTwoStepVerifySendClicked()
{
    if (ui->le_tsvc_account->text().isEmpty())
        return;
    const QString number = m_codeFlow->getAreacodeString() + ui->le_tsvc_account->text();
    KorvSdkAdaptor::getInstance()->sendVerifyCode(number.toUtf8().constData(), KorvSDK::ZkVerificationCodeType(0),
                                                  "", KorvSDK::ZkVerificationCodeDevice(0));
    // The mark is what lets onCodeAnswer recognise the answer as belonging to this page.
    m_codeFlow->markRequestSent(LoginVerifyCodeFlow::Requester::TwoStep);
    ui->bt_tsvc_getCaptcha->setEnabled(false);
    m_countdown->start();
}

// Success shows nothing, since the user is already on the page where the code is typed. The
// pending mark is cleared for either result.
void LoginTwoStepPages::onCodeAnswer(int requester, int result, const QString&)
{
    if (requester != int(LoginVerifyCodeFlow::Requester::TwoStep))
        return;
    if (result != 0)
        setTwoStepVerifyLoginErrorTips(ErrorCodeHelper::instance()->apiResponseDescription(result));
    m_codeFlow->clearPending(LoginVerifyCodeFlow::Requester::TwoStep);
}

// Does nothing unless one of the two second-step pages is showing. Missing input is reported on
// the page itself and returns before the SDK call, so sigSignInStarted is emitted only after a
// request was made.
void LoginTwoStepPages::onTwoStepVerifyLoginClicked()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const int page = ui->stackedWidget->currentIndex();
    if (page == kTwoStepPasswordPage) {
        const QString account = m_codeFlow->getAreacodeString() + ui->le_tsvp_account->text();
        if (ui->le_tsvp_pwd->text().isEmpty()) {
            ui->lb_tsvp_error->setText(tr("请输入密码"));
            ui->lb_tsvp_error->show();
            return;
        }
        sdk->login(account.toUtf8().toStdString(), ui->le_tsvp_pwd->text().toUtf8().toStdString(),
                   ConfigurationManager::getInstance()->isMivoCustomized());
        emit sigSignInStarted();
    } else if (page == kTwoStepCodePage) {
        const QString account = m_codeFlow->getAreacodeString() + ui->le_tsvc_account->text();
        if (account.isEmpty()) {
            ui->lb_tsvc_error->setText(tr("请输入手机号"));
            ui->lb_tsvc_error->show();
            return;
        }
        if (ui->le_tsvc_captcha->text().isEmpty()) {
            ui->lb_tsvc_error->setText(tr("请输入验证码"));
            ui->lb_tsvc_error->show();
            return;
        }
        sdk->loginKestroByVerifyCode(account.toUtf8().constData(), ui->le_tsvc_captcha->text().toUtf8().constData(),
                                     "", true);
        emit sigSignInStarted();
    }
}

void LoginTwoStepPages::setTwoStepPwdLoginErrorTips(const QString& tips) const
{
    wrapInto(ui->lb_tsvp_error, tips);
}

void LoginTwoStepPages::setTwoStepVerifyLoginErrorTips(const QString& tips) const
{
    wrapInto(ui->lb_tsvc_error, tips);
}

// Can be called again after each change of width or text, because rewrap takes out the old breaks
// before making new ones.
void LoginTwoStepPages::initPasswordDblVerifyTips() const
{
    for (QLabel* label : {ui->lb_tsvc_tips, ui->lb_tsvp_tips})
        rewrap(label);
}

// Leaves the countdown running, so going back and returning does not free the send button early.
void LoginTwoStepPages::onCodePageBack()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void LoginTwoStepPages::onPasswordPageBack()
{
    ui->stackedWidget->setCurrentIndex(0);
    ui->lb_tsvc_error->clear();
    ui->lb_tsvp_error->clear();
}
