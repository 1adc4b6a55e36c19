#include "sdk/SDKVideoFrameMailbox.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const QEvent::Type kFrameMailboxWake = QEvent::Type(QEvent::User + 618);
} // namespace

SDKVideoFrameMailbox::SDKVideoFrameMailbox(QObject* parent)
    : QObject(parent)
{
}

void SDKVideoFrameMailbox::attach(KorvSdkAdaptor* adaptor)
{
    connect(adaptor, &KorvSdkAdaptor::sigVideoFrameReady, this, &SDKVideoFrameMailbox::put, Qt::DirectConnection);
}

void SDKVideoFrameMailbox::put(const QString& sourceId, const SDKVideoFrameWrapper& frame)
{
    {
        QMutexLocker lock(&m_mutex);
        auto pending = m_pending.find(sourceId);
        if (pending != m_pending.end()) {
            *pending = frame;
            ++m_replaced;
        } else {
            m_pending.insert(sourceId, frame);
        }
        if (m_wakePosted)
            return;
        m_wakePosted = true;
    }
    QCoreApplication::postEvent(this, new QEvent(kFrameMailboxWake));
}

int SDKVideoFrameMailbox::replacedFrames() const
{
    QMutexLocker lock(&m_mutex);
    return m_replaced;
}

bool SDKVideoFrameMailbox::event(QEvent* event)
{
    if (event->type() != kFrameMailboxWake)
        return QObject::event(event);
    QHash<QString, SDKVideoFrameWrapper> frames;
    {
        QMutexLocker lock(&m_mutex);
        frames.swap(m_pending);
        m_wakePosted = false;
    }
    for (auto frame = frames.cbegin(); frame != frames.cend(); ++frame)
        emit sigFrameReady(frame.key(), frame.value());
    return true;
}
