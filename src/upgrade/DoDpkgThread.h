#pragma once

#include <QString>
#include <QThread>

// Installs one upgrade package with elevated rights on its own thread and
// reports once. The package is checked again right before the installer
// starts: name, place, MD5 and the package's own name and version.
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
    void sigDpkgFinished(bool ok);

protected:
    void run() override;

private:
    bool _install(const QString& path);

    const Request m_request;
};
