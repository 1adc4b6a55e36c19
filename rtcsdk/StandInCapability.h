#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>
#include <string>

// How the stand-in service answers a capability report, from the "capability"
// object of the scenario file: it confirms the offered abilities it supports,
// or refuses the report with an error code.
class StandInCapability
{
public:
    // False, with `error` set and the defaults kept (nothing supported), when
    // the file cannot be read or its "capability" object is malformed.
    bool load(const QString& path, QString& error);

    KorvSDK::ZkCapabilityResult answer(long long offered) const;

    long long supported = 0;
    int resultCode = 0;
    std::string message;
    int delayMs = 0;
};
