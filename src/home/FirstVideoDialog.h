#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class FirstVideoDialog;
}

// Invites a new user of a public deployment to a first video call with the
// service's pre-sales centre.
class FirstVideoDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit FirstVideoDialog(QWidget* parent);
    ~FirstVideoDialog() override;

    Ui::FirstVideoDialog* form() const { return ui; }

signals:
    // True when the dialog was only closed, false for the call.
    void sigCall188(bool onlyCloseCover);

private:
    Ui::FirstVideoDialog* ui = nullptr;
};
