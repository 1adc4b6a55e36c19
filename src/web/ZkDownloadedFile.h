#pragma once

#include <QString>

// Files the SDK downloaded for the user: the name a server gave them, and the
// move to where the user wants them.
class ZkDownloadedFile
{
public:
    // The server's name as a plain file name: quotes round it dropped, any
    // folder part cut off, cleaned and fitted to the file system
    // (ZkSafeFileName::fileName); `fallback` when nothing usable is left.
    static QString serverFileName(const QString& serverName, const QString& fallback);
    // Moves `from` over `to`: staged beside the target, then renamed over it
    // in one step.
    static bool replaceWith(const QString& from, const QString& to);
    // Copies `from` over `to` the same way, leaving `from` in place.
    static bool copyOver(const QString& from, const QString& to);
    // The user's answer to a save dialog: nothing chosen deletes the download,
    // its own path keeps it where it is, any other path gets it. False only
    // when that move failed.
    static bool keep(const QString& downloaded, const QString& chosen);
};
