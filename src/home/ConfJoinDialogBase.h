#pragma once

#include "ui/framework/FramelessDialog.h"

// What the three invitation dialogs share: a frameless child of the home
// window, centred in it whenever shown or resized, and never dragged.
class ConfJoinDialogBase : public FramelessDialog
{
public:
    explicit ConfJoinDialogBase(QWidget* parent);

protected:
    // Called by each dialog once its form is built.
    void _applyLook(QWidget* card, const QString& styleSheet);

    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
