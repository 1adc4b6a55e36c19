#pragma once

#include "ui/framework/BaseFramelessWidget.h"

class Ui_InviteLink;

// The invitation panel: the meeting room's join link, room number, password
// and dial-in numbers, with buttons that copy the link, the room number or a
// ready-made invitation text.
class InviteLink : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit InviteLink(QWidget* parent = nullptr);
    ~InviteLink() override;

    void setConfig(const QString& name, const QString& link, const QString& roomNumber, const QString& password,
                   const QString& dialIn, const QString& voiceDigits, const QString& otherDialIn);
    // The text the invitation button copies.
    QString invitationText() const;

signals:
    void sigCopyFinished(const QString& content, const QString& type);

private:
    void _copy(const QString& text, const QString& toast, const QString& type);

    Ui_InviteLink* m_ui;
    QString m_name;
    QString m_link;
    QString m_roomNumber;
    QString m_password;
};
