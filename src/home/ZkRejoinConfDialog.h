#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class ZkRejoinConfDialog;
}

// Asks whether to go back into the meeting that ended abnormally: a modal
// question answered yes ("立即入会") or no (anything else).
class ZkRejoinConfDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ZkRejoinConfDialog(QWidget* parent = nullptr);
    ~ZkRejoinConfDialog() override;

    bool modalFromContainer(const QWidget& container);

private:
    Ui::ZkRejoinConfDialog* ui = nullptr;
};
