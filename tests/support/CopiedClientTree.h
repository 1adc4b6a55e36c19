#pragma once

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>

// A copy of the client's program folder (the program, its libraries, the
// stand-in and their resources, not the tests), in which a test can swap one
// library for another build's by rewriting the build id in its note.
namespace CopiedClientTree {

inline bool copy(const QString& to)
{
    const QDir from(ZkTest::binDir());
    const QStringList skipped{QStringLiteral("tst_"), QStringLiteral("bench_"), QStringLiteral("fuzz_")};
    for (const QString& name : from.entryList(QDir::Files)) {
        bool skip = false;
        for (const QString& prefix : skipped)
            skip = skip || name.startsWith(prefix);
        if (skip)
            continue;
        const QString target = QDir(to).filePath(name);
        if (!QFile::copy(from.filePath(name), target))
            return false;
        QFile::setPermissions(target, QFile(from.filePath(name)).permissions());
    }
    return true;
}

// Rewrites the build id in the library's note (same length, other digits):
// the library of another build of the same version. False when no note
// with `identity` was found.
inline bool giveOtherBuild(const QString& library, const QByteArray& identity)
{
    QFile file(library);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf(identity);
    const int slash = identity.indexOf('/');
    if (at < 0 || slash < 0)
        return false;
    for (int i = at + slash + 1; i < at + identity.size(); ++i)
        bytes[i] = bytes[i] == 'f' ? '0' : 'f';
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

} // namespace CopiedClientTree
