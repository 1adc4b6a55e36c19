#pragma once

#include <QDialog>

namespace Ui {
class UpgradingDialog;
}
class QTimer;

// The installing notice: a turning spinner while the package manager runs.
// Closing it only hides the spinner; the installation goes on.
class UpgradingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpgradingDialog(QWidget* parent = nullptr);
    ~UpgradingDialog() override;

    int angle() const { return rotateAngle; }

public slots:
    void onTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::UpgradingDialog* m_ui = nullptr;
    int rotateAngle = 0;
    QTimer* m_timer = nullptr;
};
