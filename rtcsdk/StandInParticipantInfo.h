#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>

// The details the stand-in service gives about a participant: the avatar
// address of the participant with that call URI in any meeting of the
// scenario file ("avatar" of a participant).
class StandInParticipantInfo
{
public:
    // False, with `error` set, when the file cannot be read.
    bool load(const QString& path, const std::string& callUri, QString& error);

    // Third text the call URI, eighth the avatar address (empty when unknown).
    KorvSDK::ZkCallableInfo answer() const;

    std::string callUri;
    std::string avatarUrl;
};
