/*
 * Runs the visitor sign-in page and the page for applying for a visitor account, each with its own
 * code button, countdown and error label. Field edits enable the main buttons and update the error
 * labels; clicking a button checks the trimmed input again before anything goes to the SDK. Both
 * pages send codes through _sendCode and label their buttons through _showCountdown. The SDK's
 * answers about an application and the validity time return as signals, and an accepted
 * application leads back to the sign-in page. Refused codes are handed in through onCodeRefused.
 */
#include "login/LoginQmbVisitorPages.h"

#include "app/ConfigurationManager.h"
#include "app/ZkTools.h"
#include "login/ZkResendCountdown.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkToast.h"

#include "ui_LoginWindow.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
const char kVisitorCodeIdleStyle[] = "QPushButton{color: #3876FF;}";
const char kVisitorCodeBusyStyle[] = "QPushButton{color: rgba(57, 57, 70, 0.5);}";
const char kVisitorSmsKind[] = "kestro_sms";

bool isMainlandPhone(const QString& number)
{
    // The prefix is added for the check alone; the callers send the number to the SDK without it.
    return ZkTools::isValidPhone(QStringLiteral("+86-") + number.trimmed());
}

// Anchoring makes the pattern cover the whole text. Unanchored, "[0-9]+" would also be found in
// "ab12", and the company check would take that name for all digits.
bool matchesWhole(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}
} // namespace

LoginQmbVisitorPages::LoginQmbVisitorPages(QWidget* window, Ui::LoginWindow* ui)
    : QObject(window)
    , m_window(window)
    , ui(ui)
    , m_visitorCountdown(new ZkResendCountdown(this))
    , m_applyCountdown(new ZkResendCountdown(this))
{
    // Tick and finish share one slot per page, because _showCountdown asks the countdown whether
    // it is still running.
    connect(m_visitorCountdown, &ZkResendCountdown::sigTick, this, &LoginQmbVisitorPages::timeVisitorOut);
    connect(m_visitorCountdown, &ZkResendCountdown::sigFinished, this, &LoginQmbVisitorPages::timeVisitorOut);
    connect(m_applyCountdown, &ZkResendCountdown::sigTick, this, &LoginQmbVisitorPages::timeApplyOut);
    connect(m_applyCountdown, &ZkResendCountdown::sigFinished, this, &LoginQmbVisitorPages::timeApplyOut);
    // The filter for both code fields is the window, not this object, so their events are handled
    // there.
    ui->qmb_vistor_pwd->installEventFilter(window);
    ui->qmb_vistor_pwd_2->installEventFilter(window);
    // Both buttons start disabled, since the fields start empty and only an edit re-evaluates
    // them.
    ui->qmb_vistor_login->setEnabled(false);
    ui->qmb_vistor_login_2->setEnabled(false);
    ui->lb_qmb_time_err->hide();
    ui->le_qmb_name->setMaxLength(40);
    ui->le_qmb_company->setMaxLength(50);
    ui->le_qmb_phone->setMaxLength(11);
    ui->qmb_vistor_pwd_2->setMaxLength(6);
    ui->le_qmb_reason->setMaxLength(100);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigOnVisitorAccountApply, this, &LoginQmbVisitorPages::onVisitorAccountApplyResult);
    connect(sdk, &KorvSdkAdaptor::sigGetVisitorAccountValidTimeResponse, this,
            &LoginQmbVisitorPages::onVisitorAccountValidTime);

    connect(ui->bt_qmb_visitor, &QPushButton::clicked, this, &LoginQmbVisitorPages::_showQMBVisitorLoginPage);
    connect(ui->qmb_vistor_back, &QPushButton::clicked, this, [ui] {
        ui->cb_agree_policy_2->setChecked(false);
        ui->stackedWidget->setCurrentIndex(0);
    });
    connect(ui->cb_agree_policy_2, &QCheckBox::clicked, this, [this](bool checked) { m_policyAgreed = checked; });
    connect(ui->bt_apply_visitor_account, &QPushButton::clicked, this,
            &LoginQmbVisitorPages::_showQMBVistorApplyPage);
    connect(ui->qmb_vistor_back_2, &QPushButton::clicked, this, &LoginQmbVisitorPages::_showQMBVisitorLoginPage);
    connect(ui->qmb_vistor_user, &QLineEdit::textChanged, this, &LoginQmbVisitorPages::_visitorFieldsChanged);
    connect(ui->qmb_vistor_pwd, &QLineEdit::textChanged, this, &LoginQmbVisitorPages::_visitorFieldsChanged);
    connect(ui->bt_qmb_visitor_pwd, &QPushButton::clicked, this, &LoginQmbVisitorPages::onVisitorSendCodeClicked);
    connect(ui->bt_qmb_visitor_pwd_2, &QPushButton::clicked, this, &LoginQmbVisitorPages::onApplySendCodeClicked);
    connect(ui->qmb_vistor_login, &QPushButton::clicked, this, &LoginQmbVisitorPages::onVisitorSignInClicked);
    connect(ui->qmb_vistor_login_2, &QPushButton::clicked, this, &LoginQmbVisitorPages::onApplySubmitClicked);
    connect(ui->qmb_vistor_pwd, &QLineEdit::editingFinished, this, [ui] {
        ui->widget_qmb_visitor_pwd->setStyleSheet(QStringLiteral("#widget_qmb_visitor_pwd:hover{border:1px solid #3876FF;}"));
    });
    connect(ui->qmb_vistor_pwd_2, &QLineEdit::editingFinished, this, [ui] {
        ui->widget_qmb_visitor_pwd_2->setStyleSheet(
            QStringLiteral("#widget_qmb_visitor_pwd_2:hover{border:1px solid #3876FF;}"));
    });
    // An edit checks just the field that changed, so an error elsewhere does not appear while
    // typing. The code field has no format check, so editing it simply hides the error.
    connect(ui->le_qmb_name, &QLineEdit::textChanged, this, [this] { _applyFieldChanged(_nameError()); });
    connect(ui->le_qmb_company, &QLineEdit::textChanged, this, [this] { _applyFieldChanged(_companyError()); });
    connect(ui->le_qmb_phone, &QLineEdit::textChanged, this, [this] { _applyFieldChanged(_phoneError()); });
    connect(ui->qmb_vistor_pwd_2, &QLineEdit::textChanged, this, [this] { _applyFieldChanged(QString()); });
    connect(ui->le_qmb_reason, &QLineEdit::textChanged, this, [this] { _applyFieldChanged(_reasonError()); });
}

void LoginQmbVisitorPages::_resetCodeButton(QPushButton* button)
{
    button->setStyleSheet(QLatin1String(kVisitorCodeIdleStyle));
    button->setText(tr("发送验证码"));
    button->setEnabled(true);
}

void LoginQmbVisitorPages::_showQMBVisitorLoginPage()
{
    ui->stackedWidget->setCurrentIndex(kVisitorSignInPage);
    ui->qmb_vistor_error_label->hide();
    // Clearing a filled field runs _visitorFieldsChanged, which disables the sign-in button again.
    ui->qmb_vistor_pwd->clear();
    ui->qmb_vistor_user->clear();
    m_visitorCountdown->stop();
}

void LoginQmbVisitorPages::_showQMBVistorApplyPage()
{
    // The fields are cleared before the error label is hidden, because clearing a filled one runs
    // its check and shows an error, such as the one for an empty phone number. In the reverse
    // order the page would open with that error.
    for (QLineEdit* field : {ui->le_qmb_name, ui->le_qmb_company, ui->le_qmb_phone, ui->qmb_vistor_pwd_2,
                             ui->le_qmb_reason})
        field->clear();
    ui->qmb_vistor_error_label_2->hide();
    ui->stackedWidget->setCurrentIndex(kVisitorApplyPage);
    // Asked again whenever the page opens; the answer arrives in onVisitorAccountValidTime.
    KorvSdkAdaptor::getInstance()->getVisitorAccountValidTime();
    m_applyCountdown->stop();
}

void LoginQmbVisitorPages::_visitorFieldsChanged()
{
    // Tests the untrimmed text, so spaces alone enable the button; onVisitorSignInClicked makes
    // the stricter check.
    ui->qmb_vistor_login->setEnabled(!ui->qmb_vistor_user->text().isEmpty() && !ui->qmb_vistor_pwd->text().isEmpty());
    ui->qmb_vistor_error_label->hide();
}

void LoginQmbVisitorPages::timeVisitorOut()
{
    _showCountdown(m_visitorCountdown, ui->bt_qmb_visitor_pwd);
}

void LoginQmbVisitorPages::timeApplyOut()
{
    _showCountdown(m_applyCountdown, ui->bt_qmb_visitor_pwd_2);
}

// While the countdown runs, the untranslated label reads "重新发送(42)" with 42 seconds left. Once it
// has stopped, the button gets back its normal text and colour and can be clicked.
void LoginQmbVisitorPages::_showCountdown(const ZkResendCountdown* countdown, QPushButton* button)
{
    if (countdown->isRunning())
        button->setText(tr("重新发送(") + QString::number(countdown->secondsLeft()) + tr(")"));
    else
        _resetCodeButton(button);
}

// Shared by both pages; the caller must have checked the phone number already. The button stays
// disabled until _resetCodeButton enables it, and the toast appears without waiting for the
// service's answer.
void LoginQmbVisitorPages::_sendCode(ZkResendCountdown* countdown, QPushButton* button, QWidget* codeField,
                                     const QString& phone)
{
    button->setStyleSheet(QLatin1String(kVisitorCodeBusyStyle));
    button->setEnabled(false);
    countdown->start();
    ZkToast::instance()->show(m_window, tr("验证码已发送"), ZkToast::Info, QString());
    codeField->setFocus();
    KorvSdkAdaptor::getInstance()->sendVerifyCode(phone.toUtf8().constData(), KorvSDK::ZkVerificationCodeType(0),
                                                  kVisitorSmsKind, KorvSDK::ZkVerificationCodeDevice(0));
}

void LoginQmbVisitorPages::onVisitorSendCodeClicked()
{
    const QString number = ui->qmb_vistor_user->text().trimmed();
    if (!isMainlandPhone(number)) {
        ui->qmb_vistor_error_label->setText(tr("手机号输入有误，请检查后重新输入"));
        ui->qmb_vistor_error_label->show();
        return;
    }
    ui->qmb_vistor_error_label->hide();
    _sendCode(m_visitorCountdown, ui->bt_qmb_visitor_pwd, ui->qmb_vistor_pwd, number);
}

void LoginQmbVisitorPages::onVisitorSignInClicked()
{
    // Agreement to the policy is required only for yolmLogin, and is checked before the input so
    // that no field error appears first.
    if (ConfigurationManager::isYolmLogin() && !m_policyAgreed) {
        ZkToast::instance()->show(m_window, tr("请先阅读并勾选协议"), ZkToast::Info, QString());
        return;
    }
    const QString number = ui->qmb_vistor_user->text().trimmed();
    const QString code = ui->qmb_vistor_pwd->text().trimmed();
    if (!isMainlandPhone(number)) {
        ui->qmb_vistor_error_label->setText(tr("手机号输入有误，请检查后重新输入"));
        ui->qmb_vistor_error_label->show();
        return;
    }
    // Reached when the code is nothing but spaces, since the button looks at untrimmed text.
    if (code.isEmpty()) {
        ui->qmb_vistor_error_label->setText(tr("请输入验证码"));
        ui->qmb_vistor_error_label->show();
        return;
    }
    ui->qmb_vistor_error_label->hide();
    // Emitted before the SDK call, so directly connected slots run before the sign-in starts.
    emit sigVisitorSignInStarted();
    KorvSdkAdaptor::getInstance()->loginVelkiVistor(number, code, QStringLiteral("false"));
}

QString LoginQmbVisitorPages::_nameError() const
{
    // The "+" needs at least one character, so an empty name fails too, as do digits and inner
    // spaces. The limit of 40 is kept by the field's maximum length, not by this check.
    return matchesWhole(QStringLiteral("[一-龥A-Za-z]+"), ui->le_qmb_name->text().trimmed())
               ? QString()
               : tr("仅支持中英文，40个字符以内");
}

QString LoginQmbVisitorPages::_companyError() const
{
    const QString company = ui->le_qmb_company->text().trimmed();
    // Length is measured after trimming, so padding does not help a short name. "2024" is long
    // enough but fails the digits test below, while "AB24" passes both.
    if (company.size() < 4 || company.size() > 50)
        return tr("请设置4至50个字符的企业名称");
    if (matchesWhole(QStringLiteral("[0-9]+"), company))
        return tr("公司名称不能全为数字");
    return QString();
}

QString LoginQmbVisitorPages::_phoneError() const
{
    const QString phone = ui->le_qmb_phone->text().trimmed();
    if (phone.isEmpty())
        return tr("手机号码不能为空");
    return isMainlandPhone(phone) ? QString() : tr("请输入正确的手机号");
}

QString LoginQmbVisitorPages::_reasonError() const
{
    return matchesWhole(QStringLiteral("[一-龥A-Za-z0-9]+"), ui->le_qmb_reason->text().trimmed())
               ? QString()
               : tr("申请理由不能为空");
}

// Checks run in a fixed order and the first failure wins, so one message is shown at a time. An
// empty result means these four fields pass; the verification code is not covered.
QString LoginQmbVisitorPages::firstApplicationError() const
{
    for (const QString& error : {_nameError(), _companyError(), _phoneError(), _reasonError()}) {
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// Includes the verification code, which firstApplicationError leaves out, so the submit button
// stays disabled until a code is entered.
bool LoginQmbVisitorPages::_allApplicationFieldsFilled() const
{
    for (const QLineEdit* field : {ui->le_qmb_name, ui->le_qmb_company, ui->le_qmb_phone, ui->qmb_vistor_pwd_2,
                                   ui->le_qmb_reason}) {
        if (field->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

void LoginQmbVisitorPages::_applyFieldChanged(const QString& error)
{
    // The button depends on the fields being filled, not on their being valid. A company "AB"
    // shows its error yet can leave the button enabled; onApplySubmitClicked then refuses it.
    ui->qmb_vistor_login_2->setEnabled(_allApplicationFieldsFilled());
    if (error.isEmpty())
        ui->qmb_vistor_error_label_2->hide();
    else
        _showApplyError(error);
}

void LoginQmbVisitorPages::_showApplyError(const QString& text)
{
    ui->qmb_vistor_error_label_2->setText(text);
    ui->qmb_vistor_error_label_2->show();
}

void LoginQmbVisitorPages::onApplySendCodeClicked()
{
    // Name, company and reason need only be non-empty for a code to be sent; their format is
    // checked on submission. The phone number must be valid now, as the code goes to it.
    if (ui->le_qmb_name->text().trimmed().isEmpty() || ui->le_qmb_company->text().trimmed().isEmpty()
        || ui->le_qmb_reason->text().trimmed().isEmpty()) {
        _showApplyError(tr("请填写其他信息"));
        return;
    }
    const QString phone = ui->le_qmb_phone->text().trimmed();
    if (!isMainlandPhone(phone)) {
        _showApplyError(tr("请输入正确的手机号"));
        return;
    }
    ui->qmb_vistor_error_label_2->hide();
    _sendCode(m_applyCountdown, ui->bt_qmb_visitor_pwd_2, ui->qmb_vistor_pwd_2, phone);
}

// A page other than kVisitorSignInPage is treated as the apply page. Stopping the countdown ends
// the wait, since no code is on its way.
void LoginQmbVisitorPages::onCodeRefused(int page, const QString& refusal)
{
    const bool signIn = page == kVisitorSignInPage;
    QLabel* error = signIn ? ui->qmb_vistor_error_label : ui->qmb_vistor_error_label_2;
    error->setText(refusal);
    error->show();
    (signIn ? m_visitorCountdown : m_applyCountdown)->stop();
}

void LoginQmbVisitorPages::onApplySubmitClicked()
{
    const QString error = firstApplicationError();
    if (!error.isEmpty()) {
        _showApplyError(error);
        return;
    }
    ui->qmb_vistor_error_label_2->hide();
    // Named byte arrays keep the converted texts alive, so the pointers passed below stay valid
    // for the whole call.
    const QByteArray name = ui->le_qmb_name->text().trimmed().toUtf8();
    const QByteArray company = ui->le_qmb_company->text().trimmed().toUtf8();
    const QByteArray phone = ui->le_qmb_phone->text().trimmed().toUtf8();
    const QByteArray code = ui->qmb_vistor_pwd_2->text().trimmed().toUtf8();
    const QByteArray reason = ui->le_qmb_reason->text().trimmed().toUtf8();
    KorvSdkAdaptor::getInstance()->visitorAccountApply(name.constData(), company.constData(), phone.constData(),
                                                       code.constData(), reason.constData());
}

// Two codes, 2034 and 2037, share one text, and a code not listed gives an empty string.
QString LoginQmbVisitorPages::applyResultText(int code)
{
    switch (code) {
    case 1001:
        return QStringLiteral("参数错误");
    case 2034:
    case 2037:
        return QStringLiteral("验证码错误");
    case 700:
        return QStringLiteral("内部异常");
    case 4001009:
        return QStringLiteral("临时账号申请数量超过当日上限");
    case 41000011:
        return QStringLiteral("访客已存在");
    case 41000012:
        return QStringLiteral("访客正在添加中");
    case 41000014:
        return QStringLiteral("访客有效期转换异常");
    default:
        return QString();
    }
}

// Code 0 means success and returns to the sign-in page, with its fields emptied. For a failure the
// text shown is chosen by the code; errorMsg goes to the debug output only.
void LoginQmbVisitorPages::onVisitorAccountApplyResult(int code, const QString& errorMsg)
{
    qDebug() << "+++++++++++++++==============" << code << errorMsg;
    if (code == 0) {
        _showQMBVisitorLoginPage();
        ZkToast::instance()->show(m_window, tr("申请访客账号成功"), ZkToast::Info, QString());
        return;
    }
    _showApplyError(applyResultText(code));
}

// Splits hours into days and hours: 50 gives 50 / 24 = 2 days and 50 % 24 = 2 hours. Zero and
// negative values take the fixed text, which keeps a negative remainder from being displayed.
QString LoginQmbVisitorPages::validityText(int hours)
{
    if (hours < 1)
        return QStringLiteral("有效时长：0天0小时");
    return tr("有效时长：") + QString::number(hours / 24) + tr("天") + QString::number(hours % 24) + tr("小时");
}

void LoginQmbVisitorPages::onVisitorAccountValidTime(int time)
{
    ui->lb_qmb_time->setText(validityText(time));
    // Uses the same limit as validityText, so the extra label appears exactly when the zero
    // duration is shown.
    ui->lb_qmb_time_err->setVisible(time < 1);
}
