#include "share/ScreenGrabber.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareSnapshotHook.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkFeatureLibrary.h"

namespace {
// Sharing loads with the first meeting window, not with the program: it
// hands the lower layers its Wayland capture, its window grabber and the
// annotation of shared frames as it loads.
struct ShareHookInstallation
{
    ShareHookInstallation()
    {
        // KWayland and Qt's Wayland client library load only when a Wayland
        // session makes the adaptor ask for its capture.
        KorvSdkAdaptor::setWaylandCaptureFactory([](QObject* parent) {
            using Create = ZkWaylandCapture* (*)(QObject*);
            // Not a function-local static: a refused library's notice runs an
            // event loop, from which the capture may be asked for again.
            static Create create = nullptr;
            if (!create)
                create = reinterpret_cast<Create>(
                    ZkFeatureLibrary::resolve("libzk_sharewayland.so", "zkCreateWaylandCapture"));
            return create(parent);
        });
        ShareAnnotationAdapter::install();
        ShareSnapshotHook::setWaylandGrabber([](QScreen* screen, quint64 windowId) {
            bool ok = false;
            return ScreenGrabber::grabEntireWindow(ok, screen, windowId);
        });
    }
};

const ShareHookInstallation shareHooks;
} // namespace
