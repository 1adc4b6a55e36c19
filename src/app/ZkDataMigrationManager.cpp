/*
 * Moves the first row of each older SQLite table into the cache keys that kLegacyTables assigns to
 * its columns, then posts the cached language to the application object as an event.
 * synchronousDataBaseToMMKV() drives both steps and returns early when its run-once flag is set or
 * the database does not open. The share-option setters work apart from this: they gather bits in
 * one member and write the whole number to the cache at each call.
 */
#include "app/ZkDataMigrationManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkLangEvent.h"
#include "app/ZkProcessSingleton.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <iterator>

namespace {

using KeyOf = QString (*)();

// The older tables, and the keys their first row's columns go to, by position.
struct LegacyTable
{
    const char* name;
    // A null entry means that no key takes the column at that position. "login_auto" has one key,
    // so its columns 1 and 2 are skipped.
    KeyOf keys[3];
};

// The keys must stand in the column order of the table, since the rows are read with "select *"
// and by position: column 1 of "server_ports" goes to serverHttpPort.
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
    // The default of false makes an absent flag count as not yet migrated.
    if (cache->getBool(ZkCacheKey::syncDBToMMKV(), false))
        return;
    cache->set(true, ZkCacheKey::syncDBToMMKV());

    QSqlDatabase db = ZkConfig::database();
    // Giving up here also skips the language replay, and the flag is already set, so the next
    // start does not try again.
    if (!db.open()) {
        UILogImpl("UI", 2, "%s", "SynDataBaseToMMKV:  win db connect failed!");
        return;
    }
    _copyTables(db);
    _replayLanguage();
}

CacheUserInfo ZkDataMigrationManager::synchronizedUserInfo(const QString& name) const
{
    CacheUserInfo info;
    // The loop runs on after a match, which is what makes the last record of a repeated name win.
    for (const CacheUserInfo& candidate : m_userInfos) {
        if (candidate.name == name)
            info = candidate;
    }
    return info;
}

void ZkDataMigrationManager::_copyTables(QSqlDatabase& db)
{
    ZkCache* cache = ZkCache::instance();
    QSqlQuery query(db);
    for (const LegacyTable& table : kLegacyTables) {
        // The names are the fixed ones above; nothing from outside enters the statement.
        if (!query.exec(QStringLiteral("select * from ") + QLatin1String(table.name))) {
            // A table that cannot be read is logged and passed over; the ones after it are still
            // copied.
            UILogImpl("UI", 2, "SynDataBaseToMMKV:  select %s error", table.name);
            continue;
        }
        // An empty table leaves its cache keys untouched, unlike a short row, which overwrites the
        // key of a lacking column.
        if (!query.next())
            continue;
        const int columns = query.record().count();
        for (int column = 0; column < int(std::size(table.keys)); ++column) {
            // A column the row lacks reads as an empty text.
            if (table.keys[column])
                cache->set(column < columns ? query.value(column).toString() : QString(), table.keys[column]());
        }
        // Ends the select after its first row, before the same query object runs the next table's
        // statement.
        query.finish();
    }
}

void ZkDataMigrationManager::_replayLanguage()
{
    const QString language = ZkCache::instance()->getString(ZkCacheKey::currentAppLanguage());
    if (language.isEmpty() || !QCoreApplication::instance())
        return;
    // The Qt event queue takes ownership of the event and delivers it once the event loop runs.
    QCoreApplication::postEvent(QCoreApplication::instance(), new ZkLangEvent(language),
                                Qt::NormalEventPriority);
}

void ZkDataMigrationManager::setEnableShareAudio(bool enable)
{
    _setShareOption(1, enable);
}

void ZkDataMigrationManager::setEnableFluentMode(bool enable)
{
    _setShareOption(2, enable);
}

void ZkDataMigrationManager::setForbidOthersAnnotate(bool forbid)
{
    _setShareOption(4, forbid);
}

void ZkDataMigrationManager::hideMiniWindowInSharing(bool hide)
{
    _setShareOption(8, hide);
}

// Every option needs a bit of its own, or two would switch together. From 0, turning on bits 1 and
// 4 stores 1, then 5; turning off bit 1 stores 4.
void ZkDataMigrationManager::_setShareOption(int bit, bool on)
{
    if (on)
        m_shareOptions |= bit;
    else
        m_shareOptions &= ~bit;
    ZkCache::instance()->set(m_shareOptions, ZkCacheKey::shareContentOptions());
}
