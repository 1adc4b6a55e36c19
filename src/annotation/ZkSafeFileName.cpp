/*
 * Turns a display name into a single path component and finds a free .png name for it in a folder.
 */
#include "annotation/ZkSafeFileName.h"

#include <QDir>
#include <QFileInfo>

QString ZkSafeFileName::component(const QString& name)
{
    QString result;
    for (const QChar c : name) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
                            c == QChar::Null;
        result += unsafe ? QLatin1Char('_') : c;
    }
    result = result.trimmed();
    // Dots go after the separators, so "../a" becomes ".._a" and then "_a"; ".." becomes empty and
    // ends as "_".
    while (result.startsWith(QLatin1Char('.')))
        result.remove(0, 1);
    result.truncate(100);
    return result.isEmpty() ? QStringLiteral("_") : result;
}

QString ZkSafeFileName::uniquePng(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString base = component(name);
    QString path = dir.filePath(base + QLatin1String(".png"));
    // With a.png and a(1).png present the result is a(2).png; nothing is created here.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1(%2).png").arg(base).arg(n));
    return path;
}
