#pragma once

#include <QString>

// Version ordering for upgrades. Versions are compared the way the system's
// package manager orders them, so that whatever it installs as "newer" is
// what the client offers as newer: no packing into one number (which made
// 1.100.0 equal 2.0.0) and no overflow on long digit runs.
namespace ZkUpgradeVersion {

// Negative, zero or positive as `a` sorts before, equal to or after `b`.
int compare(const QString& a, const QString& b);

// The service's minimum version number, major * 10000 + minor * 100 + patch,
// as the text "major.minor.patch"; empty for 0 or less (no minimum).
QString minimumToText(int minimum);

// The installed version is below the minimum; a minimum of 0 never forces.
bool isForced(const QString& installed, int minimum);
// Why `version` is not a version the package manager reads (an upstream part
// starting with a digit, of letters, digits and ".+~-", an optional numeric
// epoch and a revision of letters, digits and ".+~"); empty when it is one.
QString unreadableReason(const QString& version);

// `offered` sorts after `installed`; an offer that is empty or does not read
// as a version is never newer.
bool isNewer(const QString& offered, const QString& installed);

} // namespace ZkUpgradeVersion
