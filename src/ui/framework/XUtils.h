#pragma once

#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

// The raw X11 requests of the window framework: EWMH client messages, Motif
// hints, input shapes and synthetic pointer events. Every function does
// nothing when the application does not run on an X11 display (for example
// on the offscreen platform of the tests).
class XUtils
{
public:
    XUtils() = delete;

    static bool isX11Available();

    static void showMaximized(const QWidget* w, bool on);
    static void showFullscreen(const QWidget* w, bool on);
    static void showMinimized(const QWidget* w, bool on);
    static void sendMoveEvent(const QWidget* w, const QScreen* screen, QPoint global);
    static void sendButtonReleaseEvent(QWidget* w, const QScreen* screen, QPoint global);
    static void disableResize(const QWidget* w);
    // Marks the shown window as a dialog of the whole application: the
    // window manager keeps it above every other window of the application.
    static void setTransientForApplication(const QWidget* w);
    // Marks the shown window as a dialog of the shown `owner` (of the whole
    // application without one): the window manager keeps it above that window.
    // Two dialogs of the application are stacked by whichever the window
    // manager raised last, which need not be the newer one.
    static void setTransientFor(const QWidget* w, const QWidget* owner);
    static void setInputShape(unsigned long long winId, const QRect& rect, bool transparent);

    // Motif hint words after taking the resize function and handle away.
    struct MotifHints
    {
        unsigned long flags = 0;
        unsigned long functions = 0;
        unsigned long decorations = 0;
        long inputMode = 0;
        unsigned long status = 0;
    };
    static MotifHints withoutResize(MotifHints hints);
};
