/*
 * Keeps only the newest frame of one source: _take overwrites a single pending slot and posts one
 * wake event, and event() empties the slot and emits what it held.
 */
#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const QEvent::Type kFrameMailboxWake = QEvent::Type(QEvent::User + 618);
} // namespace

SDKVideoFrameMailbox::SDKVideoFrameMailbox(const QString& sourceId, QObject* parent)
    : QObject(parent), m_sourceId(sourceId)
{
}

void SDKVideoFrameMailbox::attach(KorvSdkAdaptor* adaptor)
{
    // Attaching again replaces the earlier connection, so a frame is not taken twice.
    disconnect(m_connection);
    m_connection = connect(adaptor, &KorvSdkAdaptor::sigVideoFrameReady, this, &SDKVideoFrameMailbox::_take);
}

void SDKVideoFrameMailbox::_take(const QString& sourceId, const SDKVideoFrameWrapper& frame)
{
    if (sourceId != m_sourceId)
        return;
    // Frames 1, 2 and 3 taken before the wake runs leave only 3 to emit.
    m_pending = frame;
    if (m_hasPending)
        return;
    m_hasPending = true;
    // Posted behind the frames already queued: they replace this one first.
    QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

bool SDKVideoFrameMailbox::event(QEvent* event)
{
    if (event->type() != kFrameMailboxWake)
        return QObject::event(event);
    // Cleared before the emit, so a frame taken during it posts its own wake.
    m_hasPending = false;
    SDKVideoFrameWrapper frame = m_pending;
    m_pending = SDKVideoFrameWrapper();
    emit sigFrameReady(m_sourceId, frame);
    return true;
}
