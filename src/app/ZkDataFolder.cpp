#include "app/ZkDataFolder.h"

#include "app/ZkConfig.h"
#include "app/ZkUserRuntime.h"
#include "app/ZkWriteFailure.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// SQLite's longest path (SQLITE_MAX_PATHNAME), which must hold the journal's
// name, the database's with "-journal" after it.
constexpr int kSqliteMaxPathBytes = 512;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The first entry under `folder` that another user owns, found without
// following links (a link is judged by itself); empty when there is none.
// Writes and removes a file the size of the instance lock; 0 or the errno.
int probeWrite(const QString& folder)
{
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".write-probe-%1").arg(::getpid())));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const char bytes[256] = {};
    int error = ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) ? 0 : (errno ? errno : ENOSPC);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    ::unlink(path.constData());
    return error;
}

QString firstForeignEntry(const QString& folder)
{
    QDirIterator walk(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (!ZkUserRuntime::isOwnPath(path))
            return path;
    }
    return QString();
}
} // namespace

QString ZkDataFolder::check()
{
    return check(ZkConfig::appDataDirectory());
}

QString ZkDataFolder::check(const QString& folder)
{
    if (folder.isEmpty())
        return tr("找不到存放数据的文件夹，请检查主文件夹的设置。");
    const auto cannotUse = [&folder](int error) {
        return tr("无法使用客户端的文件夹 %1：%2。").arg(shown(folder), ZkWriteFailure::reasonText(error));
    };
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0) {
        if (errno != ENOENT)
            return cannotUse(errno);
        const QString parent = QFileInfo(folder).absolutePath();
        int error = QDir().mkpath(parent) ? 0 : ZkWriteFailure::errorOfDisk(parent);
        // Another start made it first: then it is checked like any other.
        if (error == 0 && ::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
            error = errno;
        // A HOME naming no folder that could not be made is a setting to mend,
        // not a lack of rights in a folder the user has.
        const QString home = QDir::cleanPath(QFile::decodeName(qgetenv("HOME")));
        if (error != 0 && !home.isEmpty() && folder.startsWith(home + QLatin1Char('/')) && !QFileInfo::exists(home))
            return tr("主文件夹 %1 不存在，客户端无法存放数据。请检查主文件夹的设置后重新启动。").arg(shown(home));
        if (error != 0)
            return tr("无法创建客户端的文件夹 %1：%2。").arg(shown(folder), ZkWriteFailure::reasonText(error));
        if (::lstat(encoded.constData(), &info) != 0)
            return cannotUse(errno);
    }
    // A link is taken only when the user made it, and then for where it leads.
    QString target = folder;
    if (S_ISLNK(info.st_mode)) {
        target = QFileInfo(folder).canonicalFilePath();
        if (!ZkUserRuntime::isOwnPath(folder) || target.isEmpty()
            || ::lstat(QFile::encodeName(target).constData(), &info) != 0)
            return tr("客户端的文件夹 %1 是其他用户设置的链接，为保护您的数据，客户端不使用它。请删除它后重新启动。")
                .arg(shown(folder));
    }
    if (!S_ISDIR(info.st_mode))
        return tr("%1 不是文件夹，客户端无法在其中存放数据。请删除它后重新启动。").arg(shown(folder));
    if (!ZkUserRuntime::isOwnPath(target))
        return tr("客户端的文件夹 %1 属于其他用户，为保护您的数据，客户端不使用它。请删除它或将它改为您自己的文件夹后重新启动。")
            .arg(shown(folder));
    if (info.st_mode & (S_IWGRP | S_IWOTH)) {
        const QString foreign = firstForeignEntry(target);
        if (!foreign.isEmpty())
            return tr("客户端的文件夹 %1 允许其他用户写入，其中的 %2 不是您的文件。为保护您的数据，客户端不使用它。请检查并删除它后重新启动。")
                .arg(shown(folder), shown(foreign));
    }
    // Closed to others from now on: what it holds names the account and its contacts.
    if ((info.st_mode & 077) != 0 && ::chmod(QFile::encodeName(target).constData(), info.st_mode & 0700) != 0)
        return cannotUse(errno);
    if (::access(encoded.constData(), W_OK | X_OK) != 0) {
        const int error = errno;
        return tr("无法写入客户端的文件夹 %1：%2。").arg(shown(folder), ZkWriteFailure::reasonText(error));
    }
    return QString();
}

QString ZkDataFolder::checkLockFolder()
{
    const QString folder = ZkUserRuntime::privateFolderPath();
    const QString refusal = check(folder);
    if (!refusal.isEmpty())
        return refusal;
    if (ZkUserRuntime::privateFolder().isEmpty())
        return tr("无法使用文件夹 %1，请检查它的所有者和权限后重新启动。").arg(shown(folder));
    // The lock is a small file written at once: without room for it (a full
    // disk) the client cannot tell whether it runs alone.
    const int error = probeWrite(folder);
    if (error != 0)
        return tr("无法写入客户端的文件夹 %1：%2。").arg(shown(folder), ZkWriteFailure::reasonText(error));
    return QString();
}

bool ZkDataFolder::databasePathFits(const QString& path)
{
    // SQLite opens the file by its full path with the links resolved.
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString resolved = folder.isEmpty() ? path : QDir(folder).filePath(file.fileName());
    return QFile::encodeName(resolved + QStringLiteral("-journal")).size() <= kSqliteMaxPathBytes;
}
