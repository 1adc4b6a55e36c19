#pragma once

#include "support/TestEnvironment.h"
#include "upgrade/ZkUpgradePackage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// Builds small packages with the package tool and installs the recording
// elevation helper first on PATH, for the installer tests.
namespace UpgradeTestPackages {

// Built for the client's own architecture unless another is named.
inline QString build(const QString& workDir, const QString& fileName, const QString& package,
                     const QString& version, const QString& architecture = ZkUpgradePackage::clientArchitecture(),
                     const QString& depends = QString())
{
    const QString tree = workDir + QStringLiteral("/tree-") + fileName;
    QDir().mkpath(tree + QStringLiteral("/DEBIAN"));
    QDir().mkpath(tree + QStringLiteral("/opt/") + package);
    QFile control(tree + QStringLiteral("/DEBIAN/control"));
    if (!control.open(QIODevice::WriteOnly))
        return QString();
    control.write(QStringLiteral("Package: %1\nVersion: %2\nArchitecture: %3\nMaintainer: Test <t@example.test>\n"
                                 "Description: upgrade test package\n")
                      .arg(package, version, architecture)
                      .toUtf8());
    if (!depends.isEmpty())
        control.write(QStringLiteral("Depends: %1\n").arg(depends).toUtf8());
    control.close();
    QFile payload(tree + QStringLiteral("/opt/") + package + QStringLiteral("/payload"));
    payload.open(QIODevice::WriteOnly);
    payload.write(QByteArray(4096, 'x'));
    payload.close();
    const QString out = workDir + QLatin1Char('/') + fileName;
    QProcess builder;
    builder.start(QStringLiteral("dpkg-deb"), {QStringLiteral("--root-owner-group"), QStringLiteral("--build"), tree, out});
    if (!builder.waitForFinished(60000) || builder.exitCode() != 0)
        return QString();
    return out;
}

// Makes the fake helper the client's elevation helper; it records into `dir`.
// PATH does not lead to it: the client calls the helper by its full path.
inline void installFakeElevation(const QString& dir, const char* mode)
{
    const QString bin = dir + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile::remove(bin + QStringLiteral("/pkexec"));
    QFile::copy(ZkTest::sourceDir() + QStringLiteral("/tests/upgrade/fixtures/fake-pkexec"), bin + QStringLiteral("/pkexec"));
    QFile::setPermissions(bin + QStringLiteral("/pkexec"), QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    qputenv("ZK_ELEVATION_PROGRAM", QFile::encodeName(bin + QStringLiteral("/pkexec")));
    qputenv("FAKE_PKEXEC_DIR", dir.toLocal8Bit());
    qputenv("FAKE_PKEXEC_MODE", mode);
}

inline QStringList recordedArgv(const QString& dir)
{
    QFile file(dir + QStringLiteral("/argv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace UpgradeTestPackages
