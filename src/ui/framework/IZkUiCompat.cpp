/*
 * Answers screen and geometry questions through Qt and passes window-state and move requests on to
 * XUtils. Functions that need a screen for a widget share one lookup, screen(), which ends at the
 * primary screen. The pixel conversions scale about a screen's origin, and most of the rest is a
 * null check around one call.
 */
#include "ui/framework/IZkUiCompat.h"

#include "ui/framework/XUtils.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

QPoint screenOrigin(const QScreen* screen)
{
    return screen ? screen->geometry().topLeft() : QPoint();
}

} // namespace

QScreen* IZkUiCompat::screenAt(const QPoint& point)
{
    return QGuiApplication::screenAt(point);
}

QScreen* IZkUiCompat::primaryScreen()
{
    return QGuiApplication::primaryScreen();
}

// The window's own handle knows its screen best but exists only once the native window is created;
// before that the widget's position decides, and the primary screen is the last resort, also for a
// null widget.
QScreen* IZkUiCompat::screen(const QWidget* w)
{
    if (w) {
        if (const QWindow* handle = w->windowHandle(); handle && handle->screen())
            return handle->screen();
        if (QScreen* at = screenAt(w->pos()))
            return at;
    }
    return primaryScreen();
}

void IZkUiCompat::setWindowFlag(QWidget* w, Qt::WindowType flag, bool on)
{
    if (w)
        w->setWindowFlag(flag, on);
}

void IZkUiCompat::transparentInputEvent(unsigned long long winId, const QRect& rect, bool transparent)
{
    XUtils::setInputShape(winId, rect, transparent);
}

void IZkUiCompat::center(QWidget* w, QWidget* ref)
{
    if (!w)
        return;
    if (ref) {
        // An offset inside ref, without ref's own position: a 300 wide widget in an 800 wide ref
        // gets x 250.
        w->move((ref->width() - w->width()) / 2, (ref->height() - w->height()) / 2);
        return;
    }
    QScreen* target = screenAt(w->pos());
    if (!target)
        target = primaryScreen();
    if (!target)
        return;
    w->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, w->size(), availableGeometry(target)));
}

bool IZkUiCompat::isSizeFixed(const QWidget* w)
{
    return w && w->minimumSize() == w->maximumSize();
}

// Minimum and maximum both become the current size, so isSizeFixed is true afterwards.
void IZkUiCompat::disableResize(QWidget* w)
{
    if (w)
        w->setFixedSize(w->size());
}

void IZkUiCompat::showMaximized(QWidget* w)
{
    XUtils::showMaximized(w, true);
}

void IZkUiCompat::showMinimized(QWidget* w)
{
    XUtils::showMinimized(w, true);
}

void IZkUiCompat::showFullScreen(QWidget* w)
{
    XUtils::showFullscreen(w, true);
}

void IZkUiCompat::showNormal(QWidget* w)
{
    if (!w)
        return;
    // Both states are read before the final showNormal, which clears them in Qt.
    if (w->isFullScreen())
        XUtils::showFullscreen(w, false);
    if (w->isMaximized())
        XUtils::showMaximized(w, false);
    w->showNormal();
}

// The window manager does not handle windows that bypass it, so it cannot move them on request.
bool IZkUiCompat::isSupportSystemMove(const QWidget* w)
{
    return w && !w->windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

void IZkUiCompat::startSystemMove(QWidget* w)
{
    if (w)
        sendMoveEvent(w);
}

// The button release is sent before the move request, both at the current cursor position. The
// result is true whatever becomes of the request.
bool IZkUiCompat::sendMoveEvent(QWidget* w)
{
    sendButtonReleaseEvent(w);
    XUtils::sendMoveEvent(w, screen(w), QCursor::pos());
    return true;
}

void IZkUiCompat::sendButtonReleaseEvent(QWidget* w)
{
    XUtils::sendButtonReleaseEvent(w, screen(w), QCursor::pos());
}

void IZkUiCompat::combineWindowStartMove(const QList<ZkCombineMoveWindowEvent::WindowInfo>& windows)
{
    Q_UNUSED(windows)
}

QPoint IZkUiCompat::mapToScreenPos(const QWidget* w, const QPoint& point)
{
    // Without a widget the ratio is 1, which leaves the point unchanged.
    return toDevicePixels(point, screen(w), w ? w->devicePixelRatioF() : 1.0);
}

QPoint IZkUiCompat::mapFromScreenPos(const QWidget* w, const QPoint& point)
{
    return fromDevicePixels(point, screen(w), w ? w->devicePixelRatioF() : 1.0);
}

QRect IZkUiCompat::screenGeometry(const QScreen* screen)
{
    return screen ? screen->geometry() : QRect();
}

QRect IZkUiCompat::availableGeometry(const QScreen* screen)
{
    return screen ? screen->availableGeometry() : QRect();
}

bool IZkUiCompat::isScreenGeometryChanged(const QScreen* screen)
{
    if (!screen)
        return false;
    return isGeometryScaleMismatch(screenGeometry(screen), screen->geometry(), screen->devicePixelRatio());
}

// A moved origin is a mismatch whatever the ratio. Sizes may differ by up to 4 pixels, which
// absorbs rounding: 2560 at ratio 1.5 gives 1707, and a reported 1706 still matches.
bool IZkUiCompat::isGeometryScaleMismatch(const QRect& geometry, const QRect& reported, qreal ratio)
{
    if (geometry.topLeft() != reported.topLeft())
        return true;
    if (ratio <= 0)
        return false;
    return std::abs(qRound(geometry.width() / ratio) - reported.width()) > 4
        || std::abs(qRound(geometry.height() / ratio) - reported.height()) > 4;
}

// True only if the runnable was still queued; the caller then owns it, even when it is set to
// delete itself.
bool IZkUiCompat::gloabThreadTryTake(QRunnable* runnable)
{
    return QThreadPool::globalInstance()->tryTake(runnable);
}

// Only the distance from the origin is scaled. With the origin at (1920, 0) and ratio 1.5, (2020,
// 100) becomes (2070, 150).
QPoint IZkUiCompat::toDevicePixels(const QPoint& point, const QScreen* screen, qreal ratio)
{
    const QPoint origin = screenOrigin(screen);
    return QPoint(origin.x() + qRound((point.x() - origin.x()) * ratio),
                  origin.y() + qRound((point.y() - origin.y()) * ratio));
}

// Rounding means a round trip can be a pixel off: at ratio 1.5 a device offset of 100 gives 67,
// which converts back to 101.
QPoint IZkUiCompat::fromDevicePixels(const QPoint& point, const QScreen* screen, qreal ratio)
{
    if (ratio <= 0)
        return point;
    const QPoint origin = screenOrigin(screen);
    return QPoint(origin.x() + qRound((point.x() - origin.x()) / ratio),
                  origin.y() + qRound((point.y() - origin.y()) / ratio));
}
