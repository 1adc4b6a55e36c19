#pragma once

#include "ui/framework/BaseWidget.h"

class QLabel;
class ZkLoadingWidget;

// A loading overlay over its parent: a dark rounded box with a spinner and a
// message in the centre, optionally dimming the whole parent. Hidden until
// startLoading(); it keeps the parent's size.
class ZkProgressHUD : public BaseWidget
{
    Q_OBJECT

public:
    explicit ZkProgressHUD(QWidget* parent);

    void startLoading();
    void stopLoading();
    void setLoadingText(const QString& text);
    void setBackgroundEnabled(bool enabled);

    ZkLoadingWidget* spinner() const { return m_spinner; }
    QLabel* messageLabel() const { return m_message; }
    QWidget* container() const { return m_container; }
    QWidget* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_container = nullptr;
    QWidget* m_box = nullptr;
    QWidget* m_iconWidget = nullptr;
    ZkLoadingWidget* m_spinner = nullptr;
    QLabel* m_message = nullptr;
};
