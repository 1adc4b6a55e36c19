#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QByteArray>
#include <QMetaType>

// A breakout-group entry with its name copied out of the SDK's callback, so
// that it can cross to the main thread.
struct ZkGroupEntry
{
    int type = 0;
    bool leader = false;
    QByteArray name; // Base64 of UTF-8, as the service sends it

    // The SDK's view of this entry; valid while this entry lives.
    KorvSDK::ZkGroupInfo info() const
    {
        KorvSDK::ZkGroupInfo entry;
        entry.type = type;
        entry.leader = leader;
        entry.name = name.constData();
        return entry;
    }
};
Q_DECLARE_METATYPE(ZkGroupEntry)
