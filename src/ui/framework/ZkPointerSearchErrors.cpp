/*
 * Drops one kind of X error before Qt handles it. install() reads the client's resource id range
 * from the X connection and registers a single filter, which compares the window id in an error
 * with that range.
 */
#include "ui/framework/ZkPointerSearchErrors.h"

#include "ui/framework/XUtils.h"

#include <QCoreApplication>
#include <QX11Info>
#include <xcb/xcb.h>

namespace {
constexpr quint8 kBadWindow = 3;
constexpr quint8 kTranslateCoords = 40;
} // namespace

void ZkPointerSearchErrors::install()
{
    static bool installed = false;
    // The flag is set only after these checks, so a call made before the X connection exists does
    // not block a later one.
    if (installed || !XUtils::isX11Available() || !QX11Info::connection())
        return;
    installed = true;
    const xcb_setup_t* setup = xcb_get_setup(QX11Info::connection());
    // Lives as long as the application: Qt keeps the pointer.
    static ZkPointerSearchErrors filter(setup->resource_id_base, setup->resource_id_mask);
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

bool ZkPointerSearchErrors::isForeignSearchError(const void* error, quint32 ownBase, quint32 ownMask)
{
    const auto* answer = static_cast<const xcb_generic_error_t*>(error);
    // In XCB a response type of 0 marks an error rather than an event.
    if (answer->response_type != 0 || answer->error_code != kBadWindow || answer->major_code != kTranslateCoords)
        return false;
    // Clearing the mask bits leaves the owner's base. With base 0x04000000 and mask 0x001fffff,
    // 0x04000012 is the client's own, while 0x00c00005 leaves 0x00c00000 and is foreign.
    return (answer->resource_id & ~ownMask) != ownBase;
}

ZkPointerSearchErrors::ZkPointerSearchErrors(quint32 ownBase, quint32 ownMask)
    : m_ownBase(ownBase)
    , m_ownMask(ownMask)
{
}

bool ZkPointerSearchErrors::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    // The type is checked first because the message can be read as an XCB event only under that
    // name. Returning true drops it.
    return eventType == "xcb_generic_event_t" && isForeignSearchError(message, m_ownBase, m_ownMask);
}
