#pragma once

#include "ui/framework/ZkCombineMoveWindowEvent.h"

#include <Qt>
#include <QList>
#include <QPoint>
#include <QRect>

class QRunnable;
class QScreen;
class QWidget;

// The window-system layer of the framework: every screen query and every
// window-manager request of the frameless engine and its hosts goes through
// these functions, and only XUtils talks to X11 below them.
class IZkUiCompat
{
public:
    IZkUiCompat() = delete;

    static QScreen* screenAt(const QPoint& point);
    static QScreen* screen(const QWidget* w);
    static QScreen* primaryScreen();
    static void setWindowFlag(QWidget* w, Qt::WindowType flag, bool on);
    static void transparentInputEvent(unsigned long long winId, const QRect& rect, bool transparent);
    static void center(QWidget* w, QWidget* ref);
    static bool isSizeFixed(const QWidget* w);
    static void disableResize(QWidget* w);
    static void showMaximized(QWidget* w);
    static void showMinimized(QWidget* w);
    static void showFullScreen(QWidget* w);
    static void showNormal(QWidget* w);
    static bool isSupportSystemMove(const QWidget* w);
    static void startSystemMove(QWidget* w);
    static bool sendMoveEvent(QWidget* w);
    static void sendButtonReleaseEvent(QWidget* w);
    static void combineWindowStartMove(const QList<ZkCombineMoveWindowEvent::WindowInfo>& windows);
    static QPoint mapToScreenPos(const QWidget* w, const QPoint& point);
    static QPoint mapFromScreenPos(const QWidget* w, const QPoint& point);
    static QRect screenGeometry(const QScreen* screen);
    static QRect availableGeometry(const QScreen* screen);
    static bool isScreenGeometryChanged(const QScreen* screen);
    static bool gloabThreadTryTake(QRunnable* runnable);

    // Logical to device pixels relative to the screen's top-left corner, and back.
    static QPoint toDevicePixels(const QPoint& point, const QScreen* screen, qreal ratio);
    static QPoint fromDevicePixels(const QPoint& point, const QScreen* screen, qreal ratio);
    // Whether a screen geometry scaled by its ratio no longer matches its logical size.
    static bool isGeometryScaleMismatch(const QRect& geometry, const QRect& reported, qreal ratio);
};
