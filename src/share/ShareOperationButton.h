/*
 * Declares the button, its operation types and the struct holding its child widgets. The type set
 * through updateOperationType decides the title, the icon and the value that click carries, while
 * the delegate can refuse a press before anything is emitted.
 */
#pragma once

#include "share/ShareToolbarTypes.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Kind of a strip button.
enum OperationType : int
{
    OperationStop = 0,
    OperationPause = 1,
    // The types name the action on offer, not the current state: pressing a button that shows
    // pause emits OperationPause and then turns it into OperationResume.
    OperationResume = 2,
};

Q_DECLARE_METATYPE(OperationType)

struct Ui_ShareOperationButton
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* contentWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* iconWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    void setupUi(QWidget* form);
};

// The red pause, resume or stop button of the sharing information strip.
class ShareOperationButton : public QWidget
{
    Q_OBJECT

public:
    explicit ShareOperationButton(QWidget* parent = nullptr);
    ~ShareOperationButton() override;

    void addDelegate(ShareOperationButtonClickResponseDelegate* delegate);
    void updateOperationType(OperationType type);
    void fixIconSize(const QString& path, double scale);

    OperationType operationType() const { return m_type; }
    QString title() const { return m_title; }
    QString iconPath() const { return m_iconPath; }
    QWidget* contentWidget() const { return m_ui->contentWidget; }

signals:
    void click(OperationType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _buttonWithOpertionType(OperationType type);
    void _update();

    Ui_ShareOperationButton* m_ui;
    // Starts as stop even before any type is set, so a press at that point would emit
    // OperationStop under an empty title.
    OperationType m_type = OperationStop;
    QString m_title;
    QString m_iconPath;
    bool m_iconSizeFixed = false;
    // Not owned; asked on every press, with null meaning that presses are accepted.
    ShareOperationButtonClickResponseDelegate* m_delegate = nullptr;
};
