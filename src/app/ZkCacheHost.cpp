#include "app/ZkCacheHost.h"

#include "app/ZkCache.h"

#include <QUrl>
#include <cstring>

ZkCacheHost::Store ZkCacheHost::storeOf(const QString& key)
{
    // Settings are read on hot paths (once a frame), so the catalogue's own form
    // "kestro://<host>/..." is recognised without a URL parse; the authority of
    // such a text ends at that slash, so the parse could only give the same host.
    static const QString appPrefix = ZkCache::KestroScheme + ZkCache::App_Host + QLatin1Char('/');
    static const QString userPrefix = ZkCache::KestroScheme + ZkCache::User_Host + QLatin1Char('/');
    if (_startsWith(key, appPrefix)) {
        return AppStore;
    }
    if (_startsWith(key, userPrefix)) {
        return UserStore;
    }
    return _storeOfHost(QUrl(key, QUrl::TolerantMode).host(QUrl::FullyDecoded));
}

bool ZkCacheHost::_startsWith(const QString& key, const QString& prefix)
{
    // Exact, case-sensitive comparison, inline rather than through QString's general one.
    return key.size() >= prefix.size() &&
           std::memcmp(key.constData(), prefix.constData(), size_t(prefix.size()) * sizeof(QChar)) == 0;
}

ZkCacheHost::Store ZkCacheHost::_storeOfHost(const QString& host)
{
    if (host == ZkCache::App_Host) {
        return AppStore;
    }
    if (host == ZkCache::User_Host) {
        return UserStore;
    }
    return NoStore;
}
