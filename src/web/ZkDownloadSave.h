#pragma once

#include <QString>

// Puts a file the SDK downloaded into the client's data folder where the
// user chose to save it.
class ZkDownloadSave
{
public:
    // The last part of a name a server reported (one pair of surrounding
    // quotes dropped), never a path; empty when nothing is left of it.
    static QString serverFileName(const QString& reported);
    // Moves `from` to `to` through a file beside `to`, replacing it only once
    // the move succeeded. False leaves both as they were.
    static bool replaceWith(const QString& from, const QString& to);
    // The user's answer to a save dialog: nothing chosen deletes the download,
    // its own path keeps it where it is, any other path gets it (logged when that fails).
    static void keep(const QString& downloaded, const QString& chosen);
};
