/*
 * Explains in words why no display can be opened, working from argv and the environment alone. The
 * platform name picks the check: X11 gets a trial connection through a library loaded at run time,
 * Wayland a look for its socket, and other platforms none. An empty result means that no problem
 * was found. The text for a lost connection uses the same platform name but probes nothing.
 */
#include "shell/ZkDisplayCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>

namespace {
// Only pointers to it are passed around, so the type can stay incomplete and the library's header
// is not needed.
struct xcb_connection_t;
using Connect = xcb_connection_t* (*)(const char* display, int* screen);
using HasError = int (*)(xcb_connection_t* connection);
using Disconnect = void (*)(xcb_connection_t* connection);
} // namespace

QString ZkDisplayCheck::platformName(int argc, char** argv)
{
    QString name;
    // The bound leaves out an option that has no value behind it. The loop runs on after a match,
    // so the last one wins: "-platform xcb -platform wayland" gives "wayland".
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            name = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (name.isEmpty())
        name = qEnvironmentVariable("QT_QPA_PLATFORM");
    // "xcb:option=…", or a list "wayland;xcb": Qt tries the first.
    name = name.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    return name.isEmpty() ? QStringLiteral("xcb") : name;
}

QString ZkDisplayCheck::problem(int argc, char** argv)
{
    const QString platform = platformName(argc, argv);
    if (platform == QLatin1String("xcb"))
        return _x11Problem();
    // The prefix also takes in variants such as "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland")))
        return _waylandProblem();
    return QString();
}

QString ZkDisplayCheck::_x11Problem()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no display could be opened: DISPLAY is not set");
    // The library Qt's own X11 plugin connects with.
    QLibrary xcb(QStringLiteral("xcb"), 1);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    // Without the library the plugin cannot load either; Qt says so itself.
    if (!connect || !hasError || !disconnect)
        return QString();
    xcb_connection_t* connection = connect(display.constData(), nullptr);
    const bool failed = !connection || hasError(connection) != 0;
    // A connection that reports an error still has to be disconnected to free its memory; only a
    // null one is skipped.
    if (connection)
        disconnect(connection);
    return failed ? _x11Unreachable(display) : QString();
}

QString ZkDisplayCheck::_x11Unreachable(const QByteArray& display)
{
    return QStringLiteral("no display could be opened: cannot connect to X server %1")
        .arg(QString::fromLocal8Bit(display));
}

QString ZkDisplayCheck::connectionLost(int argc, char** argv)
{
    const QString platform = platformName(argc, argv);
    if (platform == QLatin1String("xcb"))
        return _x11Unreachable(qgetenv("DISPLAY"));
    return QStringLiteral("no display could be opened: the %1 platform could not be started").arg(platform);
}

QString ZkDisplayCheck::_waylandProblem()
{
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    // An absolute path is used as it is and needs no runtime directory; "wayland-0" with
    // "/run/user/1000" becomes "/run/user/1000/wayland-0".
    if (QDir::isRelativePath(socket)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral("no display could be opened: XDG_RUNTIME_DIR is not set for Wayland");
        socket = QDir(runtime).filePath(socket);
    }
    if (!QFileInfo::exists(socket))
        return QStringLiteral("no display could be opened: no Wayland compositor at %1").arg(socket);
    return QString();
}
