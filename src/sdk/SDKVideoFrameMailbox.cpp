#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameRouter.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace {
const QEvent::Type kFrameMailboxWake = QEvent::Type(QEvent::User + 618);
} // namespace

SDKVideoFrameMailbox::SDKVideoFrameMailbox(const QString& sourceId, QObject* parent)
    : QObject(parent), m_sourceId(sourceId), m_sourceKey(sourceId.toUtf8())
{
}

SDKVideoFrameMailbox::~SDKVideoFrameMailbox()
{
    if (m_router)
        m_router->remove(this);
    delete m_pending.exchange(nullptr);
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
    if (SDKVideoFrameWrapper* replaced = m_pending.exchange(new SDKVideoFrameWrapper(frame))) {
        m_replaced.fetch_add(1, std::memory_order_relaxed);
        delete replaced;
    }
    if (!m_wakePosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

bool SDKVideoFrameMailbox::event(QEvent* event)
{
    if (event->type() != kFrameMailboxWake)
        return QObject::event(event);
    m_wakeUps.fetch_add(1, std::memory_order_relaxed);
    // Cleared before taking: a frame put from here on posts the next wake-up.
    m_wakePosted.store(false);
    const std::unique_ptr<SDKVideoFrameWrapper> frame(m_pending.exchange(nullptr));
    if (frame)
        emit sigFrameReady(m_sourceId, *frame);
    return true;
}
