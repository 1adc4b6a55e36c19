#pragma once

#include "upgrade/ZkInstallFailure.h"

#include <QString>
#include <QThread>

// Installs one upgrade package with elevated rights on its own thread and
// reports once.
// Safe form: the package file waits in a folder of the user's and is installed
// as root; unchecked, a file damaged or replaced since its download would be
// installed with elevated rights. It is checked again right before the
// installer starts: name, place, MD5, the package's own name, version and
// architecture. A damaged or refused package is removed, so that the next
// attempt fetches it again.
class DoDpkgThread : public QThread
{
    Q_OBJECT

public:
    struct Request
    {
        QString folder;
        QString fileName;
        QString md5;
        QString package;
        QString version;
    };

    DoDpkgThread(const Request& request, QObject* parent);

    // The elevation helper, by its full path (ZK_ELEVATION_PROGRAM names a
    // stand-in for tests).
    static QString elevationProgram();
    static QString installerProgram();

signals:
    // Emitted before sigDpkgFinished(false), with a ZkInstallFailure::Reason.
    void sigDpkgFailed(int reason);
    void sigDpkgFinished(bool ok);

protected:
    void run() override;

private:
    ZkInstallFailure::Reason _check(const QString& path) const;
    ZkInstallFailure::Reason _install(const QString& path);
    void _fail(ZkInstallFailure::Reason reason, const QString& path);

    const Request m_request;
};
