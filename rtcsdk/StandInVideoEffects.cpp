/*
 * Keeps the requested camera effects and paints them onto the local picture's colour and label.
 * The setters log each request and, for background, beauty and filter, store it under m_mutex;
 * apply() reads those values under the same mutex, so it sees no half-written setting. Flip and
 * low-light requests end in the log and do not change the picture.
 */
#include "StandInVideoEffects.h"

#include "sdk/IKorvSDKCallbacks.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
constexpr size_t kMaxHashedBytes = 16 * 1024 * 1024;

// Moves `from` towards `to` by a percentage in whole numbers, cut towards zero: blend(255, 128,
// 70) is 255 - 88 = 167. The result is held within 0 to 255 before it is narrowed to a byte.
uint8_t blend(int from, int to, int percent)
{
    return uint8_t(std::max(0, std::min(255, from + (to - from) * percent / 100)));
}
} // namespace

StandInVideoEffects::StandInVideoEffects(Log log) : m_log(std::move(log)) {}

void StandInVideoEffects::setVirtualBgMode(int mode)
{
    m_log("rtcsdk: setVirtualBgMode mode=" + std::to_string(mode));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
}

void StandInVideoEffects::setVirtualBgImg(const char* path)
{
    const std::string image = path ? path : "";
    uint8_t colour[3] = {0, 0, 0};
    // Hashed before the lock is taken, so that reading a large file does not keep apply() waiting.
    _colourOfFile(image, colour);
    m_log("rtcsdk: setVirtualBgImg path=" + image);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = image;
    std::copy(colour, colour + 3, m_imageColour);
}

void StandInVideoEffects::setBeauty(int style, int level)
{
    m_log("rtcsdk: setVideoBeautyEffect style=" + std::to_string(style) + " level=" + std::to_string(level));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_beautyStyle = style;
    // The log above shows the level as requested; the stored one is held within 0 to 100, which
    // blend() takes as a percentage.
    m_beautyLevel = std::max(0, std::min(100, level));
}

void StandInVideoEffects::setFilter(int style, int level)
{
    m_log("rtcsdk: setVideoFilterEffect style=" + std::to_string(style) + " level=" + std::to_string(level));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filterStyle = style;
    m_filterLevel = std::max(0, std::min(100, level));
}

void StandInVideoEffects::setPreviewFlip(bool flip)
{
    m_log(std::string("rtcsdk: setLocalPreviewFlip flip=") + (flip ? "1" : "0"));
}

void StandInVideoEffects::setLowLight(bool enabled, const KorvSDK::ZkVideoLowLightEnhanceOptions& options)
{
    m_log(std::string("rtcsdk: setVideoLowLightEnhanceOptions enabled=") + (enabled ? "1" : "0")
          + " mode=" + std::to_string(options.mode) + " level=" + std::to_string(options.level));
}

void StandInVideoEffects::signedIn(KorvSDK::IKorvSDKCallbacks& callbacks)
{
    callbacks.onCanUseVideoVirtualBackground(true);
    callbacks.onCanUseVideoFilters(true);
}

// The effects build on each other in a fixed order: background, then beauty, then filter. Changing
// the order changes the resulting colour.
void StandInVideoEffects::apply(StandInPicture::Look& look) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string effects;
    if (m_mode == 1) {
        // Blur: the background loses its colour towards grey.
        look.red = blend(look.red, 128, 70);
        look.green = blend(look.green, 128, 70);
        look.blue = blend(look.blue, 128, 70);
        effects += " blur";
    } else if (m_mode == 2 && !m_image.empty()) {
        // The background replaces the colour outright instead of blending. Mode 2 without a
        // picture path leaves the look as it was.
        look.red = m_imageColour[0];
        look.green = m_imageColour[1];
        look.blue = m_imageColour[2];
        const size_t slash = m_image.find_last_of('/');
        effects += " bg:" + (slash == std::string::npos ? m_image : m_image.substr(slash + 1));
    }
    if (m_beautyStyle > 0 && m_beautyLevel > 0) {
        // Halved, so full beauty goes only half way to white: at level 100 a value of 100 becomes
        // 177. Level 1 gives 0 percent, which leaves the colour alone but still shows in the
        // label.
        const int percent = m_beautyLevel / 2;
        look.red = blend(look.red, 255, percent);
        look.green = blend(look.green, 255, percent);
        look.blue = blend(look.blue, 255, percent);
        effects += " beauty" + std::to_string(m_beautyStyle) + ":" + std::to_string(m_beautyLevel);
    }
    if (m_filterStyle > 0 && m_filterLevel > 0) {
        // Each filter style tints towards its own hue, as strong as its level.
        const double hue = m_filterStyle * 2.0 * M_PI / 21.0;
        look.red = blend(look.red, int(128 + 127 * std::sin(hue)), m_filterLevel);
        look.green = blend(look.green, int(128 + 127 * std::sin(hue + 2.1)), m_filterLevel);
        look.blue = blend(look.blue, int(128 + 127 * std::sin(hue + 4.2)), m_filterLevel);
        effects += " filter" + std::to_string(m_filterStyle) + ":" + std::to_string(m_filterLevel);
    }
    look.label += effects;
}

// Hashes the bytes with FNV-1a and takes each channel from the hash. A path that cannot be opened
// skips the loop and gets the colour of the starting value, so all such paths look alike.
void StandInVideoEffects::_colourOfFile(const std::string& path, uint8_t rgb[3])
{
    std::ifstream file(path, std::ios::binary);
    uint64_t hash = 1469598103934665603ULL;
    char buffer[65536];
    size_t total = 0;
    // The limit is tested between reads, so at most 256 full buffers are hashed; files that differ
    // only after that get the same colour.
    while (file && total < kMaxHashedBytes) {
        file.read(buffer, sizeof buffer);
        const std::streamsize got = file.gcount();
        for (std::streamsize i = 0; i < got; ++i)
            hash = (hash ^ uint8_t(buffer[i])) * 1099511628211ULL;
        total += size_t(got);
    }
    // Kept away from black and white, so that the picture never looks like no picture.
    for (int i = 0; i < 3; ++i)
        rgb[i] = uint8_t(40 + (hash >> (i * 8)) % 176);
}
