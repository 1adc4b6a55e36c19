#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Fixed locations and values of the client. Folder functions create their
// folder on demand, so callers can write into the result at once.
class ZkConfig : public QObject
{
    Q_OBJECT

public:
    ZkConfig() = delete;

    static QString appDataDirectory();
    static QString logDirectory();
    static QString cacheDirectory();
    static QString crashDirectory();
    static QString avatarDirectory();
    static QString errorCodeDirectory();
    static QString appPkgDirectory();
    static QString profileDirectory();
    static QString vbgDirectory();
    static QString userVbgDirectory(const QString& user);
    static QString recordDirectory();
    static QString AEDumperDirectory();

    static QString databasePath();
    // The client's SQLite database under `connectionName`, unopened. Each call
    // adds the connection anew, replacing one of the same name.
    static QSqlDatabase
    database(const QString& connectionName = QLatin1String(QSqlDatabase::defaultConnection));
    // A fixed text; the database is opened without it.
    static QString databasePwd();

    static QString resPath();
    // A file of the install layout, looked up relative to the running program
    // first (the layout's root is two folders above the program's folder), so
    // that a copy of the layout elsewhere is whole on its own; else the path
    // as given.
    static QString installedPath(const QString& path);
    static QString ringResPath();
    static QString alertResPath();

    static QString webViewDebuggingPort();
    static QString webViewDebuggingUrl();
    static void enableWebViewDebugging();
    static bool isWebViewDebuggingEnabled();

    static QString preSaleCustomerService();
    static QString afterSaleCustomerService();
    static QString langKey();

private:
    static QString _cd(const QString& path, const QString& name);

    static bool _webViewDebuggingEnabled;
};
