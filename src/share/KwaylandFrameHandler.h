#pragma once

#include <QMutex>
#include <QSharedPointer>
#include <QWaitCondition>
#include <QtGlobal>
#include <functional>
#include <sys/stat.h>

// Turns the screen buffers a compositor hands out (a descriptor with width,
// height and stride) into frames for the SDK: maps each one, copies it under
// the frame mutex into the one shared buffer and queues a hand-off task on
// Qt's global thread pool, which passes the shared buffer on as it is when the
// task runs. A frame is dropped while paused or when its sizes do not hold.
//
// Each frame's descriptor and mapping are kept until the next frame arrives.
//
// Threads: handleBuffer, setPaused and drain run on the owner's thread; the
// sink runs on pool threads, possibly several, one at a time under the mutex.
class KwaylandFrameHandler
{
public:
    // The bytes stay valid until the sink returns.
    using Sink = std::function<void(void* pixels, unsigned long length, int width, int height, int stride)>;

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
    // Hand-off tasks queued so far (waiting or done).
    quint64 handedOnCount() const { return m_handedOn; }
    // Returns once every queued hand-off task has run.
    void drain();

private:
    bool _acceptable(int fd, quint32 width, quint32 height, quint32 stride, quint64 length,
                     struct stat& status) const;
    void _releaseHeld();
    void _handOn(quint64 length);
    void _logFrame(quint32 width, quint32 height, quint32 stride) const;

    Sink m_sink;
    bool m_paused = false;
    quint64 m_frameCount = 0;
    quint64 m_handedOn = 0;
    // The current buffer: the last frame's descriptor (0 when none), its
    // sizes, and its mapping.
    int m_fd = 0;
    quint32 m_width = 0;
    quint32 m_height = 0;
    quint32 m_stride = 0;
    void* m_mapAddress = nullptr;
    size_t m_mapLength = 0;
    bool m_mapped = false;

    // Guards the shared buffer, the shared geometry and the pending count.
    QMutex m_frameMutex;
    QSharedPointer<QByteArray> m_shared;
    int m_sharedWidth = 0;
    int m_sharedHeight = 0;
    int m_sharedStride = 0;
    int m_pending = 0;
    QWaitCondition m_allDone;
};
