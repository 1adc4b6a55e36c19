#include "share/ScreenGrabber.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareSnapshotHook.h"

namespace {
// Sharing loads with the first meeting window, not with the program: it
// hands the lower layers its window grabber and the annotation of shared
// frames as it loads. The Wayland capture is handed in by the shell.
struct ShareHookInstallation
{
    ShareHookInstallation()
    {
        ShareAnnotationAdapter::install();
        ShareSnapshotHook::setWaylandGrabber([](QScreen* screen, quint64 windowId) {
            bool ok = false;
            return ScreenGrabber::grabEntireWindow(ok, screen, windowId);
        });
    }
};

const ShareHookInstallation shareHooks;
} // namespace
