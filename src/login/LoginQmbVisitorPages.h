#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QWidget;
class ZkResendCountdown;

namespace Ui {
class LoginWindow;
}

// The qmb visitor pages of the login window: a visitor signs in with a mobile
// number and a text-message code, or applies for a temporary visitor account.
class LoginQmbVisitorPages : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVisitorSignInPage = 13;
    static constexpr int kVisitorApplyPage = 14;

    LoginQmbVisitorPages(QWidget* window, Ui::LoginWindow* ui);

    void _showQMBVisitorLoginPage();
    void _showQMBVistorApplyPage();
    // "有效时长：2天1小时" for 49 hours.
    static QString validityText(int hours);
    // The application's result as the service reports it; empty when unknown.
    static QString applyResultText(int code);
    // The first broken rule of the application form, empty when all hold.
    QString firstApplicationError() const;
    ZkResendCountdown* visitorCountdown() const { return m_visitorCountdown; }
    ZkResendCountdown* applyCountdown() const { return m_applyCountdown; }

signals:
    // A visitor sign-in was sent; the window shows its signing-in page.
    void sigVisitorSignInStarted();

public slots:
    // The two code buttons follow their countdowns.
    void timeVisitorOut();
    void timeApplyOut();
    void onVisitorSignInClicked();
    void onVisitorSendCodeClicked();
    void onApplySendCodeClicked();
    void onApplySubmitClicked();
    void onVisitorAccountApplyResult(int code, const QString& errorMsg);
    void onVisitorAccountValidTime(int time);
    // Shows the refusal on the page that asked and ends its countdown, freeing its button.
    void onCodeRefused(int page, const QString& refusal);

private:
    void _visitorFieldsChanged();
    // The application's submit state, then the edited field's own rule.
    void _applyFieldChanged(const QString& error);
    bool _allApplicationFieldsFilled() const;
    QString _nameError() const;
    QString _companyError() const;
    QString _phoneError() const;
    QString _reasonError() const;
    // Labels `button` "重新发送(N)" while `countdown` runs and frees it at the end.
    void _showCountdown(const ZkResendCountdown* countdown, QPushButton* button);
    void _sendCode(ZkResendCountdown* countdown, QPushButton* button, QWidget* codeField, const QString& phone);
    static void _resetCodeButton(QPushButton* button);
    void _showApplyError(const QString& text);

    QWidget* m_window;
    Ui::LoginWindow* ui;
    ZkResendCountdown* m_visitorCountdown;
    ZkResendCountdown* m_applyCountdown;
    bool m_policyAgreed = false;
};
