#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QString>
#include <QLabel>

namespace Ui {
class RePasswordDialog;
}

// The forced password change after a sign-in the server let through only on
// condition of a new password (initial password, stricter enterprise rules).
// The user types the new password twice; the dialog checks it, asks the SDK to
// change it and reports every answer with sgPasswordChange. The opener runs it
// with exec and deletes it afterwards; a successful change accepts it.
class RePasswordDialog : public FramelessDialog
{
    Q_OBJECT

public:
    enum LoginType
    {
        // Signed in with account and password.
        LoginTypePassword = 0,
        // Signed in with an SMS verification code.
        LoginTypeVerificationCode = 1,
    };
    Q_ENUM(LoginType)

    RePasswordDialog(const QString& account, const QString& password, const QString& code, LoginType type,
                     QWidget* parent = nullptr);
    ~RePasswordDialog() override;

    // Shows the password of the sending switch as typed (checked) or as bullets.
    void on_switch_toggled(bool checked);

signals:
    // One per answer of the SDK: the typed new password and the account.
    void sgPasswordChange(bool isSuccess, QString curPWD, QString curAccount);

public slots:
    bool onNewPasswordEditingFinsh();
    bool onVerifyPasswordEditingFinsh();
    void onNewPasswordEdit(const QString& text);
    void onVerPasswordEdit(const QString& text);
    void onChangeButtonClicked();
    void onPasswordChangeCallback(bool isSuccess, const QString& errorMsg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _showError(QLabel* label, const QString& text);
    void _markBoxFocused(QWidget* box, bool focused);

    Ui::RePasswordDialog* ui = nullptr;
    QString _account;
    QString _password;
    QString _code;
    LoginType _loginType = LoginTypePassword;
};
