#pragma once

#include "StandInPicture.h"

#include <cstdint>
#include <vector>

// One source's frames, each drawn over the one before where the two differ
// (the moving bar and the counter): a real service hands over frames it
// already has, and the stand-in should cost its caller as little. A change
// of look, size, turn, mirror or format draws the whole frame again.
class StandInPictureBuffer
{
public:
    // Makes the next frame of `feed` in `format`; false, and the buffer
    // emptied, for a format or size the stand-in does not produce.
    bool next(KorvSDK::ZkVideoFormat format, const StandInPicture::Feed& feed);

    unsigned char* data() { return m_pixels.data(); }
    int64_t size() const { return int64_t(m_pixels.size()); }
    uint64_t counter() const { return m_counter; }

private:
    bool _holds(KorvSDK::ZkVideoFormat format, const StandInPicture::Feed& feed) const;

    std::vector<unsigned char> m_pixels;
    uint64_t m_counter = 0;
    // What the pixels show, when they hold a whole frame.
    bool m_drawn = false;
    KorvSDK::ZkVideoFormat m_format = KorvSDK::ZkVideoFormatI420;
    StandInPicture::Feed m_feed;
};
