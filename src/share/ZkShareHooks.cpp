#include "share/Kwayland.h"
#include "share/ScreenGrabber.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareSnapshotHook.h"
#include "sdk/KorvSdkAdaptor.h"

namespace {
// Sharing loads with the first meeting window, not with the program: it
// hands the lower layers its Wayland capture, its window grabber and the
// annotation of shared frames as it loads.
struct ShareHookInstallation
{
    ShareHookInstallation()
    {
        KorvSdkAdaptor::setWaylandCaptureFactory([](QObject* parent) { return new Kwayland(parent); });
        ShareAnnotationAdapter::install();
        ShareSnapshotHook::setWaylandGrabber([](QScreen* screen, quint64 windowId) {
            bool ok = false;
            return ScreenGrabber::grabEntireWindow(ok, screen, windowId);
        });
    }
};

const ShareHookInstallation shareHooks;
} // namespace
