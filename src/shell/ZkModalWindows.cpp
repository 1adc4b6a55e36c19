#include "shell/ZkModalWindows.h"

#include <QGuiApplication>
#include <QWindow>

void ZkModalWindows::closeAll()
{
    // Each one hidden leaves Qt's list of modal windows while the application
    // still keeps that list; the next one is then on top.
    for (QWindow* modal = QGuiApplication::modalWindow(); modal;) {
        modal->hide();
        QWindow* next = QGuiApplication::modalWindow();
        if (next == modal)
            break;
        modal = next;
    }
}

