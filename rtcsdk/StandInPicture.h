#pragma once

#include "sdk/KorvSdkTypes.h"

#include <cstdint>
#include <string>

// The synthetic moving picture the stand-in sends for every video source, in
// the pixel formats the client pulls and is pushed (I420 and ARGB):
// - the bottom third is the source's colour, nothing else;
// - the middle third carries a white bar that moves right with every frame;
// - the top third carries the label and "#" with the frame counter, in white.
class StandInPicture
{
public:
    struct Look
    {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        std::string label; // UTF-8
    };

    // A video source as it looks and the size of its frames.
    struct Feed
    {
        Look look;
        int width = 0;
        int height = 0;
        // How the client is to show the picture: quarter turns clockwise,
        // mirrored after turning, and the aspect of one pixel.
        int rotation = 0;
        bool mirror = false;
        int aspectNum = 1;
        int aspectDen = 1;
    };

    StandInPicture() = delete;

    // Bytes of one frame; -1 for a format the stand-in does not produce or a
    // size that is not positive and even on both sides.
    static int64_t bytesFor(KorvSDK::ZkVideoFormat format, int width, int height);
    // Draws frame `counter` into `pixels`, which holds bytesFor(...) bytes,
    // as a camera turned by `rotation` quarter turns and mirrored sends it:
    // upright once turned clockwise and then mirrored, as the client shows it.
    static void draw(unsigned char* pixels, KorvSDK::ZkVideoFormat format, int width, int height,
                     const Look& look, uint64_t counter, int rotation = 0, bool mirror = false);
    // Draws over frame `previous` of the same look, size, turn and mirror in
    // `pixels` what differs in frame `counter` (the bar and the counter), so
    // that the buffer holds what draw(...) would have drawn.
    static void drawOver(unsigned char* pixels, KorvSDK::ZkVideoFormat format, int width, int height,
                         const Look& look, uint64_t previous, uint64_t counter, int rotation = 0,
                         bool mirror = false);
    // Left edge of the moving bar in frame `counter`, on a picture `width`
    // wide as seen.
    static int barLeft(int width, uint64_t counter);
};
