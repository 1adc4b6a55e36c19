#pragma once

#include "ui/framework/FramelessDialog.h"

class QTimer;

namespace Ui {
class ShareConfidentialityTipsWidget;
}

// The anti-fraud reminder before a share: its confirm button only takes
// effect after a five-second countdown. It starts nothing itself.
class ShareConfidentialityTipsWidget : public FramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 5;

    // Placed 30 px below the anchor's top, centred on it; the anchor must be alive.
    ShareConfidentialityTipsWidget(QWidget* parent, QWidget* anchor);
    ~ShareConfidentialityTipsWidget() override;

    int countdown() const { return m_countdown; }

signals:
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_confirmBtn_clicked();

private:
    void _onTick();
    void _refreshConfirmBtn();
    void _disableConfirmQss();
    void _enableConfirmQss();
    void _applyQss(const QString& gradientStops);

    Ui::ShareConfidentialityTipsWidget* m_ui = nullptr;
    QTimer* m_timer = nullptr;
    int m_countdown = kCountdownSeconds;
};
