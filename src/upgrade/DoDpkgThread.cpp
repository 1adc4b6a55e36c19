#include "upgrade/DoDpkgThread.h"

#include "app/UILog.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace {
// Safe form: both by full path; the installer runs with elevated rights, and a
// program of that name planted earlier in the user's PATH would take the
// authorisation meant for the package manager.
const char kElevation[] = "/usr/bin/pkexec";
const char kInstaller[] = "/usr/bin/dpkg";
// Tests name a recording stand-in of the elevation helper here.
const char kElevationVariable[] = "ZK_ELEVATION_PROGRAM";

// Fault mended: the installer inherits the client's own umask, which keeps
// what the client creates to the user alone; the files the package installs
// would then be unreadable for every other user of the machine.
class InstallerProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::umask(022); }
};
} // namespace

DoDpkgThread::DoDpkgThread(const Request& request, QObject* parent)
    : QThread(parent)
    , m_request(request)
{
}

QString DoDpkgThread::elevationProgram()
{
    const QString standIn = qEnvironmentVariable(kElevationVariable);
    return standIn.isEmpty() ? QString::fromLatin1(kElevation) : standIn;
}

QString DoDpkgThread::installerProgram()
{
    return QString::fromLatin1(kInstaller);
}

void DoDpkgThread::run()
{
    const QString path = ZkUpgradePackage::resolveInstallable(m_request.folder, m_request.fileName);
    UILogImpl("UI", 2, "%s, dpkg file: %s, exists:%d", "run", qUtf8Printable(m_request.fileName), !path.isEmpty());
    if (path.isEmpty()) {
        _fail(ZkInstallFailure::PackageMissing, path);
        return;
    }
    ZkInstallFailure::Reason reason = _check(path);
    if (reason == ZkInstallFailure::None)
        reason = _install(path);
    if (reason != ZkInstallFailure::None) {
        _fail(reason, path);
        return;
    }
    QFile::remove(path);
    emit sigDpkgFinished(true);
}

ZkInstallFailure::Reason DoDpkgThread::_check(const QString& path) const
{
    if (!ZkUpgradePackage::isIntact(path, m_request.md5)) {
        UILogImpl("UI", 2, "%s, package damaged, not installed", "run");
        return ZkInstallFailure::PackageDamaged;
    }
    const ZkUpgradePackage::ControlFields fields = ZkUpgradePackage::controlFields(path);
    if (!fields.read) {
        UILogImpl("UI", 2, "%s, not a readable package, not installed", "run");
        return ZkInstallFailure::PackageDamaged;
    }
    const QString mismatch = ZkUpgradePackage::mismatch(fields, m_request.package, m_request.version);
    if (!mismatch.isEmpty()) {
        UILogImpl("UI", 2, "%s, package is not %s %s for %s (%s), not installed", "run",
                  qUtf8Printable(m_request.package), qUtf8Printable(m_request.version),
                  qUtf8Printable(ZkUpgradePackage::clientArchitecture()), qUtf8Printable(mismatch));
        return ZkInstallFailure::PackageRefused;
    }
    return ZkInstallFailure::None;
}

void DoDpkgThread::_fail(ZkInstallFailure::Reason reason, const QString& path)
{
    if (!path.isEmpty() && ZkInstallFailure::discardsPackage(reason)) {
        const bool removed = QFile::remove(path);
        UILogImpl("UI", 2, "%s, package removed, fetched again on the next attempt: %d", "run", removed);
    }
    UILogImpl("UI", 2, "%s, installation failed, reason %d", "run", static_cast<int>(reason));
    emit sigDpkgFailed(reason);
    emit sigDpkgFinished(false);
}

ZkInstallFailure::Reason DoDpkgThread::_install(const QString& path)
{
    InstallerProcess process;
    process.setProgram(elevationProgram());
    process.setArguments({installerProgram(), QStringLiteral("-i"), path});
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1)) {
        UILogImpl("UI", 2, "dpkg could not start: %s", qUtf8Printable(process.errorString()));
        return ZkInstallFailure::InstallerFailed;
    }
    // Fault mended: closed after a fixed wait, the installer is killed in the
    // middle of its work (the elevation prompt alone may stay open longer),
    // leaving the client's package half installed. It is waited for to its end.
    process.waitForFinished(-1);
    const int exitCode = process.exitCode();
    const QProcess::ExitStatus status = process.exitStatus();
    const QByteArray output = process.readAllStandardOutput();
    const QByteArray error = process.readAllStandardError();
    process.close();
    UILogImpl("UI", 2, "dpkg exitcode:%d, exit status:%d", exitCode, static_cast<int>(status));
    UILogImpl("UI", 2, "dpkg output:%s", output.constData());
    UILogImpl("UI", 2, "dpkg error:%s", error.constData());
    return status == QProcess::NormalExit && exitCode == 0 ? ZkInstallFailure::None
                                                           : ZkInstallFailure::InstallerFailed;
}
