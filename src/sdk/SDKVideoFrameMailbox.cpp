#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameRouter.h"

#include <QCoreApplication>
#include <QEvent>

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
    const int previous = m_pending.exchange(m_putRecord | kFresh, std::memory_order_acq_rel);
    m_putRecord = previous & ~kFresh;
    if (previous & kFresh) {
        m_replaced.fetch_add(1, std::memory_order_relaxed);
        // Its buffer goes back at once rather than at the next put.
        m_records[m_putRecord].data.reset();
    }
    if (!m_wakePosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

void SDKVideoFrameMailbox::dropUntaken()
{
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
    // Cleared before taking: a frame put from here on posts the next wake-up.
    m_wakePosted.store(false);
    if (!(m_pending.load(std::memory_order_acquire) & kFresh))
        return true;
    // The putting side may have dropped the frame meanwhile: then the record
    // got here is an empty one.
    const int taken = m_pending.exchange(m_takenRecord, std::memory_order_acq_rel);
    m_takenRecord = taken & ~kFresh;
    if (!(taken & kFresh))
        return true;
    SDKVideoFrameWrapper& frame = m_records[m_takenRecord];
    emit sigFrameReady(m_sourceId, frame);
    // The receivers hold their own copies; the buffer returns when they drop them.
    frame.data.reset();
    return true;
}
