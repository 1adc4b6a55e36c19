#pragma once

#include <QObject>
#include <QTimer>
#include <QVector>

// The one 40 ms tick that every visible pulling renderer shares: all tiles pull
// in the same turn of the event loop, so their repaints meet in one window
// composition instead of one per tile.
class ZkRenderTick : public QObject
{
    Q_OBJECT

public:
    // Something that pulls a frame on every tick.
    class Puller
    {
    public:
        virtual void pullFrame() = 0;

    protected:
        ~Puller() = default;
    };

    static constexpr int kIntervalMs = 40;

    static ZkRenderTick* instance();
    // The tick when it exists; null once the application has taken it away.
    static ZkRenderTick* existing();

    // A puller is served from the next tick until it leaves; the timer runs only
    // while someone is served.
    void join(Puller* puller);
    void leave(Puller* puller);
    bool isServing(const Puller* puller) const;
    int pullerCount() const { return m_pullers.size(); }
    bool isActive() const { return m_timer.isActive(); }

    // One tick now, as the timer would (benches and tests).
    void tick();

signals:
    void sigTicked();

private:
    ZkRenderTick();
    ~ZkRenderTick() override;

    QTimer m_timer;
    QVector<Puller*> m_pullers;
    bool m_ticking = false;
    QVector<Puller*> m_leftDuringTick;
};
