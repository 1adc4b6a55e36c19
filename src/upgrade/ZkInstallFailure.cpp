/*
 * Separates install failures that condemn the package file from those that leave it usable for
 * another attempt.
 */
#include "upgrade/ZkInstallFailure.h"

namespace ZkInstallFailure {

bool discardsPackage(Reason reason)
{
    return reason == PackageDamaged || reason == PackageRefused;
}

} // namespace ZkInstallFailure
