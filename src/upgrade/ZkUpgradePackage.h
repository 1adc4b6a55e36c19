#pragma once

#include <QString>

// Checks on a downloaded upgrade package before anything touches it. The file
// name comes from the service, so it is accepted only in a plain form and
// only as a regular file directly inside the package folder.
namespace ZkUpgradePackage {

// The name of the client's own package in the system's package database.
QString clientPackageName();

// Letters, digits and "._+~-", not starting with a punctuation mark, ending in ".deb".
bool isSafeFileName(const QString& name);

// folder + "/" + name when the name is safe, else empty. The file need not exist.
QString pathInFolder(const QString& folder, const QString& name);

// The canonical path of folder/name when that is an existing regular file
// (not a symbolic link) directly inside the canonical folder; else empty.
QString resolveInstallable(const QString& folder, const QString& name);

// Lower-case hex MD5 of the file, read in blocks; empty when it cannot be read.
QString fileMd5(const QString& path);

// The file's MD5 matches `expected` (any letter case); an empty expectation
// or an unreadable file is never intact.
bool isIntact(const QString& path, const QString& expected);

// The package's control fields name `package` at `version`; false when the
// file is not a package or the fields cannot be read.
bool hasIdentity(const QString& path, const QString& package, const QString& version);

} // namespace ZkUpgradePackage
