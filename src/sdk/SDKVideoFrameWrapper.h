#pragma once

#include <QSharedPointer>
#include <cstdint>

namespace KorvSDK {
struct ZkVideoFrame;
}

// One pushed video frame with a private copy of its pixels, shared by every
// receiver of the signal that carries it.
class SDKVideoFrameWrapper
{
public:
    // Frames above this many bytes are not copied.
    static constexpr int64_t kMaxFrameBytes = 3317760;

    SDKVideoFrameWrapper() = default;

    // Copies the frame's pixels into a buffer of exactly its byte count; false
    // (and an empty wrapper) when the frame is too large or memory runs out.
    bool copyFrom(const KorvSDK::ZkVideoFrame& frame);

    QSharedPointer<unsigned char> data;
    int64_t size = 0;
    int width = 0;
    int height = 0;
    int aspectNum = 0;
    int aspectDen = 0;
    int rotation = 0;
    bool mirror = false;
};
