/*
 * Turns timer timeouts into sigTick while seconds remain and into one sigFinished through stop.
 */
#include "login/ZkResendCountdown.h"

#include <QTimer>

ZkResendCountdown::ZkResendCountdown(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ZkResendCountdown::onTick);
}

void ZkResendCountdown::start(int seconds)
{
    m_secondsLeft = seconds;
    m_timer->start();
    emit sigTick(m_secondsLeft);
}

void ZkResendCountdown::stop()
{
    m_secondsLeft = 0;
    m_timer->stop();
    emit sigFinished();
}

bool ZkResendCountdown::isRunning() const
{
    return m_timer->isActive();
}

void ZkResendCountdown::onTick()
{
    // start(3) reports 3 at once, then 2 and 1, and finishes on the third timeout. After zero()
    // the next timeout finishes.
    if (--m_secondsLeft > 0) {
        emit sigTick(m_secondsLeft);
        return;
    }
    stop();
}
