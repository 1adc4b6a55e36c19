/*
 * Forwards each call unchanged to the function of the same name in IZkUiCompat and hands back its
 * result. No state is kept and no argument is checked here, so a null widget or screen is passed
 * on as it is.
 */
#include "ui/framework/ZkUiCompat.h"

#include "ui/framework/IZkUiCompat.h"

QScreen* ZkUiCompat::screenAt(const QPoint& point)
{
    return IZkUiCompat::screenAt(point);
}

QScreen* ZkUiCompat::screen(const QWidget* w)
{
    return IZkUiCompat::screen(w);
}

void ZkUiCompat::setWindowFlag(QWidget* w, Qt::WindowType flag, bool on)
{
    IZkUiCompat::setWindowFlag(w, flag, on);
}

void ZkUiCompat::transparentInputEvent(unsigned long long winId, const QRect& rect, bool transparent)
{
    IZkUiCompat::transparentInputEvent(winId, rect, transparent);
}

QRect ZkUiCompat::screenGeometry(const QScreen* screen)
{
    return IZkUiCompat::screenGeometry(screen);
}

bool ZkUiCompat::isScreenGeometryChanged(const QScreen* screen)
{
    return IZkUiCompat::isScreenGeometryChanged(screen);
}
