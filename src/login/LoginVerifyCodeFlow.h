#pragma once

#include <QObject>
#include <QString>
#include <functional>

class PhoneAreaSelect;
class QLineEdit;
class QPushButton;
class QWidget;
class ZkResendCountdown;
struct LoginWindowConfig;

namespace Ui {
class LoginWindow;
}

// The login window's code tab and what every page that asks for a text-message
// or mail code shares: the window-wide area code and its four pickers, the
// send button with its 60-second countdown, and the routing of each code
// answer to the page that asked for it.
class LoginVerifyCodeFlow : public QObject
{
    Q_OBJECT

public:
    // Which page a code request in flight belongs to; none is the code tab.
    enum class Requester
    {
        CodeTab,
        PasswordReset,
        Registration,
        TwoStep,
    };

    LoginVerifyCodeFlow(QWidget* window, Ui::LoginWindow* ui, const LoginWindowConfig* config);
    ~LoginVerifyCodeFlow() override;

    int areaCode() const { return m_areaCode; }
    void setAreaCode(int code) { m_areaCode = code; }
    // "+86-" with the area-code field shown, else nothing.
    QString getAreacodeString() const;

    bool codeAnswered() const { return m_codeAnswered; }
    bool codeRequestFailed() const { return m_codeRequestFailed; }
    // Every page clears the answered flag when it sends a request, and marks
    // itself as the owner of the answer when it wants to see it.
    void markRequestSent(Requester requester);
    bool isPending(Requester requester) const;
    void clearPending(Requester requester);

    void setLoginVerifyErrorTips(const QString& tips) const;
    // The code tab's half of the sign-in button: false when no usable code
    // was asked for.
    bool startCodeSignIn(QString& number, QString& code, QString& name);
    // Ends the send button's countdown: its next tick frees it.
    void resetCountdown();
    ZkResendCountdown* resendCountdown() const { return m_countdown; }
    QPushButton* sendButton() const { return m_sendButton; }

    // The country pickers are built when first opened (each reads the
    // country list, which the first window does without): null until then.
    PhoneAreaSelect* loginPicker() const { return m_loginPicker; }
    PhoneAreaSelect* forgetPicker() const { return m_forgetPicker; }
    PhoneAreaSelect* twoStepPasswordPicker() const { return m_twoStepPasswordPicker; }
    PhoneAreaSelect* twoStepCodePicker() const { return m_twoStepCodePicker; }

signals:
    // An answer that belongs to another page, with the page it belongs to.
    void sigCodeAnswer(Requester requester, int result, const QString& message);
    // A code request of a visitor page (sign-in or account application) was refused.
    void sigVisitorCodeRefused(int page, const QString& refusal);

public slots:
    void onPhoneleTextChange(const QString& text);
    void onverifyleTextChange(const QString& text);
    void onCustomNameTextChanged(const QString& text);
    void onVerifySendClicked();
    // The send button's label while the resend countdown runs, idle at its end.
    void onVerifyCountdown();
    void onVerifyCodeResult(int result, const QString& jsonStr);

    void countryCodebylogin();
    void countryCodebyForgetCode();
    void countryCodebyTwoStepVerifyPwd();
    void countryCodebyTwoStepVerifyCaptcha();

private:
    void _setSendIdle();
    // A picker choice that becomes the window's area code and `field`'s text.
    std::function<void(int, QString)> _areaCodeInto(QLineEdit* field);
    static PhoneAreaSelect* _picker(PhoneAreaSelect*& picker, int mode);
    void _togglePicker(PhoneAreaSelect* picker, QWidget* anchor, int height);
    void _updateLoginButton(const QString& text, const QLineEdit* other);

    QWidget* m_window;
    Ui::LoginWindow* ui;
    const LoginWindowConfig* m_config;
    int m_areaCode = 86;
    bool m_codeAnswered = false;
    bool m_codeRequestFailed = false;
    bool m_resetPending = false;
    bool m_registrationPending = false;
    bool m_twoStepPending = false;
    QPushButton* m_sendButton = nullptr;
    ZkResendCountdown* m_countdown = nullptr;
    PhoneAreaSelect* m_loginPicker = nullptr;
    PhoneAreaSelect* m_forgetPicker = nullptr;
    PhoneAreaSelect* m_twoStepPasswordPicker = nullptr;
    PhoneAreaSelect* m_twoStepCodePicker = nullptr;
};

Q_DECLARE_METATYPE(LoginVerifyCodeFlow::Requester)
