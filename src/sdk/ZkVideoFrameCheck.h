#pragma once

#include "sdk/KorvSdkTypes.h"

#include <cstdint>

namespace KorvSDK {
struct ZkVideoFrame;
}

// What a pulled frame must look like before a renderer may read it: a picture
// size within bounds and a buffer that holds every byte the renderer reads for
// that size in the requested format.
class ZkVideoFrameCheck
{
public:
    ZkVideoFrameCheck() = delete;

    // Larger sides than this are taken for garbage.
    static constexpr int kMaxSide = 8192;

    // Whether the client knows how to read frames of this format.
    static bool isKnownFormat(KorvSDK::ZkVideoFormat format);
    // Bytes a renderer reads for a picture of this size; -1 for an unknown format
    // or a size out of bounds.
    static int64_t bytesFor(KorvSDK::ZkVideoFormat format, int width, int height);
    static bool isReadable(const KorvSDK::ZkVideoFrame& frame, KorvSDK::ZkVideoFormat format);
};
