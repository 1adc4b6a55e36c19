#pragma once

#include <QString>

// One chat file, kept by its download URL.
struct IMFileInfo
{
    enum Action {
        ActionNone = 0,
        ActionOpen = 1,
        ActionSaveAs = 2,
    };

    QString msgId;
    // Where the file lies once an open or a save finished with it.
    QString localStorePath;
    // 1 while waiting for the download, then the SDK's last status (2 finished).
    int downloadStatus = 0;
    // What the user asked for this file, done when its download finishes.
    // Fault mended: one action for all files ran on whichever download ended
    // first, opening or saving a file the user had not asked for, and the
    // file asked for was then left undone.
    int pendingAction = ActionNone;
};
