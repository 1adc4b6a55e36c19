/*
 * Connects a second password change form to the shared logic in ZkPasswordChangeDialog. The
 * constructor passes its widgets to the base through Fields, and the slots hand each event to the
 * base, which checks the entries, submits them and handles the answer. Its own part is the
 * password rule, taken from ZkTools without looking at the account's policy, and two log lines for
 * refusals. The answer arrives through the SDK adaptor's signal.
 */
#include "settings/SimPlePasswordDialog.h"

#include "app/UILog.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui_SimPlePasswordDialog.h"

namespace {
const char kSimpleStyleSheet[] = ":/stylesheet/style_SimplePassword.qss";
} // namespace

SimPlePasswordDialog::SimPlePasswordDialog(QWidget* parent)
    : ZkPasswordChangeDialog(parent), ui(new Ui::SimPlePasswordDialog)
{
    ui->setupUi(this);
    Fields fields;
    fields.current = ui->le_cur;
    fields.fresh = ui->le_new;
    fields.verify = ui->le_ver;
    fields.currentError = ui->lb_cur2;
    fields.freshError = ui->lb_new2;
    fields.verifyError = ui->lb_ver2;
    fields.ok = ui->bt_ok;
    fields.cancel = ui->bt_cancel;
    fields.card = ui->trueWidget;
    // Needs the widgets made by setupUi and all the Fields entries set above.
    _setUp(fields, readStyleSheet(QString::fromLatin1(kSimpleStyleSheet)));
    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);

    connect(ui->bt_ok, &QPushButton::clicked, this, &SimPlePasswordDialog::onChangeButtonClicked);
    // The adaptor is shared and its signal doesn't name the dialog that asked, so any answer to a
    // password change arrives here.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigPasswordChange, this,
            &SimPlePasswordDialog::onPasswordChangeCallback);
    connect(ui->le_cur, &QLineEdit::editingFinished, this, &SimPlePasswordDialog::_onLeCurEditingFinsh);
    connect(ui->le_new, &QLineEdit::editingFinished, this, &SimPlePasswordDialog::onLeNewEditingFinsh);
    connect(ui->le_ver, &QLineEdit::editingFinished, this, &SimPlePasswordDialog::onLeVerEditingFinsh);
    // All three entries lead to the same check, because the button's state is worked out anew on
    // any change of text.
    for (QLineEdit* edit : {ui->le_cur, ui->le_new, ui->le_ver})
        connect(edit, &QLineEdit::textChanged, this, &SimPlePasswordDialog::checkEnabledBtn);
}

SimPlePasswordDialog::~SimPlePasswordDialog()
{
    delete ui;
}

// The fixed rule of this dialog; PassWordDialog answers the same question from the enterprise
// policy instead.
bool SimPlePasswordDialog::_isAcceptable(const QString& password) const
{
    return ZkTools::isValidPassword(password);
}

// The log line carries the name of the callback slot, not of this method, so look for that name in
// the log. The error message is not written.
void SimPlePasswordDialog::_onRefused()
{
    UILogImpl("UI", 3, "%s", "onPasswordChangeCallback");
}

void SimPlePasswordDialog::_onCurrentRefused()
{
    // Only the step: neither the typed nor the signed-in password.
    UILogImpl("UI", 3, "%s", "_onLeCurEditingFinsh");
}

void SimPlePasswordDialog::onChangeButtonClicked()
{
    _submit();
}

void SimPlePasswordDialog::onPasswordChangeCallback(bool isSuccess, const QString& errorMsg)
{
    _answer(isSuccess, errorMsg);
}

void SimPlePasswordDialog::_onLeCurEditingFinsh()
{
    _checkCurrent();
}

// The result of the base check is passed on, so a direct caller can use it; the editingFinished
// signal ignores it.
bool SimPlePasswordDialog::onLeNewEditingFinsh()
{
    return _checkFresh();
}

bool SimPlePasswordDialog::onLeVerEditingFinsh()
{
    return _checkVerify();
}

void SimPlePasswordDialog::checkEnabledBtn()
{
    _updateButton();
}

void SimPlePasswordDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
