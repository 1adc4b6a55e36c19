#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>
#include <vector>

// The signed-in user's recent calls as the stand-in service reports them, from
// the "callHistory" list of the scenario file. Each entry gives its age in
// seconds, so that the answer always holds calls of today, of yesterday and
// older ones, whenever the client runs.
class StandInCallHistory
{
public:
    struct Entry
    {
        std::string name;
        std::string number;
        std::string avatarUrl;
        int kind = 0; // 0 outgoing, 1 incoming, 2 missed
        std::string callType = "SOFT";
        long long ageSeconds = 0;
    };

    // False, with `error` set and the history left empty, when the file cannot
    // be read or the list is malformed. A file without the list has no calls.
    bool load(const QString& path, QString& error);

    // The answer at `nowSeconds` (seconds since 1970).
    KorvSDK::ZkCallHistoryResult answer(long long nowSeconds) const;

    std::vector<Entry> entries;
    int delayMs = 0;
};
