/*
 * Runs a password change from typing to answer. While the user types, _updateButton clears
 * outdated errors and enables the button; the _check methods show errors. _submit repeats the
 * checks on the new password, remembers what it sends and calls the adaptor. _answer then either
 * stores and announces the new password and closes the dialog, or shows the reason and leaves it
 * open. A subclass has to call _setUp before any of these, since they use the widgets kept there.
 */
#include "settings/ZkPasswordChangeDialog.h"

#include "app/ErrorCodeHelper.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkSettingsResources.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kTooFrequent = 1000016;
constexpr int kTooManyWrongPasswords = 1000017;

// Refers to the adaptor's own record, so each check compares with the password held at that
// moment.
const KorvSdkSignedInAccount& signedInAccount()
{
    return KorvSdkAdaptor::getInstance()->signedInAccount();
}

// Overwrites the characters first, because clear() alone would leave them in the released memory.
void wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}
} // namespace

ZkPasswordChangeDialog::ZkPasswordChangeDialog(QWidget* parent) : FramelessDialog(parent, true, true)
{
    ZkSettingsResources::ensureLoaded();
    // Without a title bar the frameless engine does not centre the dialog at
    // show: it stays centred over the window its opener centred it on.
    setMoveToCenterWhenVisible(false);
}

ZkPasswordChangeDialog::~ZkPasswordChangeDialog()
{
    // Covers a dialog destroyed while its request still waits, when _answer has not wiped the
    // password.
    wipe(m_sentPassword);
}

void ZkPasswordChangeDialog::_setUp(const Fields& fields, const QString& styleSheet)
{
    m_fields = fields;
    setStyleSheet(styleSheet);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(fields.card);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(5);
    fields.card->setGraphicsEffect(shadow);

    fields.currentError->hide();
    fields.freshError->hide();
    fields.verifyError->hide();
    fields.ok->setEnabled(false);
    connect(fields.cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : {fields.current, fields.fresh, fields.verify})
        edit->setFocusPolicy(Qt::ClickFocus);
}

// Compares with the password kept locally, without a request. The label appears with the text it
// last held, which may come from an earlier refusal in _answer.
void ZkPasswordChangeDialog::_checkCurrent()
{
    if (m_fields.current->text() == signedInAccount().password) {
        m_fields.currentError->hide();
        return;
    }
    m_fields.currentError->show();
    _onCurrentRefused();
}

bool ZkPasswordChangeDialog::_checkFresh()
{
    const QString text = m_fields.fresh->text();
    QString error;
    // The format rule comes first, so the comparison with the old password is reached only by an
    // acceptable text.
    if (!_isAcceptable(text))
        error = tr("密码由8-16位数字、大小写字母组成");
    else if (text == signedInAccount().password)
        error = tr("您修改的密码与上次相同，请重新输入修改的密码");
    if (error.isEmpty()) {
        m_fields.freshError->hide();
        return true;
    }
    m_fields.freshError->setText(error);
    m_fields.freshError->show();
    return false;
}

bool ZkPasswordChangeDialog::_checkVerify()
{
    if (m_fields.verify->text() == m_fields.fresh->text()) {
        m_fields.verifyError->hide();
        return true;
    }
    m_fields.verifyError->setText(tr("两次输入不一致，请检查后重新输入"));
    m_fields.verifyError->show();
    return false;
}

// Only hides errors, so nobody is told of a mismatch halfway through typing. The button may be
// enabled while the two new entries differ or repeat the old password; _submit stops those cases.
void ZkPasswordChangeDialog::_updateButton()
{
    const QString current = m_fields.current->text();
    const QString fresh = m_fields.fresh->text();
    const QString verify = m_fields.verify->text();
    const QString& password = signedInAccount().password;
    if (current.isEmpty() || current == password)
        m_fields.currentError->hide();
    const bool acceptable = _isAcceptable(fresh);
    if (fresh.isEmpty() || (acceptable && fresh != password))
        m_fields.freshError->hide();
    if (verify.isEmpty() || verify == fresh)
        m_fields.verifyError->hide();
    m_fields.ok->setEnabled(!current.isEmpty() && !fresh.isEmpty() && !verify.isEmpty() && acceptable);
}

void ZkPasswordChangeDialog::_submit()
{
    m_fields.currentError->hide();
    if (!_checkFresh() || !_checkVerify())
        return;
    // The request's state is complete before the call, so an answer arriving during it would find
    // the account and password.
    m_pending = true;
    m_sentAccount = signedInAccount().account;
    m_sentPassword = m_fields.fresh->text();
    const QByteArray account = m_sentAccount.toUtf8();
    QByteArray current = m_fields.current->text().toUtf8();
    QByteArray fresh = m_sentPassword.toUtf8();
    KorvSdkAdaptor::getInstance()->changePassword(account.constData(), current.constData(), fresh.constData(), "");
    // constData() points into these arrays, so they are overwritten only after the call has
    // returned.
    current.fill('\0');
    fresh.fill('\0');
}

void ZkPasswordChangeDialog::_answer(bool isSuccess, const QString& errorMsg)
{
    // Taken before the flag is cleared: a success nobody here asked for closes the dialog but
    // stores and announces nothing.
    const bool sent = m_pending;
    m_pending = false;
    if (isSuccess) {
        if (sent) {
            // Fault mended: the adaptor and the remembered account would keep the
            // old password, and the remembered account would no longer sign in.
            KorvSdkAdaptor::getInstance()->signedInAccount().password = m_sentPassword;
            emit sigPasswordChanged(m_sentAccount, m_sentPassword);
        }
        // Must follow the signal, which passes this member by reference. The adaptor's copy
        // survives, as fill() detaches shared text.
        wipe(m_sentPassword);
        accept();
        return;
    }
    wipe(m_sentPassword);
    QString text;
    // The code is searched for as digits anywhere in the message.
    if (errorMsg.contains(QString::number(kTooFrequent)))
        text = ErrorCodeHelper::instance()->apiResponseDescription(kTooFrequent);
    else if (errorMsg.contains(QString::number(kTooManyWrongPasswords)))
        text = ErrorCodeHelper::instance()->apiResponseDescription(kTooManyWrongPasswords);
    else
        text = tr("密码输入有误，请重新输入");
    m_fields.currentError->setText(text);
    m_fields.currentError->show();
    _onRefused();
}
