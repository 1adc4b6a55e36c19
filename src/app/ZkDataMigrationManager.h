#pragma once

#include "app/CacheUserInfo.h"

#include <QList>
#include <QString>

class QSqlDatabase;

// Copies the settings that earlier versions kept in tables of the SQLite
// database into the app cache, once per installation, and then replays the
// language kept in the cache. Main thread, during start-up.
class ZkDataMigrationManager
{
public:
    static ZkDataMigrationManager* instance();
    ~ZkDataMigrationManager();

    ZkDataMigrationManager(const ZkDataMigrationManager&) = delete;
    ZkDataMigrationManager& operator=(const ZkDataMigrationManager&) = delete;

    // Runs once per installation: the run-once flag is set before the work,
    // so a run that fails or is cut short is not repeated.
    void synchronousDataBaseToMMKV();

    // The last migrated account called `name`; an empty record when none is.
    CacheUserInfo synchronizedUserInfo(const QString& name) const;

    // Each sets or clears its bit of the share options and writes the whole set.
    void setEnableShareAudio(bool enable);
    void setEnableFluentMode(bool enable);
    void setForbidOthersAnnotate(bool forbid);
    void hideMiniWindowInSharing(bool hide);

private:
    ZkDataMigrationManager();

    void _copyTables(QSqlDatabase& db);
    void _replayLanguage();
    void _setShareOption(int bit, bool on);

    // Starts empty and is never read back from the cache.
    int m_shareOptions = 0;
    // No source of older accounts exists in this client, so this stays empty.
    QList<CacheUserInfo> m_userInfos;
};
