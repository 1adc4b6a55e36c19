#pragma once

#include "ui/framework/FramelessDialog.h"

class QTimer;

namespace Ui {
class FastFeedbackDialog;
}

// A short feedback text sent with the client's logs, for a user who stays in
// the login window. Closing only hides it; the text and the state survive.
class FastFeedbackDialog : public FramelessDialog
{
    Q_OBJECT

public:
    // A result that has not come after this long counts as a failure.
    static constexpr int kUploadTimeoutMs = 60000;

    explicit FastFeedbackDialog(QWidget* parent = nullptr);
    ~FastFeedbackDialog() override;

    bool isUploading() const { return m_uploading; }
    QTimer* uploadTimer() const { return m_uploadTimer; }

    void onUplogCallback(bool isSuccess);

public slots:
    void on_bt_up_clicked();
    void on_tx_fd_content_textChanged();

private:
    Ui::FastFeedbackDialog* ui;
    QTimer* m_uploadTimer = nullptr;
    bool m_uploading = false;
    // The text as typed, put back when its upload fails.
    QString m_sentText;
};
