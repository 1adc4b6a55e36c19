#pragma once

#include <QObject>
#include <QString>

class LoginVerifyCodeFlow;
class ZkResendCountdown;

namespace Ui {
class LoginWindow;
}

// The second step of a two-step account: after a code sign-in the password
// page asks for the account password, after a password sign-in the code page
// asks for a text-message code. The account comes from the service's refusal.
class LoginTwoStepPages : public QObject
{
    Q_OBJECT

public:
    LoginTwoStepPages(Ui::LoginWindow* ui, LoginVerifyCodeFlow* codeFlow, QObject* parent);

    // The phone account of a refusal message: area-code text ("+852") and digits.
    struct Account
    {
        QString areaCodeText;
        QString number;
    };
    static Account parseAccount(const QString& message);
    // The account field's text without "+", "-" and a leading area code.
    static QString stripAreaCodePrefix(const QString& text, int areaCode);

    void _jumpToTwoStepVerifyPage(const QString& message);
    void setTwoStepPwdLoginErrorTips(const QString& tips) const;
    void setTwoStepVerifyLoginErrorTips(const QString& tips) const;
    void initPasswordDblVerifyTips() const;

signals:
    // A second-step sign-in was sent; its answer belongs to these pages.
    void sigSignInStarted();

public slots:
    void onTwoStepVerifyCountdown();
    void onTwoStepVerifySendClicked();
    void onTwoStepVerifyLoginClicked();
    void onCodeAnswer(int requester, int result, const QString& message);
    void onCodePageBack();
    void onPasswordPageBack();

private:
    Ui::LoginWindow* ui;
    LoginVerifyCodeFlow* m_codeFlow;
    ZkResendCountdown* m_countdown = nullptr;
};
