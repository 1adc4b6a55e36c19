#include "sharewayland/Kwayland.h"

// The library's entry, resolved by name where the shell hands the SDK adaptor
// its Wayland capture.
extern "C" Q_DECL_EXPORT ZkWaylandCapture* zkCreateWaylandCapture(QObject* parent)
{
    return new Kwayland(parent);
}
