#pragma once

#include <QObject>
#include <QString>

class LoginVerifyCodeFlow;
class QLabel;
class QTimer;
class QWidget;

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

    // Seconds before a code may be asked for again; shared with registration's
    // code page, whose resend button the tick labels too.
    int resendCountdown() const { return m_resendCountdown; }
    void setResendCountdown(int seconds) { m_resendCountdown = seconds; }
    QTimer* resendTimer() const { return m_resendTimer; }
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
    // The tick of both resend timers: counts the shared countdown down and
    // labels the resend button of the page shown.
    void onTimerEvent();

private:
    void _sendCode(const QString& candidate, int device);
    void _showCodePage();

    QWidget* m_window;
    Ui::LoginWindow* ui;
    LoginVerifyCodeFlow* m_codeFlow;
    QTimer* m_resendTimer = nullptr;
    int m_resendCountdown = 0;
    int m_mode = ByPhone;
    bool m_passwordVisible = false;
    QString m_target;
};
