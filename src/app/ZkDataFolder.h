#pragma once

#include <QCoreApplication>
#include <QString>

// The client's data folder (ZkConfig::appDataDirectory: the settings stores,
// the database, the key, the log) must be the user's alone before the client
// writes a byte into it, as the folder of its instance lock is: owned by the
// user and open to nobody else for writing. Another user could otherwise read
// the stores and logs, or plant a link that makes the client write into a
// file of theirs choosing.
//
// A folder of the user's that others could write into is closed, unless
// something in it is not the user's (a link or file another user planted):
// then it is refused, and stays as it is, so that later starts refuse it too.
class ZkDataFolder
{
    Q_DECLARE_TR_FUNCTIONS(ZkDataFolder)

public:
    // Makes the folder when missing (mode 0700) and checks it. Empty when the
    // client can use it; else, for the user, why not and what to do.
    static QString check();
    // The same for `folder`.
    static QString check(const QString& folder);
    // The folder of the instance lock (ZkUserRuntime::privateFolder), which
    // must besides be open to nobody else at all.
    static QString checkLockFolder();
    // Whether SQLite can open the database at `path`: it opens no file whose
    // path, links resolved, with its journal's ending, passes its limit,
    // however deep the folders a long HOME, or a short link to a deep folder,
    // lead. Not a reason to refuse the start: only the remembered accounts
    // are lost, which the start tells the user.
    static bool databasePathFits(const QString& path);
};
