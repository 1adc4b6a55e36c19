/*
 * Turns X11 property changes into delegate calls. registerHook selects property events on the root
 * window and on each listed window; nativeEventFilter only sets a flag and starts a timer, and
 * _tell later re-reads the list and calls the delegate. m_windows holds the last list that was
 * read, while m_watched holds the windows whose events are already selected.
 */
#include "ui/framework/SystemWidgetHook.h"

#include "ui/framework/SystemWidgetHookDelegate.h"
#include "ui/framework/XUtils.h"

#include <QCoreApplication>
#include <QX11Info>
#include <xcb/xproto.h>

// Xlib last: its macros (None, Bool, Status...) clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

SystemWidgetHook::SystemWidgetHook(SystemWidgetHookDelegate* delegate, QWidget* parent)
    : QWidget(parent), m_delegate(delegate)
{
    m_tellTimer.setSingleShot(true);
    // A zero interval fires once the pending events are handled, so a burst of changes ends in one
    // _tell.
    m_tellTimer.setInterval(0);
    connect(&m_tellTimer, &QTimer::timeout, this, &SystemWidgetHook::_tell);
}

SystemWidgetHook::~SystemWidgetHook()
{
    unregisterHook();
}

void SystemWidgetHook::registerHook(unsigned long long)
{
    if (m_registered || !XUtils::isX11Available())
        return;
    Display* display = QX11Info::display();
    m_root = QX11Info::appRootWindow();
    m_clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    m_stackingList = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    m_name = XA_WM_NAME;
    m_netName = XInternAtom(display, "_NET_WM_NAME", False);
    m_registered = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_watched.clear();
    // The root is watched before the list is read, so a window added in between still raises an
    // event.
    _watch({m_root});
    m_windows = _listedWindows();
    _watch(m_windows);
}

void SystemWidgetHook::unregisterHook()
{
    if (!m_registered)
        return;
    m_registered = false;
    // A timer already started would otherwise fire after the hook is gone, and old flags would
    // leak into the next registration.
    m_tellTimer.stop();
    m_listChanged = m_titleChanged = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SystemWidgetHook::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (!m_registered || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == m_root) {
        if (change->atom == m_clientList || change->atom == m_stackingList) {
            m_listChanged = true;
            m_tellTimer.start();
        }
    } else if ((change->atom == m_name || change->atom == m_netName) && m_windows.contains(change->window)) {
        m_titleChanged = true;
        m_tellTimer.start();
    }
    // Qt's own windows get their events as well.
    return false;
}

QSet<quint64> SystemWidgetHook::_listedWindows() const
{
    QSet<quint64> windows;
    Display* display = QX11Info::display();
    // The stacking list where the window manager keeps one: it is written
    // last, so the windows read from it are the ones the whole desktop agrees on.
    for (const unsigned long list : {m_stackingList, m_clientList}) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(display, m_root, list, 0, 65536, False, XA_WINDOW, &type, &format,
                                              &count, &after, &data);
        const bool found = status == Success && data && format == 32;
        if (found) {
            // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit systems,
            // hence the cast to unsigned long.
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                windows.insert(ids[i]);
        }
        if (data)
            XFree(data);
        if (found)
            break;
    }
    return windows;
}

void SystemWidgetHook::_watch(const QSet<quint64>& windows)
{
    Display* display = QX11Info::display();
    for (const quint64 window : windows) {
        if (m_watched.contains(window))
            continue;
        // Added to what the client already asks of the window: its own
        // windows are Qt's, which needs their other events.
        XWindowAttributes attributes{};
        // The window may have closed since the list was read; it is then left out of m_watched.
        if (!XGetWindowAttributes(display, Window(window), &attributes))
            continue;
        XSelectInput(display, Window(window), attributes.your_event_mask | PropertyChangeMask);
        m_watched.insert(window);
    }
    XFlush(display);
}

void SystemWidgetHook::_tell()
{
    if (!m_registered)
        return;
    const bool listChanged = m_listChanged;
    const bool titleChanged = m_titleChanged;
    // Cleared before the delegate runs, so changes noted during its call are kept for another
    // round.
    m_listChanged = m_titleChanged = false;
    if (listChanged) {
        const QSet<quint64> windows = _listedWindows();
        // Sets ignore order, so mere restacking does not count as a change and falls through to
        // the title check.
        if (windows != m_windows) {
            // Forgets closed windows so that a reused id is watched afresh. With root, A and B
            // watched and a new list of B and C, root and B remain, and _watch then adds C.
            m_watched.intersect(windows + QSet<quint64>{m_root});
            m_windows = windows;
            _watch(windows);
            if (m_delegate)
                m_delegate->widgetCreatedOrDestroyed();
            return;
        }
    }
    if (titleChanged && m_delegate)
        m_delegate->widgetStateChanged();
}
