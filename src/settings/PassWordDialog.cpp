/*
 * Connects the form of the enterprise password change to the shared logic in
 * ZkPasswordChangeDialog. The constructor hands the form's widgets to the base through Fields, and
 * the slots here only pass events on to the base methods that check, submit and handle the answer.
 * What this class adds is the password rule, given through _isAcceptable. The request's outcome
 * comes back as a signal of the SDK adaptor, not as a return value.
 */
#include "settings/PassWordDialog.h"

#include "app/PasswordStrength.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui_PassWordDialog.h"

namespace {
const char kStrongStyleSheet[] = ":/stylesheet/style_password.qss";
} // namespace

PassWordDialog::PassWordDialog(QWidget* parent) : ZkPasswordChangeDialog(parent), ui(new Ui::PassWordDialog)
{
    ui->setupUi(this);
    Fields fields;
    fields.current = ui->mainCurPasswordEntry;
    fields.fresh = ui->mainNewPasswordEntry;
    fields.verify = ui->mainVerifyPasswordEntry;
    fields.currentError = ui->labelCurPassword2;
    fields.freshError = ui->labelNewPassword2;
    fields.verifyError = ui->labelVerifyPassword2;
    fields.ok = ui->generalChangepwdOKButton;
    fields.cancel = ui->generalChangepwdCancelButton;
    fields.card = ui->trueWidget;
    // Must follow setupUi, which creates the widgets that Fields points to.
    _setUp(fields, readStyleSheet(QString::fromLatin1(kStrongStyleSheet)));
    connect(ui->closeButton, &QPushButton::clicked, this, &QDialog::close);

    connect(ui->generalChangepwdOKButton, &QPushButton::clicked, this, &PassWordDialog::onChangeButtonClicked);
    // The signal carries only success and a message, not who asked, so each dialog connected to it
    // receives every answer.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigPasswordChange, this,
            &PassWordDialog::onPasswordChangeCallback);
    // editingFinished comes on Enter or when the field loses focus, so the checks run once per
    // entry; textChanged below keeps the button in step with every keystroke.
    connect(ui->mainCurPasswordEntry, &QLineEdit::editingFinished, this, &PassWordDialog::_onLeCurEditingFinsh);
    connect(ui->mainNewPasswordEntry, &QLineEdit::editingFinished, this,
            &PassWordDialog::onNewPasswordEditingFinsh);
    connect(ui->mainVerifyPasswordEntry, &QLineEdit::editingFinished, this,
            &PassWordDialog::onVerifyPasswordEditingFinsh);
    for (QLineEdit* edit : {ui->mainCurPasswordEntry, ui->mainNewPasswordEntry, ui->mainVerifyPasswordEntry})
        connect(edit, &QLineEdit::textChanged, this, &PassWordDialog::checkEnabledBtn);
}

PassWordDialog::~PassWordDialog()
{
    delete ui;
}

// Reads the policy from the signed-in account at each call, so nothing here goes stale when the
// account changes. It needs no dialog object.
bool PassWordDialog::passwordCheckIsStrong(const QString& password)
{
    return PasswordStrength::isStrong(password,
                                      KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy);
}

bool PassWordDialog::_isAcceptable(const QString& password) const
{
    return passwordCheckIsStrong(password);
}

void PassWordDialog::onChangeButtonClicked()
{
    _submit();
}

void PassWordDialog::onPasswordChangeCallback(bool isSuccess, const QString& errorMsg)
{
    _answer(isSuccess, errorMsg);
}

void PassWordDialog::_onLeCurEditingFinsh()
{
    _checkCurrent();
}

bool PassWordDialog::onNewPasswordEditingFinsh()
{
    return _checkFresh();
}

bool PassWordDialog::onVerifyPasswordEditingFinsh()
{
    return _checkVerify();
}

void PassWordDialog::checkEnabledBtn()
{
    _updateButton();
}

void PassWordDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
