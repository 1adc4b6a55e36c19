#include "ui/framework/ZkRasterWindow.h"

#include <QCoreApplication>
#include <QWidget>

void ZkRasterWindow::show(QWidget* window)
{
    // The attribute is read once, when the widget's native window is made;
    // show() makes it, so the attribute can go back straight after.
    const bool forced = QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets);
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    window->show();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, forced);
}
