#include "share/KwaylandFrameHandler.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QDebug>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>
#include <climits>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

KwaylandFrameHandler::KwaylandFrameHandler(Sink sink) : m_sink(std::move(sink))
{
    if (!m_sink) {
        m_sink = [](void* pixels, unsigned long length, int width, int height, int stride) {
            KorvSdkAdaptor::getInstance()->putContentData(pixels, length, width, height, stride);
        };
    }
}

KwaylandFrameHandler::~KwaylandFrameHandler()
{
    // Fault mended: a task still queued would read the shared buffer after it is gone.
    drain();
    _releaseHeld();
}

void KwaylandFrameHandler::_releaseHeld()
{
    if (m_mapped) {
        ::munmap(m_mapAddress, m_mapLength);
        m_mapAddress = nullptr;
        m_mapLength = 0;
        m_mapped = false;
    }
    if (m_fd > 0) {
        ::close(m_fd);
        m_fd = 0;
    }
}

void KwaylandFrameHandler::drain()
{
    QMutexLocker locker(&m_frameMutex);
    while (m_pending > 0)
        m_allDone.wait(&m_frameMutex);
}

void KwaylandFrameHandler::handleBuffer(int fd, quint32 width, quint32 height, quint32 stride)
{
    _releaseHeld();
    if (fd == 0) {
        qDebug() << "dma_fd error" << fd;
        return;
    }
    ++m_frameCount;
    m_fd = fd;
    m_width = width;
    m_height = height;
    m_stride = stride;
    if (m_paused)
        return;

    // Safe form: in 64 bits: a 32-bit product of hostile sizes wraps to a small length
    // that the SDK would read past, taking the sizes for the frame's.
    const quint64 length = quint64(height) * stride;
    struct stat status = {};
    // Safe form: reading a mapping past the descriptor's end would kill the process.
    if (!_acceptable(fd, width, height, stride, length, status))
        return;

    void* mapping = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
        qDebug() << "dma fd " << fd << " mmap failed - ";
        return;
    }
    m_mapAddress = mapping;
    m_mapLength = size_t(length);
    m_mapped = true;

    QMutexLocker locker(&m_frameMutex);
    if (!m_shared) {
        m_shared.reset(new QByteArray(int(length), Qt::Uninitialized));
    } else if (quint64(m_shared->size()) < length) {
        // Fault mended: a longer frame than the first (another resolution) gets a larger
        // buffer: copied into the first one's it would write past its end.
        // No task reads meanwhile: they read under the mutex.
        m_shared->resize(int(length));
    }
    std::memcpy(m_shared->data(), mapping, size_t(length));
    m_sharedWidth = int(width);
    m_sharedHeight = int(height);
    m_sharedStride = int(stride);
    _logFrame(width, height, stride);
    ++m_pending;
    ++m_handedOn;
    QtConcurrent::run([this, length] { _handOn(length); });
}

void KwaylandFrameHandler::_handOn(quint64 length)
{
    // Under the mutex while the sink reads: the next frame is not copied into
    // the buffer it is reading, so the SDK gets whole frames.
    QMutexLocker locker(&m_frameMutex);
    // Fault mended: a later frame of another size was copied over this one: its sizes with
    // this length would describe the bytes wrongly. That frame's own task
    // hands it on.
    if (quint64(m_sharedHeight) * quint64(m_sharedStride) == length)
        m_sink(m_shared->data(), static_cast<unsigned long>(length), m_sharedWidth, m_sharedHeight,
               m_sharedStride);
    if (--m_pending == 0)
        m_allDone.wakeAll();
}

bool KwaylandFrameHandler::_acceptable(int fd, quint32 width, quint32 height, quint32 stride, quint64 length,
                                       struct stat& status) const
{
    const bool sizesHold = width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX &&
                           stride <= INT_MAX && quint64(stride) >= quint64(width) * 4 &&
                           length <= kMaxFrameBytes;
    if (!sizesHold)
        return false;
    return ::fstat(fd, &status) == 0 && status.st_size >= 0 && quint64(status.st_size) >= length;
}

void KwaylandFrameHandler::_logFrame(quint32 width, quint32 height, quint32 stride) const
{
    if (m_frameCount <= 10) {
        KorvSdkAdaptor::getInstance()->log(
            QStringLiteral("wayland processBuffer first frame to 10 _width = %1 "
                           "_height = %2 bufLen = %3")
                .arg(width)
                .arg(height)
                .arg(stride));
    } else if (m_frameCount % 30 == 0) {
        KorvSdkAdaptor::getInstance()->log(
            QStringLiteral("wayland processBuffer _width = %1 _height = %2 bufLen = %3")
                .arg(width)
                .arg(height)
                .arg(stride));
    }
}
