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
    m_peak = qBound(0.0f, peak, 1.0f);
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
    painter.setClipPath(capsule);
    painter.fillRect(rect(), QColor(QStringLiteral("#FFFFFF")));
    const int top = int(h - h * m_peak);
    painter.fillRect(QRect(0, top, w, h - top), QColor(QStringLiteral("#2394DC")));
}
