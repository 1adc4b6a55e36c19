/*
 * Fills a widget with the dark panel colour; it opens its own QPainter on the widget, so it must
 * be called from within that widget's paintEvent.
 */
#include "annotation/ZkDarkPanel.h"

#include <QPainter>
#include <QWidget>

void ZkDarkPanel::paint(QWidget* widget, bool composited)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor dark(36, 41, 54);
    painter.setBrush(dark);
    if (composited) {
        painter.setPen(Qt::transparent);
        // One pixel smaller each way, 431 by 77 for a 432 by 78 bar, so the outline stays inside.
        painter.drawRoundedRect(QRect(0, 0, widget->width() - 1, widget->height() - 1), 5, 5);
    } else {
        painter.setPen(dark);
        painter.drawRect(widget->rect());
    }
}
