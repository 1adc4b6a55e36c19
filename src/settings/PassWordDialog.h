#pragma once

#include "settings/ZkPasswordChangeDialog.h"

namespace Ui {
class PassWordDialog;
}

// The password change dialog of enterprise accounts: the new password
// follows the account policy, which asks for a symbol when the enterprise
// does.
class PassWordDialog : public ZkPasswordChangeDialog
{
    Q_OBJECT

public:
    explicit PassWordDialog(QWidget* parent = nullptr);
    ~PassWordDialog() override;

    // The rule of a signed-in account's new password, shared with the login
    // window's forced change: the enterprise's symbol requirement decides.
    static bool passwordCheckIsStrong(const QString& password);

    Ui::PassWordDialog* form() const { return ui; }

public slots:
    void onChangeButtonClicked();
    void onPasswordChangeCallback(bool isSuccess, const QString& errorMsg);
    void _onLeCurEditingFinsh();
    bool onNewPasswordEditingFinsh();
    bool onVerifyPasswordEditingFinsh();
    void checkEnabledBtn();

protected:
    void changeEvent(QEvent* event) override;
    bool _isAcceptable(const QString& password) const override;

private:
    Ui::PassWordDialog* ui = nullptr;
};
