/*
 * Asks the X server and the window manager directly for window operations. State changes and
 * interactive moves travel as client messages through sendRootMessage, while transient hints,
 * Motif hints and input shapes are set on the window itself. Each public request first checks for
 * an X11 display and ends by flushing Xlib's buffer, so that it leaves at once instead of waiting
 * for later traffic. withoutResize is pure arithmetic on the hint words and needs no display;
 * disableResize wraps it in a read and a write of the property.
 */
#include "ui/framework/XUtils.h"

#include "ui/framework/IZkUiCompat.h"

#include <QGuiApplication>
#include <QWidget>
#include <QX11Info>

// Xlib last: its macros (None, Bool, Status...) clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

// These numbers are fixed by the EWMH protocol and go out in the messages as they are.
constexpr long NetWmStateRemove = 0;
constexpr long NetWmStateAdd = 1;
constexpr long NetWmMoveResizeMove = 8;
constexpr long SourceApplication = 1;

constexpr unsigned long MwmHintsFunctions = 1;
constexpr unsigned long MwmHintsDecorations = 2;
// The All bit reverses the meaning of the others: bits set beside it name what is taken away. It
// therefore cannot simply be combined with the single functions or decorations.
constexpr unsigned long MwmFuncAll = 1;
constexpr unsigned long MwmFuncResize = 2;
constexpr unsigned long MwmFuncMove = 4;
constexpr unsigned long MwmFuncMinimize = 8;
constexpr unsigned long MwmFuncClose = 32;
constexpr unsigned long MwmDecorAll = 1;
constexpr unsigned long MwmDecorBorder = 2;
constexpr unsigned long MwmDecorResizeH = 4;
constexpr unsigned long MwmDecorTitle = 8;
constexpr unsigned long MwmDecorMenu = 16;

Atom atom(Display* display, const char* name)
{
    // False makes the server create a missing atom, so a name that no client has used yet still
    // gives a valid one.
    return XInternAtom(display, name, False);
}

// Sends a 32-bit client message about the widget's window to the root window,
// where the window manager listens for it.
void sendRootMessage(const QWidget* w, const char* type, const long (&data)[5], bool sendEvent)
{
    Display* display = QX11Info::display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.send_event = sendEvent ? True : False;
    event.xclient.display = display;
    // winId() creates the native window if the widget has none yet.
    event.xclient.window = static_cast<Window>(w->winId());
    event.xclient.message_type = atom(display, type);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    // Window managers select these two substructure masks on the root window; with another mask
    // the message would not reach them.
    XSendEvent(display, QX11Info::appRootWindow(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

void sendStateMessage(const QWidget* w, bool on, const char* first, const char* second)
{
    Display* display = QX11Info::display();
    // One message can change two states together. Maximizing sends 1, the vertical atom, the
    // horizontal atom, 1, 0; a single state leaves the third word 0.
    const long data[5] = {on ? NetWmStateAdd : NetWmStateRemove, static_cast<long>(atom(display, first)),
                          second ? static_cast<long>(atom(display, second)) : 0, SourceApplication, 0};
    sendRootMessage(w, "_NET_WM_STATE", data, false);
}

} // namespace

bool XUtils::isX11Available()
{
    // The platform is tested first, because there is an X display to ask for only on X11.
    return QX11Info::isPlatformX11() && QX11Info::display() != nullptr;
}

void XUtils::showMaximized(const QWidget* w, bool on)
{
    if (!w || !isX11Available())
        return;
    sendStateMessage(w, on, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void XUtils::showFullscreen(const QWidget* w, bool on)
{
    if (!w || !isX11Available())
        return;
    sendStateMessage(w, on, "_NET_WM_STATE_FULLSCREEN", nullptr);
}

void XUtils::showMinimized(const QWidget* w, bool on)
{
    if (!w || !isX11Available())
        return;
    sendStateMessage(w, on, "_NET_WM_STATE_HIDDEN", nullptr);
    XIconifyWindow(QX11Info::display(), static_cast<Window>(w->winId()), QX11Info::appScreen());
    XFlush(QX11Info::display());
}

void XUtils::sendMoveEvent(const QWidget* w, const QScreen* screen, QPoint global)
{
    if (!w || !isX11Available())
        return;
    Display* display = QX11Info::display();
    // The button press that starts a drag leaves the pointer grabbed by this client. Unless it is
    // released, the window manager cannot take its own grab and the move does not start.
    XUngrabPointer(display, QX11Info::appTime());
    const QPoint device = IZkUiCompat::toDevicePixels(global, screen, w->devicePixelRatioF());
    const long data[5] = {device.x(), device.y(), NetWmMoveResizeMove, Button1, 0};
    sendRootMessage(w, "_NET_WM_MOVERESIZE", data, true);
}

void XUtils::sendButtonReleaseEvent(QWidget* w, const QScreen* screen, QPoint global)
{
    if (!w || !isX11Available())
        return;
    Display* display = QX11Info::display();
    const qreal ratio = w->devicePixelRatioF();
    // The event carries the position twice, relative to the window and to the root, and both go
    // through the same device pixel conversion.
    const QPoint local = IZkUiCompat::toDevicePixels(w->mapFromGlobal(global), screen, ratio);
    const QPoint root = IZkUiCompat::toDevicePixels(global, screen, ratio);

    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.serial = 0;
    event.xbutton.send_event = True;
    event.xbutton.display = display;
    event.xbutton.window = static_cast<Window>(w->winId());
    event.xbutton.root = QX11Info::appRootWindow();
    event.xbutton.subwindow = 0;
    event.xbutton.time = QX11Info::appTime();
    event.xbutton.x = local.x();
    event.xbutton.y = local.y();
    event.xbutton.x_root = root.x();
    event.xbutton.y_root = root.y();
    event.xbutton.state = 0;
    event.xbutton.button = 0;
    event.xbutton.same_screen = True;

    w->setProperty("system_operate", true);
    if (XSendEvent(display, event.xbutton.window, True, ButtonReleaseMask, &event))
        w->setProperty("system_operate", QVariant());
    XFlush(display);
}

XUtils::MotifHints XUtils::withoutResize(MotifHints hints)
{
    // The functions word counts only when its flag is set.
    hints.flags |= MwmHintsFunctions;
    // All is replaced by an explicit list, 4 | 8 | 32 = 44. Otherwise only the resize bit is
    // dropped and close is ensured: resize and move, 6, become 4 | 32 = 36.
    if (hints.functions == MwmFuncAll)
        hints.functions = MwmFuncMove | MwmFuncMinimize | MwmFuncClose;
    else
        hints.functions = (hints.functions & ~MwmFuncResize) | MwmFuncClose;
    // Likewise 1 becomes 2 | 8 | 16 = 26, and the flag is set so that the new word takes effect.
    if (hints.decorations == MwmDecorAll) {
        hints.decorations = MwmDecorBorder | MwmDecorTitle | MwmDecorMenu;
        hints.flags |= MwmHintsDecorations;
    } else {
        // The flag stays as it was: decorations the window manager was not told to heed remain so.
        hints.decorations &= ~MwmDecorResizeH;
    }
    return hints;
}

void XUtils::setTransientForApplication(const QWidget* w)
{
    if (!w || !isX11Available())
        return;
    // Transient for the root window is the convention for "transient for the
    // window group". Qt rewrites the property on every show, hence after it.
    Display* display = QX11Info::display();
    XSetTransientForHint(display, static_cast<Window>(w->winId()), QX11Info::appRootWindow());
    XFlush(display);
}

void XUtils::setTransientFor(const QWidget* w, const QWidget* owner)
{
    if (!owner) {
        setTransientForApplication(w);
        return;
    }
    if (!w || !isX11Available())
        return;
    // Qt writes the property only for dialog-type windows, on every show.
    Display* display = QX11Info::display();
    // The owner may be a child widget, while the window manager knows only top-level windows,
    // hence window().
    const auto ownerWindow = static_cast<Window>(owner->window()->winId());
    XSetTransientForHint(display, static_cast<Window>(w->winId()), ownerWindow);
    XFlush(display);
}

void XUtils::disableResize(const QWidget* w)
{
    if (!w || !isX11Available())
        return;
    Display* display = QX11Info::display();
    const Window window = static_cast<Window>(w->winId());
    const Atom motifHints = atom(display, "_MOTIF_WM_HINTS");

    // A window without the property has every function and decoration.
    MotifHints hints;
    // With no property to read, these defaults pass through withoutResize and the words written
    // are 3, 44, 26, 0, 0.
    hints.functions = MwmFuncAll;
    hints.decorations = MwmDecorAll;
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length of 5 counts 32-bit units, one for each hint word. A shorter property or one in
    // another format is ignored as a whole, so the defaults stay.
    if (XGetWindowProperty(display, window, motifHints, 0, 5, False, AnyPropertyType, &actualType, &actualFormat,
                           &count, &remaining, &data)
            == Success
        && data && actualFormat == 32 && count >= 5) {
        const auto* words = reinterpret_cast<const long*>(data);
        hints.flags = static_cast<unsigned long>(words[0]);
        hints.functions = static_cast<unsigned long>(words[1]);
        hints.decorations = static_cast<unsigned long>(words[2]);
        hints.inputMode = words[3];
        hints.status = static_cast<unsigned long>(words[4]);
    }
    if (data)
        XFree(data);

    hints = withoutResize(hints);
    // Format 32 data is passed to Xlib as an array of long, whatever the size of long, in the
    // order in which the words were read.
    const long words[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                           static_cast<long>(hints.decorations), hints.inputMode, static_cast<long>(hints.status)};
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words), 5);
    XFlush(display);
}

void XUtils::setInputShape(unsigned long long winId, const QRect& rect, bool transparent)
{
    if (!isX11Available())
        return;
    Display* display = QX11Info::display();
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    XRectangle area;
    area.x = static_cast<short>(rect.x());
    area.y = static_cast<short>(rect.y());
    // X counts in device pixels: a width of 100 at a ratio of 1.5 becomes 150.
    area.width = static_cast<unsigned short>(qRound(rect.width() * ratio));
    area.height = static_cast<unsigned short>(qRound(rect.height() * ratio));
    // Setting the shape from zero rectangles leaves an empty input region, so clicks pass to the
    // window below while the window stays visible. With one rectangle, only that area takes input.
    XShapeCombineRectangles(display, static_cast<Window>(winId), ShapeInput, 0, 0, transparent ? nullptr : &area,
                            transparent ? 0 : 1, ShapeSet, YXBanded);
    XFlush(display);
}
