#pragma once

// Why an installation of an upgrade package failed, and whether the package on
// the disk is worth another attempt.
namespace ZkInstallFailure {

enum Reason
{
    None = 0,
    // The package file is gone.
    PackageMissing,
    // Its MD5 differs from the offer's, or the package tool cannot read it.
    PackageDamaged,
    // Another package, version or architecture than the offer.
    PackageRefused,
    // The elevation helper or the installer did not end with success.
    InstallerFailed,
};

// A damaged or refused package would fail again: it is removed, and the next
// attempt fetches it anew.
bool discardsPackage(Reason reason);

} // namespace ZkInstallFailure
