#pragma once

#include <QString>

// Moves a folder of store files to a new place by copying, so that a failed
// copy leaves the original untouched.
class ZkCacheFolderMove
{
public:
    // Copies source to destination, which must not exist yet, then deletes
    // source. On failure source stays as it was and nothing is left at
    // destination; the result is false.
    static bool move(const QString& source, const QString& destination);

private:
    static bool _copyDirectory(const QString& source, const QString& destination);
};
