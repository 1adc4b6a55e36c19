#include "share/ShareAnnotationAdapter.h"

namespace {
// Sharing loads with the first meeting window, not with the program: it
// hands the lower layers the annotation of shared frames as it loads. The
// Wayland capture is handed in by the shell.
struct ShareHookInstallation
{
    ShareHookInstallation()
    {
        ShareAnnotationAdapter::install();
    }
};

const ShareHookInstallation shareHooks;
} // namespace
