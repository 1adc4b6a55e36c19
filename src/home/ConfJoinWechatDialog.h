#pragma once

#include "home/ConfJoinDialogBase.h"

class QPixmap;

namespace Ui {
class confJoinWechatDialog;
}

// Shows the own room's join link as a QR code for a messaging app to scan.
class ConfJoinWechatDialog : public ConfJoinDialogBase
{
    Q_OBJECT

public:
    explicit ConfJoinWechatDialog(QWidget* parent);
    ~ConfJoinWechatDialog() override;

    void setUrl(const QString& url);
    // Draws `text` as a QR code of `scale` pixels a module, without a quiet
    // zone; leaves `pixmap` as it was for an empty or unencodable text.
    static void GernerateQRCode(const QString& text, QPixmap& pixmap, int scale);
    Ui::confJoinWechatDialog* form() const { return ui; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::confJoinWechatDialog* ui = nullptr;
    QString m_url;
};
