#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The flow both password change dialogs of the general page share: the
// current, new and confirmed password checked as the user types and leaves
// each field, one request to the SDK at a time, and the answer to that
// request. The subclasses give the form and the password rule.
//
// A successful change replaces the signed-in password the adaptor keeps and
// reports it with sigPasswordChanged, so whoever remembers the account can
// update its vault.
class ZkPasswordChangeDialog : public FramelessDialog
{
    Q_OBJECT

public:
    ~ZkPasswordChangeDialog() override;

    // Whether a change request waits for its answer.
    bool isPending() const { return m_pending; }

signals:
    // The service accepted `password` as the account's new password.
    void sigPasswordChanged(const QString& account, const QString& password);

protected:
    struct Fields
    {
        QLineEdit* current = nullptr;
        QLineEdit* fresh = nullptr;
        QLineEdit* verify = nullptr;
        QLabel* currentError = nullptr;
        QLabel* freshError = nullptr;
        QLabel* verifyError = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QWidget* card = nullptr;
    };

    explicit ZkPasswordChangeDialog(QWidget* parent);

    // Styles the dialog and wires the fields; called once the form is built.
    void _setUp(const Fields& fields, const QString& styleSheet);
    virtual bool _isAcceptable(const QString& password) const = 0;
    // Called after a refused change has shown its text.
    virtual void _onRefused() {}
    // Called when leaving the current field showed its error.
    virtual void _onCurrentRefused() {}

    void _checkCurrent();
    bool _checkFresh();
    bool _checkVerify();
    void _updateButton();
    void _submit();
    void _answer(bool isSuccess, const QString& errorMsg);

private:
    Fields m_fields;
    bool m_pending = false;
    // The new password of the pending request, wiped with the answer.
    QString m_sentPassword;
    QString m_sentAccount;
};
