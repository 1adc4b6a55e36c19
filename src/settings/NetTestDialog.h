#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QPixmap>

class QTimer;

namespace Ui {
class NetTestDialog;
}

// The panel the general settings page shows while the SDK measures the
// network: a progress page on a fixed curve with a spinner, a result page
// with a verdict for receiving and one for sending, and an error page. It
// measures nothing itself; its exec result tells the page what to do next.
class NetTestDialog : public FramelessDialog
{
    Q_OBJECT

public:
    enum Answer
    {
        Closed = 0,
        Retest = 1,
        Details = 2,
    };

    explicit NetTestDialog(QWidget* parent = nullptr);
    ~NetTestDialog() override;

    Ui::NetTestDialog* form() const { return ui; }
    void startNetTest(const QString& route);
    void setNetTestResult(int receiveLevel, int sendLevel);
    void setNetTestError();
    // The percentage shown after `ticks` seconds of a test.
    static int progressAt(int ticks);
    // The spinner's tick; hides QWidget::update.
    void update();

public slots:
    void onTimeout();
    void onCloseReturn1();
    void onCloseReturn2();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _stopTimers();
    void updateNettested(int receiveLevel, int sendLevel);

    Ui::NetTestDialog* ui = nullptr;
    QTimer* progressTimer = nullptr;
    QTimer* spinTimer = nullptr;
    int progressTicks = 0;
    QPixmap spinnerPixmap;
};
