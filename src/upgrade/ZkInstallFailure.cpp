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

QString text(Reason reason)
{
    const char* why = nullptr;
    switch (reason) {
    case None:
    case InstallerFailed:
        break;
    case PackageMissing:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：安装包不存在，请重新下载");
        break;
    case PackageDamaged:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：安装包已损坏，下次更新时将重新下载");
        break;
    case PackageRefused:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：安装包与本机或当前版本不符，下次更新时将重新下载");
        break;
    case NoAuthority:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：未获得管理员授权");
        break;
    case DependencyMissing:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：缺少依赖的软件包");
        break;
    case InstallerBusy:
        why = QT_TRANSLATE_NOOP("DialogContext", "升级安装失败：系统正在安装其他软件，请稍后重试");
        break;
    }
    return QCoreApplication::translate("DialogContext", why ? why : "升级安装失败");
}

} // namespace ZkInstallFailure
