#pragma once

#include "StandInXScreen.h"
#include "sdk/KorvSdkTypes.h"

#include <cstdint>
#include <mutex>
#include <vector>

// The picture the content capture read last, handed back to the client as its
// own content ("LocalContentID"), pulled or pushed, so the tile of what the
// user shares shows what is captured. Written by the capture thread, read by
// the client's pulls and the pusher; a picture is kept whole, never half new.
class StandInCapturedContent
{
public:
    // Keeps a copy of the grab, cut to even sides (I420 needs them); a grab
    // too small for that clears the picture.
    void store(const StandInXScreen::Image& image);
    void clear();
    bool hasPicture() const;
    // The last picture in `format` (I420 or ARGB) into `pixels`, resized to
    // fit; false, with `pixels` untouched, when there is none.
    bool copy(KorvSDK::ZkVideoFormat format, std::vector<unsigned char>& pixels, int& width, int& height) const;

private:
    mutable std::mutex m_mutex;
    std::vector<uint32_t> m_argb;
    int m_width = 0;
    int m_height = 0;
};
