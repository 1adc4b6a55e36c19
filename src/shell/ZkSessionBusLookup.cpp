#include "shell/ZkSessionBusLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kBusVariable = QStringLiteral("DBUS_SESSION_BUS_ADDRESS");
// libdbus's own path for the program; Debian and its kin install it there.
const QString kInstalledLauncher = QStringLiteral("/usr/bin/dbus-launch");
// No D-Bus library connects to it: an unknown transport fails before any socket.
const QByteArray kNoBusAddress = QByteArrayLiteral("disabled:");

bool launcherOnPath(const QProcessEnvironment& environment)
{
    // Without PATH, libdbus's exec searches the C library's default path.
    const QString searchPath = environment.value(QStringLiteral("PATH"), QStringLiteral("/bin:/usr/bin"));
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // An empty list would have Qt search its own PATH instead.
    return !folders.isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch"), folders).isEmpty();
}
} // namespace

QByteArray ZkSessionBusLookup::addressInsteadOfAutolaunch(const QProcessEnvironment& environment,
                                                          const QString& installedLauncher)
{
    if (!environment.value(kBusVariable).isEmpty())
        return {};
    // libdbus only autolaunches for an X11 display.
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return {};
    // The user bus that systemd or elogind start, which libdbus tries first.
    const QString runtimeFolder = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtimeFolder.isEmpty() && QFileInfo::exists(QDir(runtimeFolder).filePath(QStringLiteral("bus"))))
        return {};
    if (QFileInfo(installedLauncher).isExecutable() || launcherOnPath(environment))
        return {};
    return kNoBusAddress;
}

void ZkSessionBusLookup::apply()
{
    const QByteArray address =
        addressInsteadOfAutolaunch(QProcessEnvironment::systemEnvironment(), kInstalledLauncher);
    if (!address.isEmpty())
        qputenv(kBusVariable.toLatin1().constData(), address);
}
