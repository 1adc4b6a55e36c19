/*
 * Holds one process-wide grab function and passes snapshot requests on to it unchanged.
 */
#include "share/ShareSnapshotHook.h"

namespace {
ShareSnapshotHook::Grabber& waylandGrabber()
{
    // Built on first use, whichever of the two methods is called first.
    static ShareSnapshotHook::Grabber grabber;
    return grabber;
}
} // namespace

void ShareSnapshotHook::setWaylandGrabber(Grabber grabber)
{
    waylandGrabber() = std::move(grabber);
}

QPixmap ShareSnapshotHook::grabWayland(QScreen* screen, quint64 windowId)
{
    const Grabber& grabber = waylandGrabber();
    return grabber ? grabber(screen, windowId) : QPixmap();
}
