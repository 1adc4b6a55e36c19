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
};
