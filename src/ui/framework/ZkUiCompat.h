#pragma once

#include <Qt>
#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;

// The door through which code outside the window framework asks for a
// widget's screen or makes a window click-through.
class ZkUiCompat
{
public:
    ZkUiCompat() = delete;

    static QScreen* screenAt(const QPoint& point);
    static QScreen* screen(const QWidget* w);
    static void setWindowFlag(QWidget* w, Qt::WindowType flag, bool on);
    static void transparentInputEvent(unsigned long long winId, const QRect& rect, bool transparent);
    static QRect screenGeometry(const QScreen* screen);
    static bool isScreenGeometryChanged(const QScreen* screen);
};
