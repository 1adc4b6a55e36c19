/*
 * Computes where the client keeps its data and resources, and supplies a few fixed settings. The
 * folder functions other than appDataDirectory go through _cd, which on every call creates what is
 * missing or has keepPrivate close an existing folder to other users. Nested folders are settled
 * level by level: asking for the crash folder first settles the log folder. The only changeable
 * state held here is the web view debugging flag, which starts off and can only be switched on.
 */
#include "app/ZkConfig.h"

#include "app/ZkApp.h"
#include "app/ZkBuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kDatabaseFile[] = "linux_pc_client.db";
const char kDatabaseDriver[] = "QSQLITE";
const char kDatabasePwd[] = "kestro-pc";

// Safe form: the folders hold logs and stores that name the account and its
// contacts; left at the umask's mode, other users of the machine could read
// them. What the client creates is the user's alone, and a folder of its own
// that an older run left open to others is closed. Only folders at or below
// its data folder count, real ones (not links) that the user owns.
void keepPrivate(const QString& folder)
{
    const QString appData = QDir::cleanPath(ZkConfig::appDataDirectory());
    // If the data folder is unknown, or resolves to the home or the shared data folder itself, a
    // chmod would hit folders that other programs use too.
    if (appData.isEmpty() || appData == QDir::cleanPath(QDir::homePath())
        || appData == QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
        return;
    const QString cleaned = QDir::cleanPath(folder);
    // The added slash keeps siblings out: with data folder /d/app, /d/app/log passes but /d/app2
    // does not.
    if (cleaned != appData && !cleaned.startsWith(appData + QLatin1Char('/')))
        return;
    const QByteArray encoded = QFile::encodeName(cleaned);
    struct stat info {};
    // lstat describes a link itself, not its target, so a link fails the directory test and its
    // target's mode stays untouched.
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return;
    // Masking only removes bits: 0755 becomes 0700 and 0550 becomes 0500, so the owner gains
    // nothing.
    if ((info.st_mode & 077) != 0)
        ::chmod(encoded.constData(), info.st_mode & 0700);
}

} // namespace

bool ZkConfig::_webViewDebuggingEnabled = false;

QString ZkConfig::appDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ZkConfig::logDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("log"));
}

QString ZkConfig::cacheDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("Cache"));
}

QString ZkConfig::crashDirectory()
{
    return _cd(logDirectory(), QStringLiteral("crash"));
}

QString ZkConfig::avatarDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("Images"));
}

QString ZkConfig::errorCodeDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("errorCode"));
}

QString ZkConfig::appPkgDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("app"));
}

QString ZkConfig::profileDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("zkprofile"));
}

QString ZkConfig::vbgDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("vbg"));
}

QString ZkConfig::userVbgDirectory(const QString& user)
{
    // An empty user yields the vbg folder itself, as _cd cleans off the trailing separator.
    return _cd(vbgDirectory(), user);
}

QString ZkConfig::recordDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("LocalRecord"));
}

QString ZkConfig::AEDumperDirectory()
{
    return _cd(appDataDirectory(), QStringLiteral("AEDumper"));
}

// Creates nothing, unlike the folder functions: the data folder has to exist before SQLite can
// create the file.
QString ZkConfig::databasePath()
{
    return QDir::cleanPath(appDataDirectory()) + QDir::separator() + QLatin1String(kDatabaseFile);
}

QSqlDatabase ZkConfig::database(const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(kDatabaseDriver), connectionName);
    db.setDatabaseName(databasePath());
    return db;
}

QString ZkConfig::databasePwd()
{
    return QString::fromLocal8Bit(QString::fromLatin1(kDatabasePwd).toUtf8());
}

QString ZkConfig::resPath()
{
    // The result keeps its ".." and ends in a separator, so a file name can be appended directly;
    // the sound paths below clean it afterwards.
    const QString separator = QDir::separator();
    return QCoreApplication::applicationDirPath() + separator + QLatin1String("..") + separator +
           QLatin1String("resources") + separator;
}

QString ZkConfig::installedPath(const QString& path)
{
    const QString root = QStringLiteral(ZK_INSTALL_ROOT);
    if (!path.startsWith(root + QLatin1Char('/')))
        return path;
    // mid() keeps the slash after the root: for a program in /tmp/copy/a/bin, the root followed by
    // /a/x.png becomes /tmp/copy/a/x.png.
    const QString own =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String("/../..")) + path.mid(root.size());
    return QFileInfo::exists(own) ? own : path;
}

QString ZkConfig::ringResPath()
{
    return QDir::cleanPath(resPath() + QLatin1String("ring.wav"));
}

QString ZkConfig::alertResPath()
{
    return QDir::cleanPath(resPath() + QLatin1String("enter.wav"));
}

QString ZkConfig::webViewDebuggingPort()
{
    return ZkApp::isPrivate(true) ? QStringLiteral("8000") : QStringLiteral("9000");
}

QString ZkConfig::webViewDebuggingUrl()
{
    return QStringLiteral("http://localhost:%1/").arg(webViewDebuggingPort());
}

void ZkConfig::enableWebViewDebugging()
{
    _webViewDebuggingEnabled = true;
}

bool ZkConfig::isWebViewDebuggingEnabled()
{
    return _webViewDebuggingEnabled;
}

QString ZkConfig::preSaleCustomerService()
{
    return QStringLiteral("188188");
}

QString ZkConfig::afterSaleCustomerService()
{
    return QStringLiteral("288288");
}

QString ZkConfig::langKey()
{
    return ZkApp::isPrivate(false) ? QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\kestro-private")
                                   : QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Classes\\kestro");
}

QString ZkConfig::_cd(const QString& path, const QString& name)
{
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir dir(path);
    const QString folder = path + QDir::separator() + name;
    if (dir.exists())
        keepPrivate(path);
    else if (dir.mkpath(path))
        QFile::setPermissions(path, kOwnerOnly);
    // Runs after the parent is settled because mkdir makes a single level. A folder made here gets
    // owner-only rights directly, while one already there must first pass the checks in
    // keepPrivate.
    if (QDir(folder).exists())
        keepPrivate(folder);
    else if (dir.mkdir(folder))
        QFile::setPermissions(folder, kOwnerOnly);
    // The path is given all the same: nothing is lost yet, and whoever writes
    // into it tells what could not be written.
    return QDir::cleanPath(folder);
}
