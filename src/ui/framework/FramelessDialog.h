#pragma once

#include "ui/framework/ZkFramelessDialog.h"

#include <QPointer>

// Base of every dialog: dragged by a press anywhere, dims its parent window
// (or a container widget) while shown, centres itself and carries the
// edition's window icon.
class FramelessDialog : public ZkFramelessDialog
{
public:
    FramelessDialog(QWidget* parent, bool pressEnable, bool backgroundEnable);

    void setPressEnable(bool enable) { m_pressEnable = enable; }
    void setBackgroundEnable(bool enable) { m_backgroundEnable = enable; }
    void setMoveToCenterWhenVisible(bool enable) { m_moveToCenterWhenVisible = enable; }
    void setContainerWidget(QWidget* container) { m_containerWidget = container; }

    // Centres the dialog over w, or over its parent when w is null.
    void center(QWidget* w);
    QWidget* topLevelParentWidget() const;
    double getScaledValue() const { return 1.0; }

    // The dimming overlay while the dialog is shown, else null.
    QWidget* overlay() const { return m_overlay; }

    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    bool centerOnResize = false;

private:
    void _removeOverlay();
    void _moveToScreenCenter();

    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    bool m_pressEnable = false;
    bool m_backgroundEnable = false;
    bool m_moveToCenterWhenVisible = true;
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_containerWidget;
    QPointer<QWidget> m_centerOnWidget;
};
