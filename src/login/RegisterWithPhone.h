#pragma once

#include "ui/framework/BaseWidget.h"

#include <QPoint>

class ZkResendCountdown;

namespace KorvSDK {
struct ZkAccountInfo;
struct ZkNewRegisterResult;
enum ZkLoginState : int;
} // namespace KorvSDK

namespace Ui {
class RegisterWithPhone;
}

// A window of its own in which a visitor proves a mobile number with a text
// message code. The code registers the number, or, when the service says the
// number already has an account, signs it in. A successful sign-in deletes the
// window later; the opener, listening to the sign-in result too, carries on.
class RegisterWithPhone : public BaseWidget
{
    Q_OBJECT

public:
    RegisterWithPhone(QWidget* parent, QPoint pos, QString displayName);
    ~RegisterWithPhone() override;

    // Puts the code request back to its idle state.
    void updateUI();

    bool isRegistration() const { return isRegistration_; }
    QString fullNumber() const;
    Ui::RegisterWithPhone* form() const { return ui; }

signals:
    void gotoLogin(bool gotologin, QPoint pos, bool autoSchemeJoinmMeeting = false);

public slots:
    void on_areacode_number_button_clicked();
    void on_sendcode_button_clicked();
    void on_verification_button_clicked();
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info);
    void gotoLoginOnclick();
    void agreementOnClick(const QString& link);
    void on_back_button_clicked();
    void onVerificationCodeResult(int result, const QString& jsonStr);
    void on_btn_close_clicked();
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();
    void onRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result);
    // The send button's label while the resend countdown runs, idle at its end.
    void timeout();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _showError(const QString& text);
    void _sendCode(int type);

    Ui::RegisterWithPhone* ui;
    ZkResendCountdown* countdown_ = nullptr;
    bool isRegistration_ = true;
    QString displayName_;
};
