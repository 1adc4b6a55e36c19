#pragma once

#include <QMutex>
#include <QThreadPool>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

// Turns the screen buffers a compositor hands out (a descriptor with width,
// height and stride) into whole frames for the SDK: checks the sizes against
// the descriptor, maps it, copies it into one of three recycled buffers and
// hands that buffer on from a worker thread. A frame is dropped while paused,
// when its sizes do not hold or when all three buffers are still on their way.
//
// Each frame's descriptor and mapping are kept until the next frame arrives.
//
// Threads: handleBuffer, setPaused and drain run on the owner's thread; the
// sink runs on the one worker thread, one frame at a time, in arrival order.
class KwaylandFrameHandler
{
public:
    // The bytes stay valid until the sink returns.
    using Sink = std::function<void(void* pixels, unsigned long length, int width, int height, int stride)>;

    static constexpr int kBufferCount = 3;
    // Larger buffers are refused: 16384 x 16384 at 4 bytes a pixel.
    static constexpr quint64 kMaxFrameBytes = quint64(1) << 30;

    // Without a sink, frames go to the SDK adaptor's putContentData.
    explicit KwaylandFrameHandler(Sink sink = Sink());
    // Waits for the frames already handed on.
    ~KwaylandFrameHandler();

    // Takes the descriptor: it is closed, and its mapping released, when the
    // next buffer arrives or the handler is destroyed.
    void handleBuffer(int fd, quint32 width, quint32 height, quint32 stride);

    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    // Every buffer that came with a descriptor, never reset.
    quint64 frameCount() const { return m_frameCount; }
    // Frames handed on to the sink so far (queued or done).
    quint64 handedOnCount() const { return m_handedOn; }
    // Returns once every frame handed on has left the sink.
    void drain();

private:
    struct Slot
    {
        std::unique_ptr<unsigned char[]> bytes;
        quint64 capacity = 0;
    };

    bool _acceptable(int fd, quint32 width, quint32 height, quint32 stride, quint64 length,
                     struct stat& status) const;
    void _releaseHeld();
    int _takeFreeSlot();
    void _giveBack(int slot);
    void _logFrame(quint32 width, quint32 height, quint32 stride) const;

    Sink m_sink;
    bool m_paused = false;
    quint64 m_frameCount = 0;
    quint64 m_handedOn = 0;
    Slot m_slots[kBufferCount];
    // The last frame's descriptor (0 when none) and mapping.
    int m_heldFd = 0;
    void* m_heldAddress = nullptr;
    size_t m_heldLength = 0;
    // Guards the free list between this thread and the worker.
    QMutex m_freeMutex;
    std::vector<int> m_free;
    // Declared last: destroyed (and waited for) before the slots it reads.
    QThreadPool m_worker;
};
