#pragma once

#include "app/ZkApp.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The packages made by the package.build fixtures, and a throwaway root with
// a package database of its own to install them into.
namespace PackageTools {

inline const QString kPackage = QStringLiteral("com.mivolane.linuxclient");
inline const QString kInstallRoot = QStringLiteral("/opt/apps/com.mivolane.linuxclient");

// This build's version, or (`next`) the one the upgrade test builds after it:
// its last number one higher.
inline QString packageVersion(bool next = false)
{
    QStringList parts = ZkApp::appVersion().split(QLatin1Char('.'));
    if (next)
        parts.last() = QString::number(parts.last().toInt() + 1);
    return parts.join(QLatin1Char('.'));
}

// The package of this version in build/package (`next`: of the next version,
// in build/package/next); empty when there is none. Packages of other
// versions may lie beside it.
inline QString builtPackage(bool next = false)
{
    QDir folder(ZkTest::binDir() + QStringLiteral("/../package") + (next ? QStringLiteral("/next") : QString()));
    const QStringList found =
        folder.entryList({kPackage + QLatin1Char('_') + packageVersion(next) + QStringLiteral("_*.deb")}, QDir::Files);
    return found.size() == 1 ? QDir::cleanPath(folder.filePath(found.first())) : QString();
}

// Runs a program to its end; its exit code, or -1 when it did not start or end.
inline int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
               int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The keys of a desktop entry's main group, as written (no escapes undone).
inline QHash<QString, QString> desktopEntry(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    bool inMain = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inMain = line.trimmed() == QLatin1String("[Desktop Entry]");
        const int equals = line.indexOf(QLatin1Char('='));
        if (inMain && equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

inline QString field(const QString& deb, const QString& name)
{
    QString value;
    run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, name}, &value);
    return value.trimmed();
}

// dpkg's options for a root of its own without a chroot: the maintainer
// scripts run here and honour DPKG_ROOT; the root holds none of the
// package's dependencies.
inline QStringList dpkgOptions(const QString& root)
{
    return {QStringLiteral("--root=") + root, QStringLiteral("--force-script-chrootless"),
            QStringLiteral("--force-depends"), QStringLiteral("--force-not-root"), QStringLiteral("--force-bad-path"),
            QStringLiteral("--log=/dev/null")};
}

class ThrowawayRoot
{
public:
    ThrowawayRoot()
    {
        const QString admin = path() + QStringLiteral("/var/lib/dpkg");
        QDir().mkpath(admin + QStringLiteral("/info"));
        QDir().mkpath(admin + QStringLiteral("/updates"));
        QFile status(admin + QStringLiteral("/status"));
        status.open(QIODevice::WriteOnly);
    }

    QString path() const { return m_dir.path(); }
    QString clientPath() const { return path() + kInstallRoot + QStringLiteral("/files/bin/mivolane"); }
    QString filesPath() const { return path() + kInstallRoot + QStringLiteral("/files"); }

    // dpkg with the root's options and `arguments`; its exit code, output in `output`.
    int dpkg(const QStringList& arguments, QString* output = nullptr) const
    {
        const int code = run(QStringLiteral("dpkg"), dpkgOptions(path()) + arguments, output);
        _runCacheTriggers();
        return code;
    }
    int install(const QString& deb, QString* output = nullptr) const
    {
        return dpkg({QStringLiteral("-i"), deb}, output);
    }
    QString installedVersion() const
    {
        QString out;
        run(QStringLiteral("dpkg-query"),
            {QStringLiteral("--admindir=") + path() + QStringLiteral("/var/lib/dpkg"), QStringLiteral("-W"),
             QStringLiteral("-f=${Version}"), kPackage},
            &out);
        return out.trimmed();
    }

private:
    // On a system, desktop-file-utils' and the icon theme's dpkg triggers
    // refresh the menus' and icons' caches after every install and removal
    // under their folders; the root holds neither package, so they run here
    // as those triggers would.
    void _runCacheTriggers() const
    {
        const QString applications = path() + QStringLiteral("/usr/share/applications");
        if (QFileInfo::exists(applications))
            run(QStringLiteral("update-desktop-database"), {QStringLiteral("-q"), applications});
        const QString hicolor = path() + QStringLiteral("/usr/share/icons/hicolor");
        if (QFileInfo::exists(hicolor + QStringLiteral("/index.theme")))
            run(QStringLiteral("gtk-update-icon-cache"), {QStringLiteral("-q"), QStringLiteral("-f"), hicolor});
    }

    QTemporaryDir m_dir;
};

} // namespace PackageTools
