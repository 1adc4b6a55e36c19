#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>
#include <vector>

// File downloads of the stand-in service. Every http or https address is a
// picture: a coloured square with initials taken from the address's file
// name, written as PNG into the folder the client names, under the lower-case
// hex MD5 of the address. The "downloads" object of the scenario file sets the
// answer delay and the addresses that fail (any address containing one of the
// "failing" texts).
class StandInDownloads
{
public:
    static constexpr int kFinished = 2;
    static constexpr int kFailed = 3;

    // False, with `error` set and the defaults kept, when the file cannot be
    // read or the object is malformed.
    bool load(const QString& path, QString& error);

    // Writes the picture of `url` into `directory`; the status is kFinished
    // with the written file's path (GBK, as the SDK reports paths), else kFailed.
    KorvSDK::ZkDownloadStatusInfo fetch(const std::string& url, const QString& directory) const;

    // Saves what the page server answered for `url` into `directory` under its
    // digest name; kFinished with the path (GBK) and the attachment's name in
    // quotes, as the service passes it on, else kFailed.
    static KorvSDK::ZkDownloadStatusInfo storeAnswer(const std::string& url, int httpStatus, const std::string& body,
                                                     const std::string& fileName, const QString& directory);

    static QString digestName(const std::string& url);
    // Up to two upper-case letters or digits from the address's file name.
    static std::string initialsOf(const std::string& url);

    int delayMs = 0;
    std::vector<std::string> failing;
};
