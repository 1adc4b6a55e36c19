#include "app/ZkDataMigrationManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkLangEvent.h"
#include "app/ZkProcessSingleton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <iterator>

namespace {

// A connection of its own, opened read-only and removed again, so that the
// migration neither creates the file nor leaves a connection behind.
const char kConnection[] = "zk_data_migration";

using KeyOf = QString (*)();

// The older tables, and the keys their first row's columns go to, by position.
struct LegacyTable
{
    const char* name;
    KeyOf keys[3];
};

const LegacyTable kLegacyTables[] = {
    {"audio_video_device",
     {&ZkCacheKey::audioPlayName, &ZkCacheKey::audioCaptureName, &ZkCacheKey::videoDeviceName}},
    {"login_auto", {&ZkCacheKey::autoLoginStatus, nullptr, nullptr}},
    {"server_ports", {&ZkCacheKey::serverName, &ZkCacheKey::serverHttpPort, &ZkCacheKey::serverHttpsPort}},
    {"common_info", {&ZkCacheKey::globalinfoAppname, &ZkCacheKey::globalinfoFirmName, nullptr}},
    {"privacy", {&ZkCacheKey::privacyDisplayed, nullptr, nullptr}},
    {"ssologin_info", {&ZkCacheKey::ssoRememberDomain, nullptr, nullptr}},
    {"ssologinCompany_info", {&ZkCacheKey::ssoLoginDomain, nullptr, nullptr}},
};


} // namespace

ZkDataMigrationManager* ZkDataMigrationManager::instance()
{
    static ZkProcessSingleton<ZkDataMigrationManager> holder;
    return holder.get([] { return new ZkDataMigrationManager; });
}

ZkDataMigrationManager::ZkDataMigrationManager() = default;

ZkDataMigrationManager::~ZkDataMigrationManager() = default;

void ZkDataMigrationManager::synchronousDataBaseToMMKV()
{
    ZkCache* cache = ZkCache::instance();
    if (cache->getBool(ZkCacheKey::syncDBToMMKV(), false))
        return;

    const bool opened = _copyDatabase();
    // Set only now, so an interrupted run is repeated; a database that cannot
    // be opened will not open next time either, so that run counts as done.
    cache->set(true, ZkCacheKey::syncDBToMMKV());
    if (opened)
        _replayLanguage();
}

CacheUserInfo ZkDataMigrationManager::synchronizedUserInfo(const QString& name) const
{
    CacheUserInfo info;
    for (const CacheUserInfo& candidate : m_userInfos) {
        if (candidate.name == name)
            info = candidate;
    }
    return info;
}

bool ZkDataMigrationManager::_copyDatabase()
{
    const QString path = ZkConfig::databasePath();
    if (!QFileInfo(path).isFile()) {
        UILogImpl("UI", 2, "%s", "SynDataBaseToMMKV:  no older database, nothing to migrate");
        return true;
    }
    bool opened = false;
    {
        QSqlDatabase db = ZkConfig::database(QLatin1String(kConnection));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened) {
            _copyTables(db);
            db.close();
        } else {
            UILogImpl("UI", 2, "%s", "SynDataBaseToMMKV:  win db connect failed!");
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return opened;
}

void ZkDataMigrationManager::_copyTables(QSqlDatabase& db)
{
    ZkCache* cache = ZkCache::instance();
    QSqlQuery query(db);
    for (const LegacyTable& table : kLegacyTables) {
        // The names are the fixed ones above; nothing from outside enters the statement.
        if (!query.exec(QStringLiteral("select * from ") + QLatin1String(table.name))) {
            UILogImpl("UI", 2, "SynDataBaseToMMKV:  select %s error", table.name);
            continue;
        }
        if (!query.next())
            continue;
        const int columns = query.record().count();
        for (int column = 0; column < int(std::size(table.keys)) && column < columns; ++column) {
            if (table.keys[column])
                cache->set(query.value(column).toString(), table.keys[column]());
        }
        query.finish();
    }
}

void ZkDataMigrationManager::_replayLanguage()
{
    const QString language = ZkCache::instance()->getString(ZkCacheKey::currentAppLanguage());
    if (language.isEmpty() || !QCoreApplication::instance())
        return;
    QCoreApplication::postEvent(QCoreApplication::instance(), new ZkLangEvent(language),
                                Qt::NormalEventPriority);
}
