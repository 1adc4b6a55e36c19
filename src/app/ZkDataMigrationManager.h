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

    // Does nothing once a run has finished on this installation. A run that is
    // interrupted is repeated at the next start; copying again is harmless.
    void synchronousDataBaseToMMKV();

    // The last migrated account called `name`; an empty record when none is.
    CacheUserInfo synchronizedUserInfo(const QString& name) const;

private:
    ZkDataMigrationManager();

    // False when the database exists but cannot be opened.
    bool _copyDatabase();
    void _copyTables(QSqlDatabase& db);
    void _replayLanguage();

    // No source of older accounts exists in this client, so this stays empty.
    QList<CacheUserInfo> m_userInfos;
};
