#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class AVDefaultGuideDialog;
}

// Points the user to the settings pages that choose whether meetings are
// joined with the camera off and the microphone muted.
class AVDefaultGuideDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit AVDefaultGuideDialog(QWidget* parent = nullptr);
    ~AVDefaultGuideDialog() override;

    Ui::AVDefaultGuideDialog* form() const { return ui; }

signals:
    // True when the user chose to go to the settings.
    void sigGoSetting(bool goSetting);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::AVDefaultGuideDialog* ui = nullptr;
};
