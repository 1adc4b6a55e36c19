#pragma once

namespace KorvSDK {

// The receiver of the SDK's callbacks; the SDK calls it on threads of its own.
class IKorvSDKCallbacks
{
public:
    virtual ~IKorvSDKCallbacks() = default;
};

} // namespace KorvSDK
