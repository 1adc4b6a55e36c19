/*
 * Relays the service backend's connection reports through one lazily built object, which
 * subscribes in its constructor.
 */
#include "app/ZkNetworkDetector.h"

#include "app/ZkServiceBackend.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

std::atomic<ZkNetworkDetector*> ZkNetworkDetector::_self{nullptr};

ZkNetworkDetector* ZkNetworkDetector::instance()
{
    ZkNetworkDetector* detector = _self.load(std::memory_order_acquire);
    if (detector)
        return detector;
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    detector = _self.load(std::memory_order_relaxed);
    if (!detector) {
        detector = new ZkNetworkDetector;
        _self.store(detector, std::memory_order_release);
    }
    return detector;
}

ZkNetworkDetector::ZkNetworkDetector()
{
    // Reports must arrive on the GUI thread, whichever thread asked first.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
    // The backend is looked up only here, so install() must come before the first instance() call
    // for its reports to arrive.
    connect(ZkServiceBackend::instance(), &ZkServiceBackend::sigConnectionChanged, this,
            [this](bool connected) { _onConnectionChanged(connected); });
}

void ZkNetworkDetector::stop()
{
}

void ZkNetworkDetector::_onConnectionChanged(bool connected)
{
    // Set before the signal, so a directly connected slot that calls isOnline() reads the new
    // value.
    m_online = connected;
    emit sigNetworkStateChanged(connected);
}
