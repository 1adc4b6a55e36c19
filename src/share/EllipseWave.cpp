/*
 * Paints a small level meter: updatePeak stores the level and requests a repaint, and paintEvent
 * draws a blue band over a white capsule.
 */
#include "share/EllipseWave.h"

#include <QPainter>
#include <QPainterPath>

EllipseWave::EllipseWave(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(9, 16);
}

void EllipseWave::updatePeak(float peak)
{
    m_peak = peak;
    update();
}

void EllipseWave::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    const int w = width();
    const int h = height();
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, w, h), w / 2, w / 2, Qt::AbsoluteSize);
    if (!painter.hasClipping()) {
        // The clip also applies to the blue band, which keeps it inside the rounded ends.
        painter.setClipPath(capsule);
        painter.fillRect(rect(), QColor(QStringLiteral("#FFFFFF")));
    }
    // A peak above 1 lifts the band out of the capsule; below 0 it leaves it white.
    const int top = int(float(h) - float(h) * m_peak);
    // With a height of 16, a peak of 0.25 gives top = 12, so the lowest 4 rows are blue; the rest
    // of the band falls below the widget.
    painter.fillRect(QRect(0, top, w, h), QColor(QStringLiteral("#2394DC")));
}
