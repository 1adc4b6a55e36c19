#pragma once

#include "ui/framework/ZkFramelessWidget.h"

// Base of every frameless top-level window: the edition's window icon, the
// standard answers to a title bar's minimise, maximise and close requests,
// and a log of the window's size around system sleep.
class BaseFramelessWidget : public ZkFramelessWidget
{
    Q_OBJECT

public:
    explicit BaseFramelessWidget(QWidget* parent = nullptr);

    using ZkFramelessWidget::setTitleBar;
    // With a BaseTitleBar its buttons are excluded and wired; otherwise, with
    // excludeButtons, every button inside the title bar is excluded from dragging.
    void setTitleBar(QWidget* titleBar, bool excludeButtons);

    bool onDormancyStateChanged(bool dormant) override;

    // The edition's window icon, empty when the edition has none.
    static QString editionWindowIcon();

public slots:
    void onMaximized(bool maximized);
    virtual void onCloseAction();
};
