#pragma once

#include "ui/framework/FramelessDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the user's new name in the meeting. OK is offered only for a name
// of 2 to 40 characters, not only blanks, other than the current one, made of
// the characters the service allows; it emits the trimmed name.
class ZkModifyNameDialog : public FramelessDialog
{
    Q_OBJECT

public:
    ZkModifyNameDialog(QWidget* parent, const QString& currentName);

    QString currentName() const { return m_currentName; }
    // The name last sent with OK; empty until then.
    QString acceptedName() const { return m_acceptedName; }
    QLineEdit* nameEdit() const { return m_edit; }
    QPushButton* sureButton() const { return m_sure; }
    bool isErrorShown() const;

    // Whether `name` may replace `currentName` under the allowed characters.
    static bool isAcceptable(const QString& name, const QString& currentName, const QString& allowed);
    // The service's characters for names: the account's rule, else its default rule.
    static QString allowedCharacters();

signals:
    void sigSureBtnClicked(const QString& name);

private:
    void _onTextChanged(const QString& text);
    void _onSure();

    QString m_currentName;
    QString m_acceptedName;
    QLineEdit* m_edit = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_sure = nullptr;
};
