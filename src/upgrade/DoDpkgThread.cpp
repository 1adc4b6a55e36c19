#include "upgrade/DoDpkgThread.h"

#include "app/UILog.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace {
// Both by full path: a program found through PATH could be anyone's.
const char kElevation[] = "/usr/bin/pkexec";
const char kInstaller[] = "/usr/bin/dpkg";
// Tests name a recording stand-in of the elevation helper here.
const char kElevationVariable[] = "ZK_ELEVATION_PROGRAM";

// The client keeps what it creates to the user alone; what the package
// installs is for every user of the machine.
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
        emit sigDpkgFinished(false);
        return;
    }
    if (!ZkUpgradePackage::isIntact(path, m_request.md5)) {
        UILogImpl("UI", 2, "%s, package damaged, not installed", "run");
        emit sigDpkgFinished(false);
        return;
    }
    if (!ZkUpgradePackage::hasIdentity(path, m_request.package, m_request.version)) {
        UILogImpl("UI", 2, "%s, package is not %s %s, not installed", "run", qUtf8Printable(m_request.package),
                  qUtf8Printable(m_request.version));
        emit sigDpkgFinished(false);
        return;
    }
    const bool ok = _install(path);
    if (ok)
        QFile::remove(path);
    emit sigDpkgFinished(ok);
}

bool DoDpkgThread::_install(const QString& path)
{
    InstallerProcess process;
    process.setProgram(elevationProgram());
    process.setArguments({installerProgram(), QStringLiteral("-i"), path});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        UILogImpl("UI", 2, "dpkg could not start: %s", qUtf8Printable(process.errorString()));
        return false;
    }
    // The elevation prompt may stay open for as long as the user reads it;
    // ending the process early would only lose the real answer.
    process.waitForFinished(-1);
    const int exitCode = process.exitCode();
    const QProcess::ExitStatus status = process.exitStatus();
    UILogImpl("UI", 2, "dpkg exitcode:%d, exit status:%d", exitCode, static_cast<int>(status));
    UILogImpl("UI", 2, "dpkg output:%s", process.readAllStandardOutput().constData());
    UILogImpl("UI", 2, "dpkg error:%s", process.readAllStandardError().constData());
    return status == QProcess::NormalExit && exitCode == 0;
}
