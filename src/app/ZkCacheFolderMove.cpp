/*
 * Moves a folder tree by copying it recursively, undoing a partial copy, and deleting the original
 * only once the whole copy has succeeded.
 */
#include "app/ZkCacheFolderMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ZkCacheFolderMove::move(const QString& source, const QString& destination)
{
    // Without this check the rollback below could delete a folder that was there before the call.
    if (QFileInfo::exists(destination)) {
        return false;
    }
    if (!_copyDirectory(source, destination)) {
        QDir(destination).removeRecursively();
        return false;
    }
    return QDir(source).removeRecursively();
}

bool ZkCacheFolderMove::_copyDirectory(const QString& source, const QString& destination)
{
    const QDir target(destination);
    // mkdir makes one level only, so the parent of destination must already exist.
    if (!target.exists() && !target.mkdir(target.absolutePath())) {
        return false;
    }
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString copy = target.filePath(entry.fileName());
        const bool copied =
            entry.isDir() ? _copyDirectory(entry.filePath(), copy) : QFile::copy(entry.filePath(), copy);
        if (!copied) {
            return false;
        }
    }
    return true;
}
