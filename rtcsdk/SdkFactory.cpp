#include "StandInSdk.h"

// The library's one exported entry point. The instance lives until the library
// is unloaded at exit; the client never deletes it.
extern "C" __attribute__((visibility("default"))) KorvSDK::IKorvSDK* getKorvSdkInstance()
{
    static StandInSdk instance;
    return &instance;
}
