#pragma once

#include "sdk/KorvSdkSlots.h"

namespace KorvSDK {

// The request interface of the SDK instance that getKorvSdkInstance returns.
// Slot N of its virtual table is entry N of KORV_SDK_SLOTS; there is no virtual
// destructor, since that would take table entries the library does not have.
// The instance belongs to the library and is never deleted by the client.
class IKorvSDK
{
public:
#define KORV_SDK_DECLARE_SLOT(slot, result, name, params, args) virtual result name params = 0;
    KORV_SDK_SLOTS(KORV_SDK_DECLARE_SLOT)
#undef KORV_SDK_DECLARE_SLOT

protected:
    ~IKorvSDK() = default;
};

// The factory the SDK library exports under the name "getKorvSdkInstance".
using GetKorvSdkInstanceFunction = IKorvSDK* (*)();

} // namespace KorvSDK
