#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameRouter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

namespace {
const QEvent::Type kFrameMailboxWake = QEvent::Type(QEvent::User + 618);
} // namespace

SDKVideoFrameMailbox::SDKVideoFrameMailbox(const QString& sourceId, QObject* parent)
    : QObject(parent)
    , m_sourceId(sourceId)
    , m_sourceKey(sourceId.toUtf8())
    , m_buffers(SDKVideoFrameBuffers::create())
{
}

SDKVideoFrameMailbox::~SDKVideoFrameMailbox()
{
    if (m_router)
        m_router->remove(this);
}

void SDKVideoFrameMailbox::attach(KorvSdkAdaptor* adaptor)
{
    if (m_router)
        m_router->remove(this);
    m_router = adaptor->frameRouter();
    m_router->add(this);
}

void SDKVideoFrameMailbox::put(const SDKVideoFrameWrapper& frame)
{
    m_records[m_putRecord] = frame;
    // In one order with the receiver's turn to idle (seq_cst): either it sees
    // this frame, or this side sees it idle and wakes it.
    const int previous = m_pending.exchange(m_putRecord | kFresh);
    m_putRecord = previous & ~kFresh;
    if (previous & kFresh) {
        m_replaced.fetch_add(1, std::memory_order_relaxed);
        // Its buffer goes back at once rather than at the next put.
        m_records[m_putRecord].data.reset();
    }
    int idle = Idle;
    if (m_receiver.compare_exchange_strong(idle, Woken))
        QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

void SDKVideoFrameMailbox::dropUntaken()
{
    // A pacing receiver takes the pending frame on its next turn: dropped
    // while the next one is copied, that turn would find none.
    if (m_receiver.load(std::memory_order_relaxed) == Pacing)
        return;
    if (!(m_pending.load(std::memory_order_acquire) & kFresh))
        return;
    // The put record, unmarked, takes the pending place; when the receiver
    // took the frame meanwhile, this side gets the receiver's old record.
    const int previous = m_pending.exchange(m_putRecord, std::memory_order_acq_rel);
    m_putRecord = previous & ~kFresh;
    if (previous & kFresh) {
        m_replaced.fetch_add(1, std::memory_order_relaxed);
        m_records[m_putRecord].data.reset();
    }
}

bool SDKVideoFrameMailbox::event(QEvent* event)
{
    if (event->type() != kFrameMailboxWake)
        return QObject::event(event);
    m_wakeUps.fetch_add(1, std::memory_order_relaxed);
    if (m_sinceDelivery.isValid() && !m_sinceDelivery.hasExpired(kPaceMs)) {
        // Too soon after the last frame: the receiver takes frames on its own
        // pace from now on, and the putting side no longer wakes it.
        m_receiver.store(Pacing);
        m_pace.start(kPaceMs, Qt::PreciseTimer, this);
        return true;
    }
    // Idle before taking: a frame put from here on posts the next wake-up.
    m_receiver.store(Idle);
    _deliver();
    return true;
}

void SDKVideoFrameMailbox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_pace.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_wakeUps.fetch_add(1, std::memory_order_relaxed);
    if (_deliver())
        return;
    // A turn without a frame: the frames have slowed down, and the putting
    // side wakes the receiver again. A frame put just before this side went
    // idle woke nobody: this side wakes the receiver for it.
    m_pace.stop();
    m_receiver.store(Idle);
    int idle = Idle;
    if ((m_pending.load() & kFresh) && m_receiver.compare_exchange_strong(idle, Woken))
        QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

bool SDKVideoFrameMailbox::_deliver()
{
    if (!(m_pending.load() & kFresh))
        return false;
    // The putting side may have dropped the frame meanwhile: then the record
    // got here is an empty one.
    const int taken = m_pending.exchange(m_takenRecord);
    m_takenRecord = taken & ~kFresh;
    if (!(taken & kFresh))
        return false;
    m_sinceDelivery.start();
    SDKVideoFrameWrapper& frame = m_records[m_takenRecord];
    emit sigFrameReady(m_sourceId, frame);
    // The receivers hold their own copies; the buffer returns when they drop them.
    frame.data.reset();
    return true;
}
