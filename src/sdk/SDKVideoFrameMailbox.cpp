#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameRouter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
const QEvent::Type kFrameMailboxWake = QEvent::Type(QEvent::User + 618);
} // namespace

SDKVideoFrameMailbox::SDKVideoFrameMailbox(const QString& sourceId, QObject* parent)
    : QObject(parent)
    , m_sourceId(sourceId)
    , m_sourceKey(sourceId.toUtf8())
    , m_buffers(SDKVideoFrameBuffers::create())
    , m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_wakeFd >= 0) {
        m_wakeNotifier = new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, this);
        connect(m_wakeNotifier, &QSocketNotifier::activated, this, &SDKVideoFrameMailbox::_onWoken);
    }
}

SDKVideoFrameMailbox::~SDKVideoFrameMailbox()
{
    if (m_router)
        m_router->remove(this);
    delete m_wakeNotifier;
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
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
        _wake();
}

void SDKVideoFrameMailbox::_wake()
{
    if (m_wakeFd < 0) {
        QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
        return;
    }
    const uint64_t one = 1;
    // Fails only when the counter is full, which a pending wake-up never lets happen.
    (void)!::write(m_wakeFd, &one, sizeof(one));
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
    _onWoken();
    return true;
}

void SDKVideoFrameMailbox::_onWoken()
{
    if (m_wakeFd >= 0) {
        // Emptied before the flag is cleared: a frame put from then on makes
        // the descriptor readable again.
        uint64_t count = 0;
        (void)!::read(m_wakeFd, &count, sizeof(count));
    }
    m_wakeUps.fetch_add(1, std::memory_order_relaxed);
    // Cleared before taking: a frame put from here on posts the next wake-up.
    m_wakePosted.store(false);
    if (!(m_pending.load(std::memory_order_acquire) & kFresh))
        return;
    // The putting side may have dropped the frame meanwhile: then the record
    // got here is an empty one.
    const int taken = m_pending.exchange(m_takenRecord, std::memory_order_acq_rel);
    m_takenRecord = taken & ~kFresh;
    if (!(taken & kFresh))
        return;
    SDKVideoFrameWrapper& frame = m_records[m_takenRecord];
    emit sigFrameReady(m_sourceId, frame);
    // The receivers hold their own copies; the buffer returns when they drop them.
    frame.data.reset();
}
