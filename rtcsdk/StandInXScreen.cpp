/*
 * Reads window lists, titles, sizes and pixels from the X server through Xlib. Whatever needs the
 * server goes through openDisplay(), which refuses Wayland sessions and installs an error handler
 * that lets calls on vanished windows fail quietly. topLevelWindows() opens and closes a display
 * for itself, while a Connection keeps one for its lifetime and serves repeated grabs. grab()
 * relies on windowSize() or rootSize() for the limits it clips to.
 */
#include "StandInXScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace StandInXScreen {
namespace {

// Either variable is enough. An X display may well exist in such a session too, which is why
// openDisplay() asks this before it connects.
bool waylandSession()
{
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (type && std::strcmp(type, "wayland") == 0) || (wayland && *wayland);
}

// Errors of windows closing under our feet must not end the process.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

Display* openDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name || waylandSession())
        return nullptr;
    // Xlib's own handler exits the process on a protocol error. The replacement applies to the
    // whole process, not just to the display opened here.
    XSetErrorHandler(ignoreErrors);
    return XOpenDisplay(nullptr);
}

// A window property of 32-bit items, or empty.
std::vector<unsigned long> longProperty(Display* display, ::Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    // True asks for an existing atom only; None means no client has ever used the name, so no
    // window can have the property.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 items are read.
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actualType, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands over items of format 32 as C longs, eight bytes each on 64-bit Linux, so
        // reading them as uint32_t would split each item in two.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when that is absent or empty. The
// 1024 units asked for are 4096 bytes; a longer title is cut there.
std::string textProperty(Display* display, ::Window window)
{
    std::string title;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
    if (netName != None && utf8 != None) {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &actualType, &format, &count, &after,
                               &data)
                == Success
            && data && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

} // namespace

bool available()
{
    Connection connection;
    return connection.isOpen();
}

std::vector<Window> topLevelWindows()
{
    std::vector<Window> windows;
    Display* display = openDisplay();
    if (!display)
        return windows;
    // The leading colons matter: inside this namespace plain Window is the struct with id and
    // title, not Xlib's window id.
    const ::Window root = DefaultRootWindow(display);
    for (unsigned long id : longProperty(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        Window window;
        window.id = id;
        window.title = textProperty(display, id);
        if (!window.title.empty())
            windows.push_back(window);
    }
    XCloseDisplay(display);
    return windows;
}

Connection::Connection() : m_display(openDisplay()) {}

Connection::~Connection()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

bool Connection::rootSize(int& width, int& height)
{
    auto* display = static_cast<Display*>(m_display);
    if (!display)
        return false;
    width = DisplayWidth(display, DefaultScreen(display));
    height = DisplayHeight(display, DefaultScreen(display));
    return true;
}

// Also false for a window that exists but is not viewable, though width and height are filled in
// then. grab() depends on this, since the server refuses XGetImage on an unmapped window.
bool Connection::windowSize(uint64_t window, int& width, int& height)
{
    auto* display = static_cast<Display*>(m_display);
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, ::Window(window), &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return attributes.map_state == IsViewable;
}

// Unlike windowSize(), this tells a minimised window (true, `shown` false) from one that is gone
// (false, `shown` left as it was).
bool Connection::windowExists(uint64_t window, bool& shown)
{
    auto* display = static_cast<Display*>(m_display);
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, ::Window(window), &attributes))
        return false;
    shown = attributes.map_state == IsViewable;
    return true;
}

// `image` is written only on success, so after a false return the caller still has its former
// contents.
bool Connection::grab(uint64_t window, int x, int y, int width, int height, Image& image)
{
    auto* display = static_cast<Display*>(m_display);
    if (!display)
        return false;
    const ::Window drawable = window ? ::Window(window) : DefaultRootWindow(display);
    int limitWidth = 0;
    int limitHeight = 0;
    if (window ? !windowSize(window, limitWidth, limitHeight) : !rootSize(limitWidth, limitHeight))
        return false;
    x = std::max(0, x);
    y = std::max(0, y);
    // On a 1920 wide window, x 1800 with width 300 leaves 120 columns; x 2000 leaves -80, which
    // the test below turns into a false return.
    width = std::min(width, limitWidth - x);
    height = std::min(height, limitHeight - y);
    if (width <= 0 || height <= 0)
        return false;
    // The window may close or shrink after its size was read. The server then reports an error,
    // which ignoreErrors() swallows, and the result is null.
    XImage* picture = XGetImage(display, drawable, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!picture)
        return false;
    // The copy below assumes four bytes per pixel, so other layouts are refused.
    const bool usable = picture->bits_per_pixel == 32 && picture->bytes_per_line >= width * 4;
    if (usable) {
        image.width = width;
        image.height = height;
        image.stride = picture->bytes_per_line;
        const auto* bytes = reinterpret_cast<const uint8_t*>(picture->data);
        // Rows are copied with their padding, so a reader must step by `stride`, not by width * 4.
        // The copy has to come before XDestroyImage(), which frees the pixel data as well.
        image.pixels.assign(bytes, bytes + size_t(picture->bytes_per_line) * size_t(height));
    }
    XDestroyImage(picture);
    return usable;
}

} // namespace StandInXScreen
