#pragma once

#include "sdk/KorvSdkTypes.h"

namespace KorvSDK {

// What a local recording is about, as the meeting window fills it: UTF-8 texts
// that the caller keeps alive until the start request returns.
struct ZkLocalRecordBusinessInfo
{
    const char* title = nullptr;
    const char* displayName = nullptr;
    const char* meetingNumber = nullptr;
};

} // namespace KorvSDK
