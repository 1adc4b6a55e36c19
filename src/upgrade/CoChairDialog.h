/*
 * Declares the co-host notice, a reusable dialog whose wording is set by setIsCochair before it is
 * shown.
 */
#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class CoChairDialog;
}

// Notice that the host granted or took back the co-host role.
class CoChairDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit CoChairDialog(QWidget* parent = nullptr);
    ~CoChairDialog() override;

    void setIsCochair(bool isCochair);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CoChairDialog* m_ui = nullptr;
    // Last pointer position in screen coordinates; written on press, advanced by each move.
    int m_dragX = 0;
    int m_dragY = 0;
};
