#pragma once

#include "StandInPicture.h"
#include "sdk/KorvSdkTypes.h"

#include <functional>
#include <mutex>
#include <string>

namespace KorvSDK {
class IKorvSDKCallbacks;
}

// The local camera's effects as the service applies them: a virtual
// background (none, blur, a picture), beauty and a filter with their levels,
// mirroring and low-light adjustment. Each request is logged; the local
// picture shows the effects in its colour and label, so that a test sees
// them in the pixels.
class StandInVideoEffects
{
public:
    using Log = std::function<void(const std::string&)>;

    explicit StandInVideoEffects(Log log);

    void setVirtualBgMode(int mode);
    void setVirtualBgImg(const char* path);
    void setBeauty(int style, int level);
    void setFilter(int style, int level);
    void setPreviewFlip(bool flip);
    void setLowLight(bool enabled, const KorvSDK::ZkVideoLowLightEnhanceOptions& options);
    // After a sign-in: the service lets this account use backgrounds and filters.
    void signedIn(KorvSDK::IKorvSDKCallbacks& callbacks);

    // Any thread: the local picture with the effects applied.
    void apply(StandInPicture::Look& look) const;

private:
    // The picture a background file stands for: a colour of its bytes, so
    // that two pictures look different and the same one alike.
    static void _colourOfFile(const std::string& path, uint8_t rgb[3]);

    Log m_log;
    mutable std::mutex m_mutex;
    int m_mode = 0;
    std::string m_image;
    uint8_t m_imageColour[3] = {0, 0, 0};
    int m_beautyStyle = 0;
    int m_beautyLevel = 0;
    int m_filterStyle = 0;
    int m_filterLevel = 0;
};
