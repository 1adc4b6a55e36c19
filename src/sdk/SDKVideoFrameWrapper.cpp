#include "sdk/SDKVideoFrameWrapper.h"

#include "sdk/KorvSdkRecords.h"

#include <QMutex>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Pushed frames come at a steady size: their buffers are kept for the next
// frames instead of being returned to the system (and faulted in again).
class FrameBufferPool
{
public:
    static constexpr size_t kKeptBuffers = 8;

    unsigned char* take(int64_t bytes)
    {
        {
            // The buffer given back last is the one most likely still cached.
            QMutexLocker lock(&m_mutex);
            for (size_t i = m_free.size(); i-- > 0;) {
                if (m_free[i].bytes == bytes) {
                    unsigned char* pixels = m_free[i].pixels;
                    m_free.erase(m_free.begin() + long(i));
                    return pixels;
                }
            }
        }
        return new (std::nothrow) unsigned char[size_t(bytes)];
    }

    void give(unsigned char* pixels, int64_t bytes)
    {
        QMutexLocker lock(&m_mutex);
        if (m_free.size() >= kKeptBuffers) {
            delete[] m_free.front().pixels;
            m_free.erase(m_free.begin());
        }
        m_free.push_back({pixels, bytes});
    }

private:
    struct Buffer
    {
        unsigned char* pixels;
        int64_t bytes;
    };
    QMutex m_mutex;
    std::vector<Buffer> m_free;
};

FrameBufferPool& frameBufferPool()
{
    // Never destroyed: a frame may outlive static destruction.
    static FrameBufferPool* pool = new FrameBufferPool();
    return *pool;
}
} // namespace

bool SDKVideoFrameWrapper::copyFrom(const KorvSDK::ZkVideoFrame& frame)
{
    if (frame.size > kMaxFrameBytes || frame.size < 0 || (frame.size > 0 && !frame.data))
        return false;
    const int64_t bytes = frame.size > 0 ? frame.size : 1;
    unsigned char* pixels = frameBufferPool().take(bytes);
    if (!pixels)
        return false;
    if (frame.size > 0)
        std::memcpy(pixels, frame.data, static_cast<size_t>(frame.size));
    data = QSharedPointer<unsigned char>(pixels, [bytes](unsigned char* kept) { frameBufferPool().give(kept, bytes); });
    size = frame.size;
    width = frame.width;
    height = frame.height;
    aspectNum = frame.aspectNum;
    aspectDen = frame.aspectDen;
    rotation = frame.rotation;
    mirror = frame.mirror;
    return true;
}
