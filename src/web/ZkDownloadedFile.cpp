#include "web/ZkDownloadedFile.h"

#include "app/ZkSafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

QString ZkDownloadedFile::serverFileName(const QString& serverName, const QString& fallback)
{
    QString name = serverName.trimmed();
    // Quotes round the name, or the opening one alone where a NUL cut it short.
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    // Fault mended: the server's name reached the proposed save path as it
    // came, so "../x" or "/etc/x" pointed outside the download folder and
    // control or bidirectional characters showed the name as another one.
    // It is one cleaned file name now ("../x" and "/etc/x" become "x").
    name = QFileInfo(name.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return fallback;
    return ZkSafeFileName::fileName(name);
}

namespace {
QString stagingFor(const QString& to)
{
    const QFileInfo target(to);
    return target.dir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
}

// Fault mended: deleting the file at the chosen path and then renaming the
// download to it lost the user's file whenever the rename failed, and a
// download folder on another file system failed every rename, so nothing was
// saved. The download is staged beside the target (copied where it cannot be
// moved) and put in its place in one step: a failed move leaves the file that
// was there intact.
bool renameOver(const QString& staging, const QString& to)
{
    // Safe form: files the client writes are readable by the user alone.
    QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(staging);
        return false;
    }
    return true;
}
} // namespace

bool ZkDownloadedFile::copyOver(const QString& from, const QString& to)
{
    const QString staging = stagingFor(to);
    QFile::remove(staging);
    return QFile::copy(from, staging) && renameOver(staging, to);
}

bool ZkDownloadedFile::replaceWith(const QString& from, const QString& to)
{
    const QString staging = stagingFor(to);
    QFile::remove(staging);
    if (!QFile::rename(from, staging) && !QFile::copy(from, staging))
        return false;
    if (!renameOver(staging, to))
        return false;
    QFile::remove(from);
    return true;
}

bool ZkDownloadedFile::keep(const QString& downloaded, const QString& chosen)
{
    if (chosen.isEmpty()) {
        if (QFileInfo(downloaded).isFile())
            QFile::remove(downloaded);
        return true;
    }
    // Fault mended: replacing the file at the chosen path deleted the
    // download itself when the user chose its own path; it stays there.
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath())
        return true;
    return replaceWith(downloaded, chosen);
}
