/*
 * Checks a new password typed twice and sends the change to the SDK. Typing only switches the OK
 * button and catches a repeat of the old password; the full checks run when editing ends, when
 * focus moves to the confirmation, and again before sending. The answer arrives through the
 * adaptor's signal: success accepts the dialog, failure leaves it open for another try, and both
 * are passed on with the dialog's own signal.
 */
#include "login/RePasswordDialog.h"

#include "login/LoginDialogResources.h"
#include "app/PasswordStrength.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui_RePasswordDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QStyle>

namespace {
const char kRePasswordStyleSheet[] = ":/stylesheet/style_RePassword.qss";
const char kFocusedProperty[] = "focused";

// Refers to the adaptor's own record, so each call sees the account's policy as it stands at that
// moment.
const KorvSdkSignedInAccount& signedIn()
{
    return KorvSdkAdaptor::getInstance()->signedInAccount();
}
} // namespace

RePasswordDialog::RePasswordDialog(const QString& account, const QString& password, const QString& code,
                                   LoginType type, QWidget* parent)
    : FramelessDialog(parent, true, false), ui(new Ui::RePasswordDialog), _account(account),
      _password(password), _code(code), _loginType(type)
{
    // Comes before the style sheet is read, because a ":/" path resolves only once its resource is
    // registered.
    LoginDialogResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kRePasswordStyleSheet)));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(5);
    ui->trueWidget->setGraphicsEffect(shadow);

    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->bt_cancel, &QPushButton::clicked, this, &QDialog::reject);

    ui->lb_err1->hide();
    ui->lb_err2->hide();
    // Stays disabled until both fields hold text; the two textChanged handlers keep that rule.
    ui->bt_ok->setEnabled(false);
    ui->le_checkPassword->installEventFilter(this);
    ui->le_newPassword->installEventFilter(this);

    connect(ui->le_newPassword, &QLineEdit::editingFinished, this,
            &RePasswordDialog::onNewPasswordEditingFinsh);
    connect(ui->le_checkPassword, &QLineEdit::editingFinished, this,
            &RePasswordDialog::onVerifyPasswordEditingFinsh);
    connect(ui->le_newPassword, &QLineEdit::textChanged, this, &RePasswordDialog::onNewPasswordEdit);
    connect(ui->le_checkPassword, &QLineEdit::textChanged, this, &RePasswordDialog::onVerPasswordEdit);
    connect(ui->bt_ok, &QPushButton::clicked, this, &RePasswordDialog::onChangeButtonClicked);
    connect(ui->cb_newSwitch, &QCheckBox::clicked, this, &RePasswordDialog::on_switch_toggled);
    connect(ui->cb_checkSwitch, &QCheckBox::clicked, this, &RePasswordDialog::on_switch_toggled);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigPasswordChange, this,
            &RePasswordDialog::onPasswordChangeCallback);

    if (!signedIn().enterprisePasswordPolicy)
        ui->label_5->setText(tr("• 包含数字、大小写字母"));
    if (signedIn().mustChangePassword)
        ui->label_2->setText(tr("请修改初始密码"));
}

RePasswordDialog::~RePasswordDialog()
{
    delete ui;
}

// The repeat of the old password is refused before strength is judged, so a strong but unchanged
// password still gets its own message. The return value matters to onChangeButtonClicked; the
// signal connection ignores it.
bool RePasswordDialog::onNewPasswordEditingFinsh()
{
    const QString text = ui->le_newPassword->text();
    if (text == _password) {
        _showError(ui->lb_err1, tr("您修改的密码与上次相同，请重新输入修改的密码"));
        return false;
    }
    const bool symbolRequired = signedIn().enterprisePasswordPolicy;
    if (PasswordStrength::isStrong(text, symbolRequired)) {
        ui->lb_err1->hide();
        return true;
    }
    _showError(ui->lb_err1, symbolRequired ? tr("密码必须由8-16位数字、大小写字母和字符组成")
                                           : tr("密码必须由8~16位数字、大小写字母组成"));
    return false;
}

bool RePasswordDialog::onVerifyPasswordEditingFinsh()
{
    if (ui->le_newPassword->text() == ui->le_checkPassword->text()) {
        ui->lb_err2->hide();
        return true;
    }
    ui->lb_err2->show();
    return false;
}

// Strength is not judged here, so that a half-typed password is not refused at each key; that
// waits for the end of editing. An emptied field takes its error away and disables OK.
void RePasswordDialog::onNewPasswordEdit(const QString& text)
{
    if (text.isEmpty()) {
        ui->lb_err1->hide();
        ui->bt_ok->setEnabled(false);
        return;
    }
    if (text == _password)
        _showError(ui->lb_err1, tr("您修改的密码与上次相同，请重新输入修改的密码"));
    else
        ui->lb_err1->hide();
    ui->bt_ok->setEnabled(!ui->le_checkPassword->text().isEmpty());
}

void RePasswordDialog::onVerPasswordEdit(const QString& text)
{
    ui->bt_ok->setEnabled(!text.isEmpty() && !ui->le_newPassword->text().isEmpty());
}

void RePasswordDialog::onChangeButtonClicked()
{
    // The Return key gets here even while OK is disabled, so the checks cannot be left to the
    // button. A refused new password stops the test before the confirmation is compared.
    if (!onNewPasswordEditingFinsh() || !onVerifyPasswordEditingFinsh())
        return;
    const QByteArray account = _account.toUtf8();
    // Both fields are equal at this point, so reading the confirmation gives the new password.
    const QByteArray newPassword = ui->le_checkPassword->text().toUtf8();
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // The proof sent along depends on how the user signed in: the old password for the first kind,
    // the SMS code for the second.
    switch (_loginType) {
    case LoginTypePassword:
        adaptor->changePassword(account.constData(), _password.toUtf8().constData(), newPassword.constData(),
                                "");
        break;
    case LoginTypeVerificationCode:
        adaptor->changePassword(account.constData(), "", newPassword.constData(), _code.toUtf8().constData());
        break;
    }
}

// Calling accept() only hides the dialog and tells exec to end; exec returns after this slot is
// done. The signal below is therefore still sent with the fields alive, before the opener can
// delete the dialog.
void RePasswordDialog::onPasswordChangeCallback(bool isSuccess, const QString& errorMsg)
{
    Q_UNUSED(errorMsg)
    if (isSuccess)
        accept();
    emit sgPasswordChange(isSuccess, ui->le_checkPassword->text(), _account);
}

void RePasswordDialog::on_switch_toggled(bool checked)
{
    // Null when the method is called directly instead of through a signal; nothing is switched
    // then.
    const QObject* source = sender();
    if (!source)
        return;
    QLineEdit* field = nullptr;
    // The names are those given in the form, so renaming a switch there also needs a change here.
    if (source->objectName() == QLatin1String("cb_newSwitch"))
        field = ui->le_newPassword;
    else if (source->objectName() == QLatin1String("cb_checkSwitch"))
        field = ui->le_checkPassword;
    if (field)
        field->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

bool RePasswordDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool focusOut = event->type() == QEvent::FocusOut;
    if (focusIn || focusOut) {
        if (watched == ui->le_newPassword)
            _markBoxFocused(ui->newPwWidget, focusIn);
        if (watched == ui->le_checkPassword)
            _markBoxFocused(ui->checkPwWidget, focusIn);
    }
    // Moving on to the confirmation tells the user at once what is wrong
    // with the new password.
    if (focusIn && watched == ui->le_checkPassword)
        onNewPasswordEditingFinsh();
    // The event is passed on, so the fields still handle their focus changes themselves.
    return FramelessDialog::eventFilter(watched, event);
}

void RePasswordDialog::keyPressEvent(QKeyEvent* event)
{
    // Only Return acts; Escape must not dismiss a change the sign-in waits for.
    if (event->key() == Qt::Key_Return)
        onChangeButtonClicked();
}

void RePasswordDialog::_showError(QLabel* label, const QString& text)
{
    label->setText(text);
    label->show();
}

void RePasswordDialog::_markBoxFocused(QWidget* box, bool focused)
{
    box->setProperty(kFocusedProperty, focused);
    // Qt does not re-evaluate style sheet rules that select on a property when the property
    // changes; taking the style off and putting it on again makes the new border show.
    box->style()->unpolish(box);
    box->style()->polish(box);
}
