#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class KickoutDialog;
}

// Tells a user who was forced offline why, and offers to sign in again.
// A modal run returns Accepted only through "重新登录"; "确认", the close
// button and Escape end it with 0.
class KickoutDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit KickoutDialog(QWidget* parent = nullptr);
    ~KickoutDialog() override;

    // true: the sign-in credentials expired; false: the account signed in elsewhere.
    void setKickoutByAuthFail(bool authFail);

private:
    Ui::KickoutDialog* m_ui;
};
