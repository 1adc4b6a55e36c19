/*
 * Draws a picture that turns while a timer runs: _onTimeout() moves m_angle on and asks for a
 * repaint, and paintEvent() applies the angle only while m_loading is set.
 */
#include "ui/widgets/ZkLoadingWidget.h"

#include "ui/widgets/ZkWidgetsResources.h"

#include <QPainter>
#include <QTimer>

ZkLoadingWidget::ZkLoadingWidget(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this))
{
    ZkWidgetsResources::ensureLoaded();
    m_image = QImage(QStringLiteral(":res/Common/loading_white.png"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { _onTimeout(); });
}

void ZkLoadingWidget::startLoading()
{
    m_timer->start();
    m_loading = true;
}

void ZkLoadingWidget::stopLoading()
{
    m_timer->stop();
    m_loading = false;
}

void ZkLoadingWidget::_onTimeout()
{
    // 360 looks the same as 0, so the step after it is 10; a turn takes 36 ticks, or 900 ms.
    m_angle = m_angle == 360 ? kStepDegrees : m_angle + kStepDegrees;
    update();
}

void ZkLoadingWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (m_loading) {
            const int halfWidth = width() / 2;
            const int halfHeight = height() / 2;
            // Moves the origin to the centre, turns, and moves it back; rotating alone would swing
            // the picture round the top left corner.
            painter.translate(halfWidth, halfHeight);
            painter.rotate(m_angle);
            painter.translate(-halfWidth, -halfHeight);
        }
        painter.drawImage(rect(), m_image);
    }
    QWidget::paintEvent(event);
}
