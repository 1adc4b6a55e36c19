#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class FastFeedbackDialog;
}

// A short feedback text sent with the client's logs, for a user who stays in
// the login window. Closing only hides it; the text and the state survive.
class FastFeedbackDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit FastFeedbackDialog(QWidget* parent = nullptr);
    ~FastFeedbackDialog() override;

    bool isUploading() const { return m_uploading; }

    void onUplogCallback(bool isSuccess);

public slots:
    void on_bt_up_clicked();
    void on_tx_fd_content_textChanged();

private:
    Ui::FastFeedbackDialog* ui;
    bool m_uploading = false;
};
