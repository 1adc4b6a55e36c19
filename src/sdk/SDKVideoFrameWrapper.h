#pragma once

#include <QSharedPointer>
#include <atomic>
#include <cstdint>
#include <memory>

namespace KorvSDK {
struct ZkVideoFrame;
}

// Pixel buffers kept for the next frames of one source: a steady stream of
// frames reuses them instead of allocating (and faulting in) new ones. A
// buffer comes back when the last holder of its frame drops it. Lock-free, so
// that the SDK's thread never waits for a thread that draws.
class SDKVideoFrameBuffers : public std::enable_shared_from_this<SDKVideoFrameBuffers>
{
public:
    // Enough for the frame being copied, the one pending and the ones drawn.
    static constexpr int kKeptBuffers = 4;

    static std::shared_ptr<SDKVideoFrameBuffers> create();
    ~SDKVideoFrameBuffers();

    // A buffer of at least `bytes`, given back when the pointer's last copy
    // goes; null when memory runs out. The buffer given back last comes
    // first: it is the one most likely still in the processor's caches.
    // While every kept buffer is held, a buffer of its own is allocated.
    QSharedPointer<unsigned char> take(int64_t bytes);

private:
    SDKVideoFrameBuffers() = default;

    struct Kept
    {
        std::atomic<bool> held{false};
        // When it was given back, by m_givenBack.
        std::atomic<uint64_t> givenBackAt{0};
        unsigned char* pixels = nullptr;
        int64_t capacity = 0;
    };
    Kept m_kept[kKeptBuffers];
    std::atomic<uint64_t> m_givenBack{0};
};

// One pushed video frame with a private copy of its pixels, shared by every
// receiver of the signal that carries it.
class SDKVideoFrameWrapper
{
public:
    // Frames above this many bytes are not copied.
    static constexpr int64_t kMaxFrameBytes = 3317760;

    SDKVideoFrameWrapper() = default;

    // Copies the frame's pixels into a buffer of `buffers` (a process-wide set
    // when none is given); false (and an empty wrapper) when the frame is too
    // large or memory runs out.
    bool copyFrom(const KorvSDK::ZkVideoFrame& frame, SDKVideoFrameBuffers* buffers = nullptr);

    QSharedPointer<unsigned char> data;
    int64_t size = 0;
    int width = 0;
    int height = 0;
    int aspectNum = 0;
    int aspectDen = 0;
    int rotation = 0;
    bool mirror = false;
};
