#include "video/ZkRenderTick.h"

#include <QCoreApplication>

namespace {
// GUI thread only, like the widgets it serves; it goes with the application.
ZkRenderTick* renderTick = nullptr;
} // namespace

ZkRenderTick* ZkRenderTick::instance()
{
    if (!renderTick)
        renderTick = new ZkRenderTick();
    return renderTick;
}

ZkRenderTick* ZkRenderTick::existing()
{
    return renderTick;
}

ZkRenderTick::~ZkRenderTick()
{
    if (renderTick == this)
        renderTick = nullptr;
}

ZkRenderTick::ZkRenderTick()
    : QObject(QCoreApplication::instance())
{
    m_timer.setInterval(kIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ZkRenderTick::tick);
}

void ZkRenderTick::join(Puller* puller)
{
    if (!puller || m_pullers.contains(puller))
        return;
    m_pullers.append(puller);
    m_leftDuringTick.removeAll(puller);
    if (!m_timer.isActive())
        m_timer.start();
}

void ZkRenderTick::leave(Puller* puller)
{
    if (m_pullers.removeAll(puller) == 0)
        return;
    if (m_ticking)
        m_leftDuringTick.append(puller);
    if (m_pullers.isEmpty())
        m_timer.stop();
}

bool ZkRenderTick::isServing(const Puller* puller) const
{
    return m_pullers.contains(const_cast<Puller*>(puller));
}

void ZkRenderTick::tick()
{
    // A pull may hide or destroy another renderer: work on a copy and skip
    // whoever left meanwhile.
    m_ticking = true;
    m_leftDuringTick.clear();
    const QVector<Puller*> pullers = m_pullers;
    for (Puller* puller : pullers) {
        if (!m_leftDuringTick.contains(puller))
            puller->pullFrame();
    }
    m_ticking = false;
    m_leftDuringTick.clear();
    emit sigTicked();
}
