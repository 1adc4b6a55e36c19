/*
 * Sends the code tab's code requests and passes each code answer to the page that waits for it.
 * The pages share one area code, one answered flag and a pending flag for each requester other
 * than the code tab. markRequestSent lowers the answered flag, which holds the sign-in button
 * disabled through further edits; onVerifyCodeResult raises it and then either emits sigCodeAnswer
 * for a pending page or deals with the answer itself. The country pickers are built on first use
 * and write their choice into the shared area code.
 */
#include "login/LoginVerifyCodeFlow.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/ZkTools.h"
#include "login/PhoneAreaSelect.h"
#include "login/ZkResendCountdown.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/BaseLineEdit.h"

#include "ui_LoginWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {
const char kSendIdleStyle[] = "QPushButton{color: rgba(0, 76, 255);border: none;}";
const char kSendCountingStyle[] = "QPushButton{color: rgba(155, 155, 155);border: none;}";
const char kPickerArrowIcon[] = ":/res/home/arraw_down@2x.png";
constexpr int kForgetPickerHeight = 195;
// The visitor-account application page, whose code button shares the answers.
constexpr int kVisitorApplyPage = 14;

// NoFocus keeps the user from typing into the field, so its text changes through the picker alone.
// The returned action belongs to the field and must not be deleted by the caller.
QAction* addPickerArrow(QLineEdit* field)
{
    field->setFocusPolicy(Qt::NoFocus);
    field->setText(QStringLiteral("+86"));
    return field->addAction(QIcon(QString::fromLatin1(kPickerArrowIcon)), QLineEdit::TrailingPosition);
}
} // namespace

LoginVerifyCodeFlow::LoginVerifyCodeFlow(QWidget* window, Ui::LoginWindow* form, const LoginWindowConfig* config)
    : QObject(window)
    , m_window(window)
    , ui(form)
    , m_config(config)
{
    // Lets sigCodeAnswer carry a Requester through a queued connection, which has to copy its
    // arguments by type.
    qRegisterMetaType<Requester>();
    m_sendButton = new QPushButton(tr("发送验证码"), ui->le_verify);
    m_sendButton->setObjectName(QStringLiteral("bt_verify_send"));
    m_sendButton->setStyleSheet(QStringLiteral("QPushButton{color: rgba(0, 76, 255);font-weight: 23;font-size: "
                                               "12px;border: none;}"));
    auto* layout = new QHBoxLayout(ui->le_verify);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addWidget(m_sendButton, 0, Qt::AlignRight);
    connect(m_sendButton, &QPushButton::clicked, this, &LoginVerifyCodeFlow::onVerifySendClicked);

    m_countdown = new ZkResendCountdown(this);
    // Both signals share one slot, which tells a tick from the end by asking isRunning().
    connect(m_countdown, &ZkResendCountdown::sigTick, this, &LoginVerifyCodeFlow::onVerifyCountdown);
    connect(m_countdown, &ZkResendCountdown::sigFinished, this, &LoginVerifyCodeFlow::onVerifyCountdown);

    connect(ui->le_phone, &QLineEdit::textChanged, this, &LoginVerifyCodeFlow::onPhoneleTextChange);
    connect(ui->le_verify, &QLineEdit::textChanged, this, &LoginVerifyCodeFlow::onverifyleTextChange);
    connect(ui->le_custom_name, &QLineEdit::textChanged, this, &LoginVerifyCodeFlow::onCustomNameTextChanged);
    ui->le_select_countryCode->createDownArrowView();
    ui->le_select_countryCode->setText(QStringLiteral("+86"));
    connect(ui->le_select_countryCode, &BaseLineEdit::actionClicked, this, &LoginVerifyCodeFlow::countryCodebylogin);
    connect(ui->le_select_countryCode, &BaseLineEdit::clicked, this, &LoginVerifyCodeFlow::countryCodebylogin);

    for (BaseLineEdit* field : {ui->le_countryCode, ui->le_countryName, ui->le_register1_countrycode,
                                ui->le_register1_countryname}) {
        // Fields of the password-reset and registration pages.
        field->createDownArrowView();
        connect(field, &BaseLineEdit::clicked, this, &LoginVerifyCodeFlow::countryCodebyForgetCode);
    }
    // The icon click is connected for the name fields only, because the two code fields have their
    // icon hidden just below.
    for (BaseLineEdit* field : {ui->le_countryName, ui->le_register1_countryname})
        connect(field, &BaseLineEdit::actionClicked, this, &LoginVerifyCodeFlow::countryCodebyForgetCode);
    for (BaseLineEdit* field : {ui->le_countryCode, ui->le_register1_countrycode}) {
        field->setText(QStringLiteral("+86"));
        field->setIconVisible(false);
    }
    ui->le_countryName->setText(tr("中国"));
    ui->le_register1_countryname->setText(tr("中国"));

    connect(addPickerArrow(ui->le_tsvp_countryCode), &QAction::triggered, this,
            &LoginVerifyCodeFlow::countryCodebyTwoStepVerifyPwd);
    connect(addPickerArrow(ui->le_tsvc_countryCode), &QAction::triggered, this,
            &LoginVerifyCodeFlow::countryCodebyTwoStepVerifyCaptcha);
    ui->le_tsvp_account->setFocusPolicy(Qt::NoFocus);
    ui->le_tsvc_account->setFocusPolicy(Qt::NoFocus);

    // The adaptor is a single shared object, so answers to requests of other pages arrive here
    // too; onVerifyCodeResult sorts them.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigVerifyCodeResult, this,
            &LoginVerifyCodeFlow::onVerifyCodeResult);

    // Safe form: these labels may show the service's own words, never read as
    // markup.
    for (QLabel* label : {ui->lb_verify_error, ui->lb_tsvc_error, ui->lb_tsvp_error, ui->label_phoneNum,
                          ui->label_NewPasswordErr, ui->label_register1_info, ui->lb_register2__warning,
                          ui->bt_register3_warning, ui->lb_setupPersonalInfo_error, ui->qmb_vistor_error_label_2,
                          ui->label_login_error, ui->velki_error_label, ui->velki_vistor_error_label,
                          ui->qmb_vistor_error_label})
        label->setTextFormat(Qt::PlainText);
}

LoginVerifyCodeFlow::~LoginVerifyCodeFlow()
{
    // The pickers live in the window once shown; those never shown have no parent.
    for (PhoneAreaSelect* picker :
         {m_loginPicker, m_forgetPicker, m_twoStepPasswordPicker, m_twoStepCodePicker}) {
        if (picker && !picker->parent())
            delete picker;
    }
}

QString LoginVerifyCodeFlow::getAreacodeString() const
{
    return m_config->showAreaCode ? QStringLiteral("+%1-").arg(m_areaCode) : QString();
}

// The code tab has no flag of its own: its answer is the one that finds no other page pending. A
// flag set here stays up after the answer, so the page that takes it must call clearPending, or
// later answers keep going to that page.
void LoginVerifyCodeFlow::markRequestSent(Requester requester)
{
    m_codeAnswered = false;
    if (requester == Requester::PasswordReset)
        m_resetPending = true;
    else if (requester == Requester::Registration)
        m_registrationPending = true;
    else if (requester == Requester::TwoStep)
        m_twoStepPending = true;
}

bool LoginVerifyCodeFlow::isPending(Requester requester) const
{
    switch (requester) {
    case Requester::PasswordReset:
        return m_resetPending;
    case Requester::Registration:
        return m_registrationPending;
    case Requester::TwoStep:
        return m_twoStepPending;
    case Requester::CodeTab:
        break;
    }
    return false;
}

void LoginVerifyCodeFlow::clearPending(Requester requester)
{
    if (requester == Requester::PasswordReset)
        m_resetPending = false;
    else if (requester == Requester::Registration)
        m_registrationPending = false;
    else if (requester == Requester::TwoStep)
        m_twoStepPending = false;
}

// Sets the text only; the callers show or hide the label themselves.
void LoginVerifyCodeFlow::setLoginVerifyErrorTips(const QString& tips) const
{
    QString text = tips;
    ui->lb_verify_error->setText(ZkTools::textWrapContent(ui->lb_verify_error, text));
}

// text is the field just edited and other is its partner, so one method serves both phone and
// code. Edits made while a request is unanswered disable the button whatever the fields hold. The
// custom name counts only when the profile shows its field.
void LoginVerifyCodeFlow::_updateLoginButton(const QString& text, const QLineEdit* other)
{
    if (text.isEmpty() || !m_codeAnswered) {
        ui->bt_login->setEnabled(false);
        return;
    }
    const bool nameFilled = !m_config->showCustomName || !ui->le_custom_name->text().isEmpty();
    ui->bt_login->setEnabled(!other->text().isEmpty() && nameFilled);
}

void LoginVerifyCodeFlow::onPhoneleTextChange(const QString& text)
{
    if (text.isEmpty() || !m_codeAnswered)
        ui->label_login_error->hide();
    _updateLoginButton(text, ui->le_verify);
}

void LoginVerifyCodeFlow::onverifyleTextChange(const QString& text)
{
    _updateLoginButton(text, ui->le_phone);
}

void LoginVerifyCodeFlow::onCustomNameTextChanged(const QString& text)
{
    if (text.isEmpty() || !m_codeAnswered) {
        ui->bt_login->setEnabled(false);
        return;
    }
    if (m_config->showCustomName)
        ui->bt_login->setEnabled(!ui->le_phone->text().isEmpty() && !ui->le_verify->text().isEmpty());
}

void LoginVerifyCodeFlow::onVerifySendClicked()
{
    // The checks run in the order name, empty number, malformed number, and the first that fails
    // gives the tip. The number is tested as a +86 number here, whatever area code is chosen.
    if (ConfigurationManager::isYolmLogin()) {
        QString tip;
        if (ui->le_custom_name->text().isEmpty())
            tip = tr("YOLM用户名不能为空");
        else if (ui->le_phone->text().isEmpty())
            tip = tr("手机号码不能为空");
        else if (!ZkTools::isValidPhone(QStringLiteral("+86-") + ui->le_phone->text()))
            tip = tr("手机号码错误");
        if (!tip.isEmpty()) {
            setLoginVerifyErrorTips(tip);
            ui->lb_verify_error->show();
            return;
        }
        ui->lb_verify_error->hide();
    }
    const QString prefix = getAreacodeString();
    const QString number = prefix + ui->le_phone->text();
    // Only +86 numbers are checked for form. The plus sign in the search matters: "+86-" matches,
    // while "+852-" and "+886-" do not and go out unchecked, as does a number with an empty
    // prefix.
    if (prefix.contains(QLatin1String("+86")) && !ZkTools::isValidPhone(number)) {
        setLoginVerifyErrorTips(tr("手机号输入有误，请重新输入"));
        ui->lb_verify_error->show();
        return;
    }
    const QString name = m_config->showCustomName ? ui->le_custom_name->text() : QString();
    // The UTF-8 buffers are temporaries that live until the end of this statement, so the pointers
    // are good for the call itself.
    KorvSdkAdaptor::getInstance()->sendVerifyCode(number.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeType(0), name.toUtf8().constData(),
                                                  KorvSDK::ZkVerificationCodeDevice(0));
    markRequestSent(Requester::CodeTab);
    m_sendButton->setStyleSheet(QString::fromLatin1(kSendCountingStyle));
    m_sendButton->setEnabled(false);
    m_countdown->start();
    setLoginVerifyErrorTips(tr("验证码已发送"));
    ui->lb_verify_error->show();
}

// While running, 42 seconds left gives the label "42秒后可重新发送"; otherwise the button is enabled with
// its first text.
void LoginVerifyCodeFlow::onVerifyCountdown()
{
    if (m_countdown->isRunning())
        m_sendButton->setText(QString::number(m_countdown->secondsLeft()) + tr("秒后可重新发送"));
    else
        _setSendIdle();
}

void LoginVerifyCodeFlow::_setSendIdle()
{
    m_sendButton->setEnabled(true);
    m_sendButton->setStyleSheet(QString::fromLatin1(kSendIdleStyle));
    m_sendButton->setText(tr("发送验证码"));
}

void LoginVerifyCodeFlow::resetCountdown()
{
    m_countdown->zero();
}

void LoginVerifyCodeFlow::onVerifyCodeResult(int result, const QString& jsonStr)
{
    m_codeAnswered = true;
    // If several pages are pending, the order of this list decides and the first one takes the
    // answer. The return keeps the code tab's label, countdown and failure flag untouched by
    // another page's answer.
    for (Requester requester : {Requester::PasswordReset, Requester::Registration, Requester::TwoStep}) {
        if (isPending(requester)) {
            emit sigCodeAnswer(requester, result, jsonStr);
            return;
        }
    }
    const int page = ui->stackedWidget->currentIndex();
    if (result == 0) {
        m_codeRequestFailed = false;
        // The "sent" tip stays for two more seconds. The label is then hidden and loaded with the
        // wrong-code text, which a later show() displays unless something else is set first.
        // Passing this as context cancels the call if the object is destroyed.
        QTimer::singleShot(2000, this, [this] {
            ui->lb_verify_error->hide();
            setLoginVerifyErrorTips(tr("验证码错误"));
        });
    } else if (page == 0 && ui->account_verify_stackw->currentIndex() == 1) {
        // Blocks startCodeSignIn until a later answer with result 0 clears the flag again.
        m_codeRequestFailed = true;
        ui->lb_verify_error->show();
        if (ConfigurationManager::isYolmLogin())
            ui->lb_verify_error->setText(jsonStr);
        else
            setLoginVerifyErrorTips(ErrorCodeHelper::instance()->apiResponseDescription(result));
        m_countdown->stop();
    } else if (page == kVisitorApplyPage) {
        emit sigVisitorCodeRefused(page, ErrorCodeHelper::instance()->apiResponseDescription(result));
    }
}

// The three outputs are filled even when the result is false. Outside isYolmLogin() the result
// needs an answered request that was not refused: before the first request m_codeAnswered is
// false, so the result is false too.
bool LoginVerifyCodeFlow::startCodeSignIn(QString& number, QString& code, QString& name)
{
    number = getAreacodeString() + ui->le_phone->text();
    code = ui->le_verify->text();
    name = m_config->showCustomName ? ui->le_custom_name->text() : QString();
    return ConfigurationManager::isYolmLogin() || (!m_codeRequestFailed && m_codeAnswered);
}

// Takes the member pointer by reference so that the first call stores the new picker in it. The
// picker starts without a parent; _togglePicker hands it to the window on first showing, and the
// destructor deletes those never shown.
PhoneAreaSelect* LoginVerifyCodeFlow::_picker(PhoneAreaSelect*& picker, int mode)
{
    if (!picker) {
        picker = new PhoneAreaSelect(mode, nullptr);
        picker->hide();
    }
    return picker;
}

void LoginVerifyCodeFlow::_togglePicker(PhoneAreaSelect* picker, QWidget* anchor, int height)
{
    if (picker->isVisible()) {
        picker->hide();
        return;
    }
    // Turns the parentless picker into a child widget of the window, once. setParent hides a
    // widget, so the show() at the end is needed in any case.
    if (picker->parentWidget() != m_window) {
        picker->setParent(m_window);
        picker->setWindowFlags(Qt::Widget);
    }
    if (anchor) {
        // Places the picker just under the anchor and slightly wider. An anchor at (40, 200) sized
        // 300 x 44 gives position (38, 247) and content width 304. A height of 0 keeps the
        // picker's present height; a null anchor leaves position and size alone.
        const QPoint corner = anchor->mapTo(m_window, QPoint(0, 0));
        picker->move(corner.x() - 2, corner.y() + anchor->height() + 3);
        picker->resizeContent(anchor->width() + 4, height > 0 ? height : picker->height());
    }
    picker->show();
    picker->raise();
}

// The area code is one value for the whole window, so a choice made on any page also changes the
// prefix from getAreacodeString. The field is captured as a raw pointer and must live as long as
// the picker's callback.
std::function<void(int, QString)> LoginVerifyCodeFlow::_areaCodeInto(QLineEdit* field)
{
    return [this, field](int code, const QString&) {
        m_areaCode = code;
        field->setText(QStringLiteral("+%1").arg(code));
    };
}

void LoginVerifyCodeFlow::countryCodebylogin()
{
    _picker(m_loginPicker, 0)->m_callback = _areaCodeInto(ui->le_select_countryCode);
    _togglePicker(m_loginPicker, ui->Widget_VerigyCode_login, 0);
}

void LoginVerifyCodeFlow::countryCodebyForgetCode()
{
    // One picker serves two pages, so the callback is renewed at each opening with the page it was
    // opened from. Page 3 fills the le_countryCode pair and page 5 the le_register1 pair; from
    // another page the area code changes but no field does.
    const int page = ui->stackedWidget->currentIndex();
    _picker(m_forgetPicker, 1)->m_callback = [this, page](int code, const QString& name) {
        m_areaCode = code;
        const QString text = QStringLiteral("+%1").arg(code);
        if (page == 3) {
            ui->le_countryCode->setText(text);
            ui->le_countryName->setText(name);
        } else if (page == 5) {
            ui->le_register1_countrycode->setText(text);
            ui->le_register1_countryname->setText(name);
        }
    };
    QWidget* anchor = page == 3 ? ui->widget_11 : page == 5 ? ui->widget_12 : nullptr;
    _togglePicker(m_forgetPicker, anchor, kForgetPickerHeight);
}

void LoginVerifyCodeFlow::countryCodebyTwoStepVerifyPwd()
{
    _picker(m_twoStepPasswordPicker, 1)->m_callback = _areaCodeInto(ui->le_tsvp_countryCode);
    _togglePicker(m_twoStepPasswordPicker, ui->wgt_tsvp_account, 0);
}

void LoginVerifyCodeFlow::countryCodebyTwoStepVerifyCaptcha()
{
    _picker(m_twoStepCodePicker, 1)->m_callback = _areaCodeInto(ui->le_tsvc_countryCode);
    _togglePicker(m_twoStepCodePicker, ui->wgt_tsvc_account, 0);
}
