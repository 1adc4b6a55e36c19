#pragma once

#include "ui/framework/FramelessDialog.h"

class Ui_ConlictMeetingDialog;

// Asks a participant who has a meeting in progress whether to end it and
// enter the new one. It reports the choice and leaves closing to its caller.
class ConlictMeetingDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ConlictMeetingDialog(QWidget* parent = nullptr);
    ~ConlictMeetingDialog() override;

    void setContentInfo(const QString& number, const QString& title);

signals:
    // 0 confirm, 1 cancel.
    void sigBtnClicked(int index);
    void sigCloseBtnClicked();

private:
    Ui_ConlictMeetingDialog* m_ui;
};
