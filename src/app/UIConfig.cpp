/*
 * Keeps the server name and its HTTP and HTTPS ports in m_serverPort, backed by ZkCache, and hands
 * the REST address to ZkServiceBackend. Construction fills m_serverPort from the cache, with
 * built-in defaults for what is absent, and then drops virtual background data left by another app
 * version. After a change to m_serverPort, updateRestServer() is the step that both applies the
 * address and stores it.
 */
#include "app/UIConfig.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkTools.h"
#include "app/ZkServiceBackend.h"

namespace {
const char kDefaultServerName[] = "203.0.113.80";
const char kDefaultHttpPort[] = "7001";
const char kDefaultHttpsPort[] = "7443";
const char kCloudServerHost[] = "cloud.kestro.com";
const char kZoneServerHost[] = "zone.kestro.com";
} // namespace

UIConfig::UIConfig()
{
    initConfig();
}

UIConfig* UIConfig::getInstance()
{
    // Built on the first call, whose constructor already reads ZkCache and ConfigurationManager,
    // so both must be usable by then.
    static UIConfig instance;
    return &instance;
}

QString UIConfig::defaultServerName()
{
    return QString::fromLatin1(kDefaultServerName);
}

QString UIConfig::defaultHttpPort()
{
    return QString::fromLatin1(kDefaultHttpPort);
}

QString UIConfig::defaultHttpsPort()
{
    return QString::fromLatin1(kDefaultHttpsPort);
}

void UIConfig::initConfig()
{
    m_serverPort.serverName = defaultServerName();
    m_serverPort.httpPort = defaultHttpPort();
    m_serverPort.httpsPort = defaultHttpsPort();
    loadServerPortFromDB();
    cleanOldVbCache();
}

void UIConfig::loadServerPortFromDB()
{
    m_serverPort.serverName = _loadOrStoreDefault(ZkCacheKey::serverName(), defaultServerName());
    m_serverPort.httpPort = _loadOrStoreDefault(ZkCacheKey::serverHttpPort(), defaultHttpPort());
    m_serverPort.httpsPort = _loadOrStoreDefault(ZkCacheKey::serverHttpsPort(), defaultHttpsPort());
}

// An empty stored value counts as absent: an HTTPS port saved as "" comes back as "7443" on the
// next load, and that default is written to the cache.
QString UIConfig::_loadOrStoreDefault(const QString& key, const QString& fallback)
{
    const QString stored = ZkCache::instance()->getString(key);
    if (!stored.isEmpty())
        return stored;
    ZkCache::instance()->set(fallback, key);
    return fallback;
}

void UIConfig::updateServerPortToDB()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(m_serverPort.serverName, ZkCacheKey::serverName());
    cache->set(m_serverPort.httpPort, ZkCacheKey::serverHttpPort());
    cache->set(m_serverPort.httpsPort, ZkCacheKey::serverHttpsPort());
}

void UIConfig::updateRestServer()
{
    ZkServiceBackend::instance()->updateRestServer(restServerAddress());
    updateServerPortToDB();
}

// Leaves m_serverPort and the cache untouched, so the switch lasts only until the next
// updateRestServer(), which sends the configured address again.
void UIConfig::forceToCloudServer()
{
    ZkServiceBackend::instance()->updateRestServer(QString::fromLatin1(kCloudServerHost));
}

QString UIConfig::restServerAddress() const
{
    return QStringLiteral("%1:%2").arg(m_serverPort.serverName, m_serverPort.httpsPort);
}

bool UIConfig::isZoneServer() const
{
    // A substring match: "eu.zone.kestro.com" counts too, but "Zone.kestro.com" does not, as case
    // matters.
    return m_serverPort.serverName.contains(QLatin1String(kZoneServerHost), Qt::CaseSensitive);
}

bool UIConfig::isDefaultServer() const
{
    return m_serverPort.serverName.contains(QLatin1String(kCloudServerHost), Qt::CaseSensitive);
}

QString UIConfig::getServerFromDB()
{
    const QString stored = ZkCache::instance()->getString(ZkCacheKey::serverName());
    if (!stored.isEmpty())
        return stored;
    ZkCache::instance()->set(m_serverPort.serverName, ZkCacheKey::serverName());
    return defaultServerName();
}

QString UIConfig::getAppName() const
{
    ZkCache* cache = ZkCache::instance();
    if (cache->getString(ZkCacheKey::globalinfoAppname()).isEmpty())
        cache->set(tr("青禾畅联"), ZkCacheKey::globalinfoAppname());
    return ConfigurationManager::getInstance()->getCommonConfig()->displayName;
}

void UIConfig::cleanOldVbCache()
{
    ZkCache* cache = ZkCache::instance();
    const QString version = ConfigurationManager::getInstance()->getCommonConfig()->version;
    if (cache->getString(ZkCacheKey::appVersion()) != version) {
        // Backgrounds of another version may not fit this one's effect engine.
        ZkTools::deleteFileOrFolder(ZkConfig::vbgDirectory());
        cache->remove(ZkCacheKey::videoVirtualBg());
        cache->remove(ZkCacheKey::videoVirtualBgList());
    }
    // Must follow the comparison above: stored earlier, the version would always match and the old
    // backgrounds would stay.
    cache->set(version, ZkCacheKey::appVersion());
}
