#include "share/KwaylandFrameHandler.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QDebug>
#include <QMutexLocker>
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
    // One worker keeps the frames in order and the SDK on one thread at a time.
    m_worker.setMaxThreadCount(1);
    for (int slot = kBufferCount - 1; slot >= 0; --slot)
        m_free.push_back(slot);
}

KwaylandFrameHandler::~KwaylandFrameHandler()
{
    drain();
    _releaseHeld();
}

void KwaylandFrameHandler::_releaseHeld()
{
    if (m_heldAddress) {
        ::munmap(m_heldAddress, m_heldLength);
        m_heldAddress = nullptr;
        m_heldLength = 0;
    }
    if (m_heldFd > 0) {
        ::close(m_heldFd);
        m_heldFd = 0;
    }
}

void KwaylandFrameHandler::drain()
{
    m_worker.waitForDone();
}

void KwaylandFrameHandler::handleBuffer(int fd, quint32 width, quint32 height, quint32 stride)
{
    _releaseHeld();
    // 0 is the remote buffer's "no descriptor": never this process's stdin.
    if (fd <= 0) {
        qDebug() << "dma_fd error" << fd;
        return;
    }
    ++m_frameCount;
    m_heldFd = fd;
    if (m_paused)
        return;

    // In 64 bits: a 32-bit product of hostile sizes wraps to a small length.
    const quint64 length = quint64(height) * stride;
    struct stat status = {};
    // Reading a mapping past the descriptor's end would kill the process.
    if (!_acceptable(fd, width, height, stride, length, status))
        return;

    void* mapping = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
        qDebug() << "dma fd " << fd << " mmap failed - ";
        return;
    }
    m_heldAddress = mapping;
    m_heldLength = size_t(length);
    const int slot = _takeFreeSlot();
    if (slot < 0)
        return; // the SDK is behind: the newest frames win the next turn
    Slot& target = m_slots[slot];
    // A frame larger than the buffers so far gets a larger one; the slot is
    // free, so no worker reads it meanwhile.
    if (target.capacity < length) {
        target.bytes.reset(new unsigned char[length]);
        target.capacity = length;
    }
    std::memcpy(target.bytes.get(), mapping, length);
    _logFrame(width, height, stride);

    ++m_handedOn;
    unsigned char* pixels = target.bytes.get();
    m_worker.start([this, slot, pixels, length, width, height, stride] {
        m_sink(pixels, static_cast<unsigned long>(length), int(width), int(height), int(stride));
        _giveBack(slot);
    });
}

bool KwaylandFrameHandler::_acceptable(int fd, quint32 width, quint32 height, quint32 stride, quint64 length,
                                       struct stat& status) const
{
    const bool sizesHold = width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX &&
                           stride <= INT_MAX && quint64(stride) >= quint64(width) * 4 &&
                           length <= kMaxFrameBytes;
    if (!sizesHold) {
        qDebug() << "wayland buffer dropped, sizes" << width << height << stride;
        return false;
    }
    if (::fstat(fd, &status) != 0 || status.st_size < 0 || quint64(status.st_size) < length) {
        qDebug() << "wayland buffer dropped, descriptor smaller than" << length;
        return false;
    }
    return true;
}

int KwaylandFrameHandler::_takeFreeSlot()
{
    QMutexLocker locker(&m_freeMutex);
    if (m_free.empty())
        return -1;
    const int slot = m_free.back();
    m_free.pop_back();
    return slot;
}

void KwaylandFrameHandler::_giveBack(int slot)
{
    QMutexLocker locker(&m_freeMutex);
    m_free.push_back(slot);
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
