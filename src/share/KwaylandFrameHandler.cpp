#include "share/KwaylandFrameHandler.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QDebug>
#include <QMutexLocker>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Closes the compositor's descriptor on every road out of handleBuffer.
class WaylandFdCloser
{
public:
    explicit WaylandFdCloser(int fd) : m_fd(fd) {}
    ~WaylandFdCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WaylandFdCloser(const WaylandFdCloser&) = delete;
    WaylandFdCloser& operator=(const WaylandFdCloser&) = delete;

private:
    int m_fd;
};

} // namespace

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
    releaseMappings();
}

void KwaylandFrameHandler::releaseMappings()
{
    while (!m_mappings.empty())
        _unmap(m_mappings.size() - 1);
}

void KwaylandFrameHandler::_unmap(size_t index)
{
    ::munmap(m_mappings[index].address, m_mappings[index].length);
    m_mappings.erase(m_mappings.begin() + long(index));
}

const void* KwaylandFrameHandler::_mappingFor(int fd, const struct stat& status, quint64 length)
{
    for (size_t i = 0; i < m_mappings.size(); ++i) {
        Mapping& kept = m_mappings[i];
        if (kept.device != status.st_dev || kept.inode != status.st_ino)
            continue;
        if (kept.length >= length) {
            kept.lastUse = m_frameCount;
            return kept.address;
        }
        _unmap(i); // the buffer grew: mapped anew below
        break;
    }
    if (m_mappings.size() >= size_t(kBufferCount)) {
        size_t oldest = 0;
        for (size_t i = 1; i < m_mappings.size(); ++i) {
            if (m_mappings[i].lastUse < m_mappings[oldest].lastUse)
                oldest = i;
        }
        _unmap(oldest);
    }
    // Populated at once: one pass over the pages instead of a fault per page.
    void* address = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (address == MAP_FAILED)
        return nullptr;
    m_mappings.push_back(Mapping{status.st_dev, status.st_ino, address, size_t(length), m_frameCount});
    return address;
}

void KwaylandFrameHandler::drain()
{
    m_worker.waitForDone();
}

void KwaylandFrameHandler::handleBuffer(int fd, quint32 width, quint32 height, quint32 stride)
{
    // 0 is the remote buffer's "no descriptor": never this process's stdin.
    if (fd <= 0) {
        qDebug() << "dma_fd error" << fd;
        return;
    }
    const WaylandFdCloser closer(fd);
    ++m_frameCount;
    if (m_paused) {
        // Nothing of the compositor's stays mapped while paused.
        releaseMappings();
        return;
    }

    // In 64 bits: a 32-bit product of hostile sizes wraps to a small length.
    const quint64 length = quint64(height) * stride;
    struct stat status = {};
    if (!_acceptable(fd, width, height, stride, length, status))
        return;

    const void* mapping = _mappingFor(fd, status, length);
    if (!mapping) {
        qDebug() << "dma fd " << fd << " mmap failed - " << std::strerror(errno);
        return;
    }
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
