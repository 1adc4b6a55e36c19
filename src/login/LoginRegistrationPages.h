#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class LoginPasswordResetPages;
class LoginVerifyCodeFlow;
class QTimer;
class QWidget;
struct LoginWindowConfig;

namespace KorvSDK {
struct ZkNewRegisterResult;
}

namespace Ui {
class LoginWindow;
}

// Registering a new phone number from the login window: number, code, then
// name and password (pages 5 to 7); or, after a code sign-in of an unknown
// number, only name and password (the personal-information page). A
// successful registration arrives as a sign-in.
class LoginRegistrationPages : public QObject
{
    Q_OBJECT

public:
    LoginRegistrationPages(QWidget* window, Ui::LoginWindow* ui, const LoginWindowConfig* config,
                           LoginVerifyCodeFlow* codeFlow, LoginPasswordResetPages* resetPages);

    // The characters the service allows in names; empty: the built-in rule.
    void setDefaultNameCharacters(const QString& characters) { m_nameCharacters = characters; }
    QString registrationPhone() const { return m_registrationPhone; }
    // True while another window runs a registration of its own and shows
    // its refusals itself.
    void setRegistrationElsewhere(std::function<bool()> test) { m_registrationElsewhere = std::move(test); }

    void initRegisterTips() const;
    void initSetupPersonalInfo();

public slots:
    void onRegisterClicked();
    void onAgreementClicked(bool checked);
    void onNumberPageBack();
    void onNumberPageNext();
    void onCodePageBack();
    void onCodePageResend();
    void onCodePageNext();
    void onCheckVerifyCodeResult(int result);
    void onNameEdited(const QString& name);
    void onFinishPageBack();
    void onFinish();
    void onRegisterNewUserError(const KorvSDK::ZkNewRegisterResult& result);
    void onAuthCompositeResult(int code);
    void onCodeAnswer(int requester, int result, const QString& message);

    void onPersonalNameEdited(const QString& text);
    void onPersonalOk();
    void onPersonalBack();

private:
    QString _plainPhone() const;

    QWidget* m_window;
    Ui::LoginWindow* ui;
    const LoginWindowConfig* m_config;
    LoginVerifyCodeFlow* m_codeFlow;
    LoginPasswordResetPages* m_resetPages;
    QString m_registrationPhone;
    QString m_nameCharacters;
    // Registration's own resend tick; the countdown is the reset pages' one.
    QTimer* m_resendTimer = nullptr;
    std::function<bool()> m_registrationElsewhere;
};
