#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>
#include <vector>

// The stand-in service's client upgrades, from the "upgrade" object of the
// scenario file: the answer to a version check, and a package download that
// copies the named local file into the client's package folder in timed
// chunks, reporting percents, and can be told to fail or to corrupt the copy.
// The package may also lie on a loopback page ("http://127.0.0.1:<port>/…"),
// fetched when the download starts; its "md5" is then given in the object.
// An offer may be kept to the platforms named in "platforms", as the service
// keeps each architecture's packages apart. Without that object the installed
// version is the newest.
class StandInUpgrade
{
public:
    // False, with `error` set and the defaults kept, when the file cannot be
    // read or its "upgrade" object is malformed.
    bool load(const QString& path, QString& error);

    // The answer to a check for `platform`: the offer when it is for that
    // platform, else no newer version.
    KorvSDK::ZkUpgradeCheckResult checkAnswer(const std::string& platform) const;
    bool offersFor(const std::string& platform) const;
    // Where the download goes: the client's package folder and file name.
    static QString packageFolder();
    QString targetPath() const;
    // Copies the bytes of chunk `index` (of `chunks`) from the source;
    // truncates the target at the first chunk. False when the source is unreadable.
    bool copyChunk(int index) const;
    // Flips a byte in the middle of the finished copy.
    bool corruptTarget() const;

    int resultCode = 0;
    std::string version;
    std::string releaseNote;
    std::string md5;
    QString source;
    std::string fileName;
    int minVersion = 0;
    // The platforms the offer is for ("platforms"); empty: every platform.
    std::vector<std::string> platforms;
    int delayMs = 0;
    int chunks = 10;
    int chunkMs = 100;
    // Download ends with this code instead of 0 (0: succeeds).
    int failCode = 0;
    bool corrupt = false;
    // The network drops when this chunk is reached (-1: never).
    int connectionLossAtChunk = -1;
};
