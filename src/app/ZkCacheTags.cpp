/*
 * Returns two fixed, distinct literals and keeps no state.
 */
#include "app/ZkCacheTags.h"

QString ZkCacheTags::appTag()
{
    return QStringLiteral("kestroAppData");
}

QString ZkCacheTags::userTag()
{
    return QStringLiteral("kestroUserData");
}
