#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>

// How the stand-in service answers a log upload (kind 0 logs, 1 crash dumps,
// 2 audio dumps), from the "logUpload" object of the scenario file. Without
// that object every upload succeeds.
class StandInLogUpload
{
public:
    // False, with `error` set and the defaults kept, when the file cannot be
    // read or its "logUpload" object is malformed.
    bool load(const QString& path, QString& error);

    // The result code of an upload the service could not take.
    static constexpr int kRefused = 1;

    KorvSDK::ZkLogUploadResult answer(int kind) const;

    int resultCode = 0;
    std::string message;
    int delayMs = 0;
    // The user's log uploads (kind 0) get no answer at all.
    bool logsNeverAnswered = false;
};
