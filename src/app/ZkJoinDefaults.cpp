#include "app/ZkJoinDefaults.h"

#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"

ZkJoinDefaults* ZkJoinDefaults::instance()
{
    static ZkJoinDefaults* defaults = new ZkJoinDefaults;
    return defaults;
}

bool ZkJoinDefaults::cameraOffDefault()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}

bool ZkJoinDefaults::cameraOff()
{
    return ZkCache::instance()->getBool(ZkCacheKey::cameraMuteDefault(), cameraOffDefault());
}

bool ZkJoinDefaults::micMuted()
{
    return ZkCache::instance()->getBool(ZkCacheKey::micMuteDefault(), kMicMutedDefault);
}

void ZkJoinDefaults::setCameraOff(bool off)
{
    const bool changed = off != cameraOff();
    ZkCache::instance()->set(off, ZkCacheKey::cameraMuteDefault());
    if (changed)
        emit sigCameraOffChanged(off);
}

void ZkJoinDefaults::setMicMuted(bool muted)
{
    const bool changed = muted != micMuted();
    ZkCache::instance()->set(muted, ZkCacheKey::micMuteDefault());
    if (changed)
        emit sigMicMutedChanged(muted);
}
