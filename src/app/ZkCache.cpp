#include "app/ZkCache.h"

#include "app/ZkCachePrivate.h"

const QString ZkCache::KestroScheme = QStringLiteral("kestro://");
const QString ZkCache::App_Host = QStringLiteral("qt.app.service");
const QString ZkCache::User_Host = QStringLiteral("qt.user.service");

ZkCache* ZkCache::instance()
{
    // Lives until the process ends: SDK callbacks may still reach it during exit.
    static ZkCache* const cache = new ZkCachePrivate;
    return cache;
}
