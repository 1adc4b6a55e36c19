#pragma once

#include <QPixmap>

#include <functional>

class QScreen;

// The snapshot of a screen for the chooser under Wayland, where the client
// cannot grab the screen itself: the shell plugs in the compositor's screenshot.
class ShareSnapshotHook
{
public:
    using Grabber = std::function<QPixmap(QScreen* screen, quint64 windowId)>;

    static void setWaylandGrabber(Grabber grabber);
    // A null pixmap when nothing is plugged in.
    static QPixmap grabWayland(QScreen* screen, quint64 windowId);
};
