#pragma once

#include <QString>

// Checks on a downloaded upgrade package before anything touches it.
// Safe form: the file name comes from the service; taken as it stands ("../x",
// "-x", a link) it would point the removal and the installer elsewhere. It is
// accepted only in a plain form and only as a regular file directly inside the
// package folder.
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

// The file's MD5 is exactly `expected` (lower-case hex); an empty
// expectation or an unreadable file is never intact.
bool isIntact(const QString& path, const QString& expected);

// The package system's name of the architecture the client was built for
// ("amd64", "arm64", ...).
QString clientArchitecture();

// The control fields the installer is checked against.
struct ControlFields
{
    bool read = false;
    QString package;
    QString version;
    QString architecture;
};
// Read with the package tool; `read` is false when the file is not a package
// or the fields cannot be read.
ControlFields controlFields(const QString& path);

// Why a package does not fit: empty when it names `package` at `version`
// for this client's architecture (or for every architecture, "all").
QString mismatch(const ControlFields& fields, const QString& package, const QString& version);

} // namespace ZkUpgradePackage
