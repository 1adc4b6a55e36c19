#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class HandupDialog;
}

// One-button notice. Its default text asks a participant muted by the host to
// raise the hand from the big meeting window; start-up code gives it a text of
// its own, after which (in the bank edition) its button ends the application.
class HandupDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit HandupDialog(QWidget* parent = nullptr);
    ~HandupDialog() override;

    void setDesc(const QString& text);

private slots:
    void on_pushButton_clicked();

private:
    Ui::HandupDialog* m_ui;
    bool _startupNotice = false;
};
