#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace ZkTest {
// The longest time the event loop left a 10 ms timer waiting past its due
// time while it runs: how long the window would not have answered.
class EventLoopLatency
{
public:
    EventLoopLatency()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_worstMs = qMax(m_worstMs, m_sinceTick.restart() - kTickMs);
        });
        m_sinceTick.start();
        m_timer.start();
    }

    qint64 worstMs()
    {
        // A stall still going on counts too.
        return qMax(m_worstMs, m_sinceTick.elapsed() - kTickMs);
    }

private:
    static constexpr int kTickMs = 10;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_worstMs = 0;
};
} // namespace ZkTest
