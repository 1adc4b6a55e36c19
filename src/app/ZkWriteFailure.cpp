/*
 * Turns failed writes into log lines and, once per kind in a run, a notice for the user. report()
 * takes the writer's errno or asks the disk through errorOfDisk(), logs the failure, and lets
 * m_told decide whether _tell() is called. _tell() emits the notice or, with nobody connected,
 * keeps it in m_untold for takeUntold(). A listener should connect first and take the untold
 * notices afterwards, so that none falls between the two.
 */
#include "app/ZkWriteFailure.h"

#include "app/UILog.h"
#include "app/ZkProcessSingleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/statvfs.h>
#include <unistd.h>

ZkWriteFailure* ZkWriteFailure::instance()
{
    static ZkProcessSingleton<ZkWriteFailure> holder;
    return holder.get([] { return new ZkWriteFailure; });
}

QString ZkWriteFailure::reasonText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return tr("磁盘空间已满");
    case EROFS:
        return tr("磁盘为只读");
    case EACCES:
    case EPERM:
        return tr("没有写入权限");
    // Told in the client's words, as the reasons above: the system's own
    // texts are English whatever the user's language.
    case ELOOP:
        return tr("路径中有符号链接，为保护您的数据未写入");
    case ENOTDIR:
        return tr("路径中有一项不是文件夹");
    case ENAMETOOLONG:
        return tr("路径过长");
    case EISDIR:
        return tr("目标是一个文件夹");
    case EIO:
        return tr("磁盘读写出错");
    case 0:
        return tr("原因不明");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

int ZkWriteFailure::errorOfDisk(const QString& path)
{
    // The nearest folder that exists: a file that could not be made is not there.
    QString folder = QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath();
    // Climbs until something exists: for /a/b/c.ini with /a/b missing, /a is asked. The root ends
    // the climb.
    while (!folder.isEmpty() && !QFileInfo::exists(folder) && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    const QByteArray encoded = QFile::encodeName(folder);
    struct statvfs disk {};
    if (::statvfs(encoded.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return EROFS;
        // Some file systems count no inodes at all (f_files 0).
        if (disk.f_bavail == 0 || (disk.f_files != 0 && disk.f_favail == 0))
            return ENOSPC;
    }
    return ::access(encoded.constData(), W_OK) == 0 ? 0 : errno;
}

void ZkWriteFailure::report(What what, const QString& path, int error)
{
    const int reason = error ? error : errorOfDisk(path);
    UILogImpl("UI", 3, "%s: %s not written: %s (%s)", __FUNCTION__, what == Settings ? "settings" : "file",
              qUtf8Printable(QDir::toNativeSeparators(path)), reason ? std::strerror(reason) : "reason unknown");
    // fetch_or returns the bits set before this call, so only one of several threads finds its
    // kind untold. With m_told at 1, a first Files failure (2) gets 1 & 2 = 0 and is told; the
    // next gets 3 & 2 and stops here.
    if (m_told.fetch_or(what) & what)
        return;
    _tell(what == Settings ? tr("设置未能保存：%1").arg(reasonText(reason))
                           : tr("文件未能写入：%1（%2）").arg(reasonText(reason), QDir::toNativeSeparators(path)));
}

void ZkWriteFailure::_tell(const QString& notice)
{
    {
        QMutexLocker locker(&m_untoldLock);
        if (!isSignalConnected(QMetaMethod::fromSignal(&ZkWriteFailure::sigWriteFailed))) {
            m_untold << notice;
            return;
        }
    }
    // Emitted with the lock released: a slot run directly may call takeUntold(), which takes the
    // same lock.
    emit sigWriteFailed(notice);
}

QStringList ZkWriteFailure::takeUntold()
{
    QMutexLocker locker(&m_untoldLock);
    return std::exchange(m_untold, QStringList());
}
