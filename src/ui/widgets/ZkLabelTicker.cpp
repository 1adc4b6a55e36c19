/*
 * Moves a line of text across a label: each event of its own timer goes to tick(), which raises
 * m_offset, and paintEvent() derives the text's left edge from that offset.
 */
#include "ui/widgets/ZkLabelTicker.h"

#include <QPainter>
#include <QTimerEvent>

ZkLabelTicker::ZkLabelTicker(QWidget* parent) : QLabel(parent) {}

void ZkLabelTicker::start()
{
    if (m_running)
        return;
    m_timerId = startTimer(kTickMs, Qt::PreciseTimer);
    m_running = true;
}

void ZkLabelTicker::stop()
{
    m_running = false;
    m_offset = 0;
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

int ZkLabelTicker::_textWidth() const
{
    return fontMetrics().horizontalAdvance(m_tickerText);
}

QSize ZkLabelTicker::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, m_tickerText);
}

void ZkLabelTicker::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QLabel::timerEvent(event);
        return;
    }
    tick();
}

void ZkLabelTicker::tick()
{
    m_step = qBound(0, m_step, 10);
    m_offset += m_step;
    // True once the text's right edge has reached the label's left: with a width of 100 and a text
    // of 50, first at offset 150.
    if (width() - 1 < m_offset - _textWidth()) {
        // Undo this run's one-pixel scrolls, so the next run starts clean.
        scroll(m_offset, 0);
        m_offset = 0;
        // Stops before the signal, so a slot on finish() can call start() again.
        stop();
        emit finish();
    }
    scroll(-1, 0);
}

void ZkLabelTicker::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (m_tickerText.isEmpty())
        return;
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    // At offset 0 the text begins just past the right edge.
    const QRect area(width() - m_offset, height() / 2 - lineHeight / 2, _textWidth(), lineHeight);
    painter.drawText(area, Qt::AlignCenter, m_tickerText);
}

void ZkLabelTicker::hideEvent(QHideEvent* event)
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    QLabel::hideEvent(event);
}
