#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>

class QDBusConnection;
class QScreen;

// Still pictures of the application's own windows for the share chooser's
// thumbnails. On Wayland an application cannot read the screen, so the
// picture is cut out of the compositor's full-screen screenshot.
class ScreenGrabber : public QObject
{
    Q_OBJECT

public:
    // Fault mended: how long the compositor may take to answer for its
    // screenshot: the call blocks the window, which D-Bus's own 25 s would
    // leave frozen as if hung.
    static constexpr int kScreenshotTimeoutMs = 3000;
    // Larger screenshot files are not read.
    static constexpr qint64 kMaxScreenshotBytes = qint64(512) << 20;

    // Built without a parent; every operation is static.
    explicit ScreenGrabber(QObject* parent = nullptr);

    // ok turns false only when the compositor's screenshot cannot be loaded.
    static QPixmap grabEntireWindow(bool& ok, QScreen* screen, unsigned long long windowId);

    // The window's rectangle out of a full-screen picture in device pixels:
    // its origin scaled by the window's ratio, its size taken as it is.
    static QPixmap cutWindow(const QPixmap& fullScreen, const QRect& window, const QRect& screen,
                             qreal ratio);
    // Asks KWin for a full-screen screenshot on `bus` and loads it; a null
    // picture when there is no answer or no acceptable file.
    static QPixmap kwinScreenshot(const QDBusConnection& bus);
    // Loads the file the compositor named and deletes it, but only a regular
    // file (not a link) of this user directly in the temporary folder;
    // anything else is left alone and gives a null picture.
    static QPixmap takeScreenshotFile(const QString& path);
};
