#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QVector>

namespace Ui {
class ProxyAlert;
}

// The small modal notice of a failed SOCKS5 connection test: one message
// under "测试结果" and one button. Both the button and the close button
// accept it; the opener runs it with exec and deletes it.
class ProxyAlert : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ProxyAlert(QWidget* parent = nullptr);
    ~ProxyAlert() override;

    void setMessage(const QString& message);

    // Alphas of the shadow rings around the body, outermost inset first
    // (insets 4, 3, 2 and 1 px).
    static QVector<int> shadowRingAlphas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::ProxyAlert* ui = nullptr;
};
