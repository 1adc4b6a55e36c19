/*
 * Files a finished download under the user's chosen path, or deletes it when none was chosen. The
 * file is first staged beside the target and then renamed over it.
 */
#include "web/ZkDownloadSave.h"

#include "app/UILog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

QString ZkDownloadSave::serverFileName(const QString& reported)
{
    QString name = reported.trimmed();
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    // Never a path: "../x" or "/etc/x" from the server becomes "x".
    name = QFileInfo(name.replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool ZkDownloadSave::replaceWith(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    // Staged in the target's own directory, so the last rename stays within one directory:
    // "/d/a.txt" goes through "/d/.a.txt.part".
    const QString staging = target.dir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
    // QFile's rename and copy do not overwrite, so a leftover staging file would make both fail.
    QFile::remove(staging);
    if (!QFile::rename(from, staging) && !QFile::copy(from, staging))
        return false;
    QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One step replaces the user's file, so a failure leaves it intact.
    if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(staging);
        return false;
    }
    // Needed after a copy; after a rename the source is already gone.
    QFile::remove(from);
    return true;
}

void ZkDownloadSave::keep(const QString& downloaded, const QString& chosen)
{
    if (chosen.isEmpty()) {
        if (QFileInfo(downloaded).isFile())
            QFile::remove(downloaded);
        return;
    }
    // With equal paths replaceWith would move the file out and back, and its closing remove would
    // then delete it.
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath())
        return;
    if (!replaceWith(downloaded, chosen))
        UILogImpl("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "onDownloadResult",
                  downloaded.toUtf8().constData(), chosen.toUtf8().constData());
}
