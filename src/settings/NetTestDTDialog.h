#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class NetTestDTDialog;
}

// The figures behind the network test's verdicts: receiving and sending,
// each with bandwidth, packet loss, jitter, round-trip time and disorder.
class NetTestDTDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit NetTestDTDialog(QWidget* parent = nullptr);
    ~NetTestDTDialog() override;

    Ui::NetTestDTDialog* form() const { return ui; }
    // In the order the test result carries them.
    void setNetTestResult(double receiveJitter, double sendJitter, double receiveLoss, double sendLoss,
                          double receiveDisorder, double sendDisorder, double receiveRtt, double sendRtt);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::NetTestDTDialog* ui = nullptr;
};
