#pragma once

#include "sdk/IKorvSDK.h"

namespace KorvSDK {

// An SDK that accepts every request and answers with the neutral value (0,
// false, null, a zeroed record). The stand-in SDK library and test doubles
// derive from it and override only the slots they serve.
class NeutralKorvSDK : public IKorvSDK
{
public:
    virtual ~NeutralKorvSDK() = default;

// Generated bodies ignore their parameters by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define KORV_SDK_NEUTRAL_SLOT(slot, result, name, params, args)                                              \
    result name params override                                                                              \
    {                                                                                                        \
        return _neutral<result>();                                                                           \
    }
    KORV_SDK_SLOTS(KORV_SDK_NEUTRAL_SLOT)
#undef KORV_SDK_NEUTRAL_SLOT
#pragma GCC diagnostic pop

private:
    template <typename T> static T _neutral()
    {
        return T();
    }
};

} // namespace KorvSDK
