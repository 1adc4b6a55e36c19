#pragma once

#include "settings/ZkPasswordChangeDialog.h"

namespace Ui {
class SimPlePasswordDialog;
}

// The password change dialog of accounts outside an enterprise: the new
// password follows the client's plain password rule, whatever the policy.
class SimPlePasswordDialog : public ZkPasswordChangeDialog
{
    Q_OBJECT

public:
    explicit SimPlePasswordDialog(QWidget* parent = nullptr);
    ~SimPlePasswordDialog() override;

    Ui::SimPlePasswordDialog* form() const { return ui; }

public slots:
    void onChangeButtonClicked();
    void onPasswordChangeCallback(bool isSuccess, const QString& errorMsg);
    void _onLeCurEditingFinsh();
    bool onLeNewEditingFinsh();
    bool onLeVerEditingFinsh();
    void checkEnabledBtn();
    void changeEvent(QEvent* event) override;

protected:
    bool _isAcceptable(const QString& password) const override;
    void _onRefused() override;
    void _onCurrentRefused() override;

private:
    Ui::SimPlePasswordDialog* ui = nullptr;
};
