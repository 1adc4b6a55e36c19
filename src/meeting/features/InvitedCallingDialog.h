#pragma once

#include "ui/framework/FramelessDialog.h"

class Ui_InvitedCallingDialog;

// A video call offered while the user is in a meeting: the caller's avatar
// and name, accept and decline. Any close declines.
class InvitedCallingDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit InvitedCallingDialog(QWidget* parent);
    ~InvitedCallingDialog() override;

    void setInvitedName(const QString& name);
    void setInvitedAvatar(const QString& url);
    // The caller withdrew: closing from now on declines nothing.
    void setCancelled() { m_cancelled = true; }
    // The text fitted into `lines` lines of the widget's width.
    static QString elidedLineText(QWidget* widget, int lines, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui_InvitedCallingDialog* m_ui = nullptr;
    bool m_cancelled = false;
};
