/*
 * Paints an image over the whole widget and, while running, turns it a step on each timer timeout.
 * The angle survives a stop, so a restart goes on from there.
 */
#include "meeting/AvatorRotataAnimationWidget.h"

#include <QPainter>
#include <QString>
#include <QTimer>

AvatorRotataAnimationWidget::AvatorRotataAnimationWidget(QWidget* parent)
    : QWidget(parent),
      m_image(QStringLiteral(":res/meeting/incomming_connect@2x.png")),
      m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer->setInterval(25);
    connect(m_timer, &QTimer::timeout, this, &AvatorRotataAnimationWidget::onTimeout);
}

void AvatorRotataAnimationWidget::startCircle()
{
    m_timer->start();
    m_running = true;
}

void AvatorRotataAnimationWidget::stopCircel()
{
    m_timer->stop();
    m_running = false;
}

void AvatorRotataAnimationWidget::onTimeout()
{
    // 360 looks the same as 0, so the next step is 10. With 36 steps of 25 ms a turn takes about
    // 0.9 seconds.
    m_angle = m_angle == 360 ? 10 : m_angle + 10;
    repaint();
}

void AvatorRotataAnimationWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends the painter before the base class handles the event.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (m_running) {
            const int halfWidth = width() / 2;
            const int halfHeight = height() / 2;
            // Rotation works about the origin, so that is moved to the centre and back.
            painter.translate(halfWidth, halfHeight);
            painter.rotate(m_angle);
            painter.translate(-halfWidth, -halfHeight);
        }
        painter.drawImage(rect(), m_image);
    }
    QWidget::paintEvent(event);
}
