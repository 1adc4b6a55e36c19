/*
 * Paints a blue border along the widget's edges while its flag is set, and nothing otherwise.
 */
#include "video/ZkBlueRectWidget.h"

#include <QPainter>

ZkBlueRectWidget::ZkBlueRectWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);
}

void ZkBlueRectWidget::setPaintFlag(bool paint)
{
    m_paint = paint;
    update();
}

void ZkBlueRectWidget::paintEvent(QPaintEvent*)
{
    if (!m_paint)
        return;
    QPainter painter(this);
    QPen pen = painter.pen();
    // The pen is centred on the edges, so roughly half of its 5 pixels falls outside the widget
    // and is clipped.
    pen.setWidth(5);
    pen.setColor(QColor(35, 148, 220, 255));
    painter.setPen(pen);
    const int w = width();
    const int h = height();
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(w, 0, w, h);
    painter.drawLine(w, h, 0, h);
    painter.drawLine(0, h, 0, 0);
}
