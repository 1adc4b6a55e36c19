/*
 * Keeps both choices in the cache alone, so the static readers need no object; the setters need
 * the shared one to emit their signals.
 */
#include "app/ZkJoinDefaults.h"

#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"

ZkJoinDefaults* ZkJoinDefaults::instance()
{
    static ZkJoinDefaults* defaults = new ZkJoinDefaults;
    return defaults;
}

bool ZkJoinDefaults::editionDefault()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}

bool ZkJoinDefaults::cameraOff(bool fallback)
{
    return ZkCache::instance()->getBool(ZkCacheKey::cameraMuteDefault(), fallback);
}

bool ZkJoinDefaults::micMuted(bool fallback)
{
    return ZkCache::instance()->getBool(ZkCacheKey::micMuteDefault(), fallback);
}

void ZkJoinDefaults::setCameraOff(bool off)
{
    // Read with the other value as default: nothing stored counts as a change.
    const bool changed = off != cameraOff(!off);
    // Stored before the signal, so a slot that reads the choice back gets the new value.
    ZkCache::instance()->set(off, ZkCacheKey::cameraMuteDefault());
    if (changed)
        emit sigCameraOffChanged(off);
}

void ZkJoinDefaults::setMicMuted(bool muted)
{
    // With nothing stored, muting reads back false and is announced; with true stored it reads
    // true and stays quiet.
    const bool changed = muted != micMuted(!muted);
    ZkCache::instance()->set(muted, ZkCacheKey::micMuteDefault());
    if (changed)
        emit sigMicMutedChanged(muted);
}
