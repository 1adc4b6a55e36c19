#pragma once

#include <QString>

// File and folder names made from names other people chose (display names,
// meeting names, the names of received files): one path component that stays
// inside the folder it is joined to, shows as the text it is, and fits the
// file system.
class ZkSafeFileName
{
public:
    ZkSafeFileName() = delete;

    // What one name may take on Linux file systems, in UTF-8 bytes.
    static constexpr int kMaxBytes = 255;

    // Separators become "_"; control and bidirectional characters and leading
    // dots go; at most kMaxBytes bytes; never empty, never "." or "..".
    static QString component(const QString& name);
    // `name` as a component, shortened so that it and `suffix` together fit.
    static QString withSuffix(const QString& name, const QString& suffix);
    // The start of a name a fixed, non-empty `suffix` completes: separators
    // become "_", control and bidirectional characters go, shortened so that
    // both fit; nothing else changes.
    static QString prefix(const QString& name, const QString& suffix);
    // A received file's name: as a component, a quote left at either end
    // dropped; a name too long loses bytes before its extension.
    static QString fileName(const QString& name);
    // folder/<name><tail>.png, or folder/<name><tail>(n).png for the first n
    // that is free; `name` is cut to fit, `tail` (a time stamp) kept whole.
    static QString uniquePng(const QString& folder, const QString& name, const QString& tail = QString());
    // folder/<fileName>, or folder/<base>(n).<extension> for the first n that
    // is free; every name tried fits.
    static QString uniquePath(const QString& folder, const QString& fileName);
    // The longest start of `text` of at most `bytes` UTF-8 bytes, never cut
    // inside a character.
    static QString cutToBytes(const QString& text, int bytes);
};
