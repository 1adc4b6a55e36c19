#pragma once

#include "sdk/KorvSdkCallbackSlots.h"

namespace KorvSDK {

// The receiver of the SDK's callbacks; the SDK calls it on threads of its own.
// Slot N of its virtual table is entry N of KORV_SDK_CALLBACKS. Every slot does
// nothing unless overridden. There is no virtual destructor, since that would
// take table entries the library does not have; nobody deletes through it.
class IKorvSDKCallbacks
{
public:
// Default bodies ignore their parameters by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define KORV_SDK_DECLARE_CALLBACK(slot, name, params, args)                                                  \
    virtual void name params {}
    KORV_SDK_CALLBACKS(KORV_SDK_DECLARE_CALLBACK)
#undef KORV_SDK_DECLARE_CALLBACK
#pragma GCC diagnostic pop

protected:
    ~IKorvSDKCallbacks() = default;
};

} // namespace KorvSDK
