#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class ZkRejoinConfDialog;
}

// Asks whether to go back into the meeting that ended abnormally. The
// question runs window-modal without a loop of its own: the answer arrives
// through sigAnswered, and the dialog deletes itself afterwards.
class ZkRejoinConfDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ZkRejoinConfDialog(QWidget* parent = nullptr);
    ~ZkRejoinConfDialog() override;

    // Shows the question; the container is where the caller keeps it.
    void openFromContainer(QWidget* container);

signals:
    // True for "立即入会"; false for "取消" and any other way of closing.
    void sigAnswered(bool rejoin);

private:
    Ui::ZkRejoinConfDialog* ui = nullptr;
};
