#pragma once

#include <QString>

// The upgrade version rule: a version text is cut at every "." (empty parts
// count); parts 0 to 2 give the version number part0 * 10000 + part1 * 100 +
// part2 in 32-bit signed arithmetic, part 3 the build number (0 without it).
// A part that is not a number counts as 0.
namespace ZkUpgradeVersion {

struct Numbers
{
    int version = 0;
    int build = 0;
};

Numbers numbers(const QString& text);

// The installed version number is below the minimum (build numbers play no part).
bool isForced(const QString& installed, int minimum);
// The offered version number is higher, or equal with a higher build number.
bool isNewer(const QString& offered, const QString& installed);

} // namespace ZkUpgradeVersion
