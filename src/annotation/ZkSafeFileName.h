#pragma once

#include <QString>

// File and folder names made from display names: one path component that
// stays inside the folder it is joined to.
class ZkSafeFileName
{
public:
    ZkSafeFileName() = delete;

    // Separators and control characters become "_", leading dots go, the
    // length is capped; never empty, never "." or "..".
    static QString component(const QString& name);
    // folder/<name>.png, or folder/<name>(n).png for the first n that is free.
    static QString uniquePng(const QString& folder, const QString& name);
};
