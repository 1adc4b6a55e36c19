#pragma once

#include "home/ConfJoinDialogBase.h"

namespace Ui {
class ConfJoinTextDialog;
}

// Shows the invitation to the own room and copies it as one text.
class ConfJoinTextDialog : public ConfJoinDialogBase
{
    Q_OBJECT

public:
    explicit ConfJoinTextDialog(QWidget* parent);
    ~ConfJoinTextDialog() override;

    // Inviter, join link, room number, password (may be empty), click-to-dial
    // text, digits for the voice prompt, dial-in numbers.
    void setLinkText(const QString& name, const QString& link, const QString& number, const QString& password,
                     const QString& dial, const QString& voice, const QString& pstn);
    // The text a copy puts on the clipboard.
    QString invitationText() const;
    Ui::ConfJoinTextDialog* form() const { return ui; }

signals:
    void sigCopyText();

public slots:
    void onCopyClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _enableTextSelectableByMouse();
    void _fillLabels();
    void _elideHeading();

    Ui::ConfJoinTextDialog* ui = nullptr;
    QString m_name;
    QString m_link;
    QString m_number;
    QString m_password;
    QString m_dial;
    QString m_voice;
    QString m_pstn;
};
