#include "upgrade/ZkInstallFailure.h"

#include <QCoreApplication>

namespace {
// pkexec: 126 when the user dismissed the authentication, 127 when not
// authorised or the authentication failed.
constexpr int kElevationDismissed = 126;
constexpr int kElevationRefused = 127;
} // namespace

namespace ZkInstallFailure {

Reason fromInstaller(bool started, bool exitedNormally, int exitCode, const QString& output)
{
    if (!started)
        return NoAuthority;
    if (!exitedNormally)
        return InstallerFailed;
    if (exitCode == 0)
        return None;
    if (exitCode == kElevationDismissed || exitCode == kElevationRefused)
        return NoAuthority;
    if (output.contains(QLatin1String("dependency problems")))
        return DependencyMissing;
    // The archive tool fails on anything it cannot unpack: a cut or garbled file.
    if (output.contains(QLatin1String("dpkg-deb: error")) || output.contains(QLatin1String("dpkg-deb (subprocess)")))
        return PackageDamaged;
    if (output.contains(QLatin1String("is locked")) || output.contains(QLatin1String("was locked")))
        return InstallerBusy;
    return InstallerFailed;
}

bool discardsPackage(Reason reason)
{
    return reason == PackageDamaged || reason == PackageRefused;
}

} // namespace ZkInstallFailure
