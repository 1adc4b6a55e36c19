#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class QuitHintDialog;
}

// A one-button notice after an installation; the caller sets its text.
class QuitHintDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit QuitHintDialog(QWidget* parent = nullptr);
    ~QuitHintDialog() override;

    void setContentText(const QString& text);
    QString contentText() const;

private:
    Ui::QuitHintDialog* m_ui = nullptr;
};
