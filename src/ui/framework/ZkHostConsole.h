#pragma once

#include "ui/framework/BaseFramelessWidget.h"

#include <QString>

// The host console as the shell keeps it between the home and meeting
// windows: the service's meeting-control page in a window of its own. The web
// library builds it, and loads with the first console rather than at start.
class ZkHostConsole : public BaseFramelessWidget
{
    Q_OBJECT

public:
    using BaseFramelessWidget::BaseFramelessWidget;

    // A new console window with no parent; the first call loads the web library.
    static ZkHostConsole* create();

    virtual void loadCompere(const QString& title, const QString& url) = 0;
    // Blanks the page, before the window is disposed of.
    virtual void reset() = 0;
};
