#pragma once

#include <QObject>
#include <QString>

class LoginVerifyCodeFlow;
class QLabel;
class QWidget;
class ZkResendCountdown;

namespace Ui {
class LoginWindow;
}

// Setting a forgotten password: the first page takes the phone number or the
// e-mail address and asks for a code, the second takes the code and the new
// password. The service's answer to the reset arrives as a sign-in.
class LoginPasswordResetPages : public QObject
{
    Q_OBJECT

public:
    enum Mode
    {
        ByPhone = 0,
        ByEmail = 1,
    };

    LoginPasswordResetPages(QWidget* window, Ui::LoginWindow* ui, LoginVerifyCodeFlow* codeFlow);

    // Shared with registration's code page, whose resend button it labels too.
    ZkResendCountdown* resendCountdown() const { return m_resendCountdown; }
    // Shows a refused resend in `label` and frees the resend button.
    void refuseResend(QLabel* label, const QString& refusal);
    // "first 11 … last 11" for addresses longer than 22 characters.
    static QString shortenedAddress(const QString& address);

signals:
    // The reset was sent: the window signs in as `account` with `password` when it succeeds.
    void sigResetSent(const QString& account, const QString& password);

public slots:
    void showFirstPage();
    void hideEmailFindCodePage(bool phone);
    void onPhoneNumTextChanged(const QString& text);
    void onNext();
    void onBackFromFirstPage();
    void onVerificationCodeTextChanged(const QString& text);
    void onEye();
    void onResend();
    void onFinish();
    void onCodeAnswer(int requester, int result, const QString& message);
    // The resend buttons of the reset and registration code pages follow the shared countdown.
    void onTimerEvent();

private:
    void _sendCode(const QString& candidate, int device);
    void _showCodePage();

    QWidget* m_window;
    Ui::LoginWindow* ui;
    LoginVerifyCodeFlow* m_codeFlow;
    ZkResendCountdown* m_resendCountdown = nullptr;
    int m_mode = ByPhone;
    bool m_passwordVisible = false;
    bool m_resendInFlight = false;
    QString m_target;
};
