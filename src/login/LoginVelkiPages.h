#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class QLabel;
class QWidget;

namespace Ui {
class LoginWindow;
}

// The Velki edition's own sign-in pages: an employee signs in with a
// unified-identity account, a password and a one-time code from the
// customer's app (page 11); a visitor with a visitor account (page 12).
class LoginVelkiPages : public QObject
{
    Q_OBJECT

public:
    static constexpr int kEmployeePage = 11;
    static constexpr int kVisitorPage = 12;

    LoginVelkiPages(QWidget* window, Ui::LoginWindow* form, const QVector<QPair<QString, QString>>& remembered);

signals:
    // The page a failed sign-in returns to.
    void sigReturnPageChanged(int page);
    // An employee sign-in was sent, with the account and password as typed.
    void sigEmployeeSignInStarted(const QString& account, const QString& password);
    void sigVisitorSignInStarted();
    // The user deleted a remembered account from the list.
    void sigForgetAccount(const QString& account);

public slots:
    void onVelkiVistorInfoChanged();

private:
    void setVelkiAccountMessage();
    void _updateLoginButton();
    void _onAccountEdited(const QString& account);
    void _onAccountChosen(const QString& account);
    void _onEmployeeSignIn();
    void _onVisitorSignIn();
    const QPair<QString, QString>* _findRemembered(const QString& account) const;

    QWidget* m_window;
    Ui::LoginWindow* ui;
    const QVector<QPair<QString, QString>>& m_remembered;
    QLabel* m_background = nullptr;
};
