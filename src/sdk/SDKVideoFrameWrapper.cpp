#include "sdk/SDKVideoFrameWrapper.h"

#include "sdk/KorvSdkRecords.h"

#include <cstring>
#include <new>

std::shared_ptr<SDKVideoFrameBuffers> SDKVideoFrameBuffers::create()
{
    return std::shared_ptr<SDKVideoFrameBuffers>(new SDKVideoFrameBuffers());
}

SDKVideoFrameBuffers::~SDKVideoFrameBuffers()
{
    for (Kept& kept : m_kept)
        delete[] kept.pixels;
}

QSharedPointer<unsigned char> SDKVideoFrameBuffers::take(int64_t bytes)
{
    for (;;) {
        Kept* newest = nullptr;
        for (Kept& kept : m_kept) {
            if (!kept.held.load(std::memory_order_relaxed) &&
                (!newest || kept.givenBackAt.load(std::memory_order_relaxed) >
                                newest->givenBackAt.load(std::memory_order_relaxed)))
                newest = &kept;
        }
        if (!newest)
            break;
        bool held = false;
        // Taken by another thread meanwhile: look again.
        if (!newest->held.compare_exchange_strong(held, true, std::memory_order_acquire))
            continue;
        Kept& kept = *newest;
        if (kept.capacity < bytes) {
            delete[] kept.pixels;
            kept.pixels = new (std::nothrow) unsigned char[size_t(bytes)];
            kept.capacity = kept.pixels ? bytes : 0;
            if (!kept.pixels) {
                kept.held.store(false, std::memory_order_release);
                return {};
            }
        }
        // The buffers stay while a frame in one of them lives.
        std::shared_ptr<SDKVideoFrameBuffers> self = shared_from_this();
        Kept* given = &kept;
        return QSharedPointer<unsigned char>(kept.pixels, [self, given](unsigned char*) {
            given->givenBackAt.store(self->m_givenBack.fetch_add(1, std::memory_order_relaxed) + 1,
                                     std::memory_order_relaxed);
            given->held.store(false, std::memory_order_release);
        });
    }
    unsigned char* pixels = new (std::nothrow) unsigned char[size_t(bytes)];
    if (!pixels)
        return {};
    return QSharedPointer<unsigned char>(pixels, [](unsigned char* own) { delete[] own; });
}

bool SDKVideoFrameWrapper::copyFrom(const KorvSDK::ZkVideoFrame& frame, SDKVideoFrameBuffers* buffers)
{
    if (frame.size > kMaxFrameBytes || frame.size < 0 || (frame.size > 0 && !frame.data))
        return false;
    if (!buffers) {
        // Never destroyed: a frame may outlive static destruction.
        static const auto* shared = new std::shared_ptr<SDKVideoFrameBuffers>(SDKVideoFrameBuffers::create());
        buffers = shared->get();
    }
    QSharedPointer<unsigned char> pixels = buffers->take(frame.size > 0 ? frame.size : 1);
    if (!pixels)
        return false;
    if (frame.size > 0)
        std::memcpy(pixels.data(), frame.data, static_cast<size_t>(frame.size));
    data = std::move(pixels);
    size = frame.size;
    width = frame.width;
    height = frame.height;
    aspectNum = frame.aspectNum;
    aspectDen = frame.aspectDen;
    rotation = frame.rotation;
    mirror = frame.mirror;
    return true;
}
