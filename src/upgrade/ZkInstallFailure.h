#pragma once

#include <QString>

// Why an installation of an upgrade package failed, told to the user in one
// line, and whether the package on the disk is worth another attempt.
namespace ZkInstallFailure {

enum Reason
{
    None = 0,
    // The package file is gone.
    PackageMissing,
    // Its MD5 differs from the offer's, or the installer cannot read it.
    PackageDamaged,
    // Another package, version or architecture than the offer, or not newer
    // than the installed version.
    PackageRefused,
    // The elevation helper is missing, or the user did not or could not authorise it.
    NoAuthority,
    // The package needs another one that is not installed.
    DependencyMissing,
    // Another program holds the package database.
    InstallerBusy,
    // Anything else the installer reports.
    InstallerFailed,
};

// The reason read from the elevation helper and installer's answer: whether
// it started, its normal exit and code, and its output (messages in the C locale).
Reason fromInstaller(bool started, bool exitedNormally, int exitCode, const QString& output);

// A damaged or refused package would fail again: it is removed, and the next
// attempt fetches it anew.
bool discardsPackage(Reason reason);

} // namespace ZkInstallFailure
