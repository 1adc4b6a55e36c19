#include "share/KwaylandFrameHandler.h"

#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Frame
{
    QByteArray bytes;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The 32-bit pixel at (x, y) of frame k, as the test compositor writes it.
quint32 pixelOf(quint32 index, quint32 x, quint32 y)
{
    return (index << 20) ^ (y << 10) ^ x;
}

// A memfd of `fdBytes` holding frame `index` of the pattern.
int patternFd(quint32 index, quint32 width, quint32 height, quint32 stride, qint64 fdBytes = -1)
{
    const int fd = memfd_create("tst-frame", MFD_CLOEXEC);
    const qint64 length = fdBytes >= 0 ? fdBytes : qint64(height) * stride;
    if (fd < 0 || ftruncate(fd, off_t(length)) != 0)
        return -1;
    if (length == 0 || qint64(height) * stride > length || quint64(stride) < quint64(width) * 4)
        return fd;
    QByteArray bytes(int(length), char(0xAB));
    for (quint32 y = 0; y < height; ++y) {
        for (quint32 x = 0; x < width; ++x) {
            const quint32 pixel = pixelOf(index, x, y);
            std::memcpy(bytes.data() + size_t(y) * stride + size_t(x) * 4, &pixel, 4);
        }
    }
    if (pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()) {
        close(fd);
        return -1;
    }
    return fd;
}

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

// The memfd's inode: a closed descriptor's number may be handed out again at
// once, so a descriptor is told apart by the file it names.
ino_t inodeOf(int fd)
{
    struct stat status = {};
    return fstat(fd, &status) == 0 ? status.st_ino : 0;
}

// Whether `fd` still names the file whose inode is `inode`.
bool stillOpen(int fd, ino_t inode)
{
    return isOpen(fd) && inodeOf(fd) == inode;
}

// Mappings of the test's frames this process holds.
int frameMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return maps.readAll().count("tst-frame");
}

// Which frame of the pattern `frame` holds whole, or 0 when any byte is off.
quint32 wholePatternFrame(const Frame& frame)
{
    if (frame.bytes.size() != frame.height * frame.stride || frame.stride < frame.width * 4)
        return 0;
    quint32 first = 0;
    std::memcpy(&first, frame.bytes.constData(), 4);
    const quint32 index = first >> 20;
    for (int y = 0; y < frame.height; ++y) {
        const char* row = frame.bytes.constData() + y * frame.stride;
        for (int x = 0; x < frame.width; ++x) {
            quint32 pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            if (pixel != pixelOf(index, quint32(x), quint32(y)))
                return 0;
        }
    }
    return index;
}
} // namespace

class KwaylandFrameHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wholeFramesReachTheSinkInOrder();
    void pausedFramesAreCountedButNotHandedOn();
    void hostileBuffersAreDropped_data();
    void hostileBuffersAreDropped();
    void noDescriptorGivesNoBuffer();
    void largerFrameGetsALargerBuffer();
    void recycledCompositorBufferGivesItsNewContent();
    void tasksHandOnTheFrameAsItIsWhenTheyRun();
    void handedOnFramesAreWholeWhileFramesKeepComing();
    void destructionWaitsForFramesHandedOn();

private:
    KwaylandFrameHandler::Sink _recorder();
    QList<Frame> _frames();

    QMutex m_mutex;
    QList<Frame> m_frames;
};

KwaylandFrameHandler::Sink KwaylandFrameHandlerTest::_recorder()
{
    return [this](void* pixels, unsigned long length, int width, int height, int stride) {
        Frame frame{QByteArray(static_cast<const char*>(pixels), int(length)), width, height, stride};
        QMutexLocker locker(&m_mutex);
        m_frames << frame;
    };
}

QList<Frame> KwaylandFrameHandlerTest::_frames()
{
    QMutexLocker locker(&m_mutex);
    return m_frames;
}

void KwaylandFrameHandlerTest::init()
{
    QMutexLocker locker(&m_mutex);
    m_frames.clear();
}

void KwaylandFrameHandlerTest::wholeFramesReachTheSinkInOrder()
{
    KwaylandFrameHandler handler(_recorder());
    int previous = -1;
    ino_t previousInode = 0;
    for (quint32 index = 1; index <= 6; ++index) {
        const int fd = patternFd(index, 32, 24, 32 * 4 + 12);
        QVERIFY(fd >= 0);
        const ino_t inode = inodeOf(fd);
        handler.handleBuffer(fd, 32, 24, 32 * 4 + 12);
        // A frame's descriptor and mapping are held until the next frame.
        QVERIFY(stillOpen(fd, inode));
        QCOMPARE(frameMappings(), 1);
        if (previous >= 0)
            QVERIFY(!stillOpen(previous, previousInode));
        previous = fd;
        previousInode = inode;
        // One frame at a time, so that none is dropped for want of a buffer.
        handler.drain();
    }
    const QList<Frame> frames = _frames();
    QCOMPARE(frames.size(), 6);
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames.at(i).width, 32);
        QCOMPARE(frames.at(i).height, 24);
        QCOMPARE(frames.at(i).stride, 140);
        QCOMPARE(wholePatternFrame(frames.at(i)), quint32(i + 1));
    }
    QCOMPARE(handler.frameCount(), quint64(6));
}

void KwaylandFrameHandlerTest::pausedFramesAreCountedButNotHandedOn()
{
    KwaylandFrameHandler handler(_recorder());
    // A frame mapped before the pause is released by the first paused one.
    const int mapped = patternFd(9, 8, 8, 32);
    handler.handleBuffer(mapped, 8, 8, 32);
    handler.drain();
    QCOMPARE(frameMappings(), 1);
    init();
    handler.setPaused(true);
    int previous = mapped;
    ino_t previousInode = inodeOf(mapped);
    for (quint32 index = 1; index <= 3; ++index) {
        const int fd = patternFd(index, 8, 8, 32);
        const ino_t inode = inodeOf(fd);
        handler.handleBuffer(fd, 8, 8, 32);
        QVERIFY(!stillOpen(previous, previousInode));
        QCOMPARE(frameMappings(), 0);
        previous = fd;
        previousInode = inode;
    }
    handler.drain();
    QCOMPARE(handler.frameCount(), quint64(4));
    QVERIFY(_frames().isEmpty());

    handler.setPaused(false);
    handler.handleBuffer(patternFd(4, 8, 8, 32), 8, 8, 32);
    handler.drain();
    QCOMPARE(_frames().size(), 1);
    QCOMPARE(wholePatternFrame(_frames().at(0)), quint32(4));
}

void KwaylandFrameHandlerTest::hostileBuffersAreDropped_data()
{
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    QTest::addColumn<quint32>("stride");
    QTest::addColumn<qint64>("fdBytes");

    QTest::newRow("stride below four bytes a pixel") << 16u << 16u << 60u << qint64(16 * 60);
    QTest::newRow("descriptor shorter than the frame") << 16u << 16u << 64u << qint64(16 * 64 - 1);
    // 65536 x 65536 is 2^32: zero in 32 bits.
    QTest::newRow("length wrapping 32 bits") << 16384u << 65536u << 65536u << qint64(4096);
    QTest::newRow("zero width") << 0u << 16u << 64u << qint64(16 * 64);
    QTest::newRow("zero height") << 16u << 0u << 64u << qint64(4096);
    QTest::newRow("stride past int") << 16u << 1u << 0x80000000u << qint64(4096);
    QTest::newRow("frame past the limit") << 16384u << 16385u << 65536u << qint64(4096);
    QTest::newRow("empty descriptor") << 16u << 16u << 64u << qint64(0);
}

void KwaylandFrameHandlerTest::hostileBuffersAreDropped()
{
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    QFETCH(quint32, stride);
    QFETCH(qint64, fdBytes);

    KwaylandFrameHandler handler(_recorder());
    const int fd = patternFd(1, qMin(width, 64u), qMin(height, 64u), stride, fdBytes);
    QVERIFY(fd >= 0);
    handler.handleBuffer(fd, width, height, stride);
    QCOMPARE(frameMappings(), 0);
    QCOMPARE(handler.frameCount(), quint64(1));

    // The capture goes on with the next sound frame.
    handler.handleBuffer(patternFd(2, 8, 8, 32), 8, 8, 32);
    QVERIFY(!isOpen(fd));
    handler.drain();
    QCOMPARE(_frames().size(), 1);
    QCOMPARE(wholePatternFrame(_frames().at(0)), quint32(2));
}

void KwaylandFrameHandlerTest::noDescriptorGivesNoBuffer()
{
    KwaylandFrameHandler handler(_recorder());
    // 0 is what a buffer without a descriptor reports: no buffer, and the
    // process's own descriptor 0 is left alone.
    const bool stdinOpen = isOpen(0);
    handler.handleBuffer(0, 8, 8, 32);
    handler.drain();
    QCOMPARE(handler.frameCount(), quint64(0));
    QCOMPARE(isOpen(0), stdinOpen);
    // Any other value is a descriptor: counted, and dropped when it cannot
    // be mapped.
    handler.handleBuffer(-1, 8, 8, 32);
    QCOMPARE(handler.frameCount(), quint64(1));

    // A pipe has no size to map: dropped, and closed all the same; a buffer
    // without a descriptor still releases the frame before it.
    int pipeEnds[2];
    QCOMPARE(pipe(pipeEnds), 0);
    handler.handleBuffer(pipeEnds[0], 8, 8, 32);
    handler.handleBuffer(0, 8, 8, 32);
    QVERIFY(!isOpen(pipeEnds[0]));
    close(pipeEnds[1]);
    handler.drain();
    QCOMPARE(handler.frameCount(), quint64(2));
    QVERIFY(_frames().isEmpty());
}

void KwaylandFrameHandlerTest::largerFrameGetsALargerBuffer()
{
    KwaylandFrameHandler handler(_recorder());
    // The shared buffer is first sized by a small frame; a larger one, and a
    // small one again, each arrive whole.
    const QList<QList<quint32>> sizes = {{8, 8, 32}, {200, 120, 816}, {8, 8, 32}, {200, 120, 816}};
    for (int i = 0; i < sizes.size(); ++i) {
        const QList<quint32>& size = sizes.at(i);
        handler.handleBuffer(patternFd(quint32(i + 1), size[0], size[1], size[2]), size[0], size[1], size[2]);
        handler.drain();
    }
    const QList<Frame> frames = _frames();
    QCOMPARE(frames.size(), sizes.size());
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(wholePatternFrame(frames.at(i)), quint32(i + 1));
        QCOMPARE(frames.at(i).bytes.size(), int(sizes.at(i)[1] * sizes.at(i)[2]));
    }
}

void KwaylandFrameHandlerTest::recycledCompositorBufferGivesItsNewContent()
{
    KwaylandFrameHandler handler(_recorder());
    // One compositor buffer, sent again after each redraw as a new descriptor.
    const int buffer = patternFd(1, 16, 16, 64);
    handler.handleBuffer(dup(buffer), 16, 16, 64);
    handler.drain();
    const int redrawn = patternFd(2, 16, 16, 64);
    QByteArray bytes(16 * 64, 0);
    QCOMPARE(pread(redrawn, bytes.data(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
    QCOMPARE(pwrite(buffer, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
    close(redrawn);
    handler.handleBuffer(dup(buffer), 16, 16, 64);
    handler.drain();

    // Shrunk below the frame: dropped, not read past its end.
    QCOMPARE(ftruncate(buffer, 100), 0);
    handler.handleBuffer(dup(buffer), 16, 16, 64);
    // Grown past the first mapping: mapped anew and read whole.
    QCOMPARE(ftruncate(buffer, 0), 0);
    const int larger = patternFd(3, 32, 32, 128);
    QByteArray largerBytes(32 * 128, 0);
    QCOMPARE(pread(larger, largerBytes.data(), size_t(largerBytes.size()), 0), ssize_t(largerBytes.size()));
    QCOMPARE(pwrite(buffer, largerBytes.constData(), size_t(largerBytes.size()), 0),
             ssize_t(largerBytes.size()));
    close(larger);
    handler.handleBuffer(dup(buffer), 32, 32, 128);
    handler.drain();
    close(buffer);

    const QList<Frame> frames = _frames();
    QCOMPARE(frames.size(), 3);
    QCOMPARE(wholePatternFrame(frames.at(0)), quint32(1));
    QCOMPARE(wholePatternFrame(frames.at(1)), quint32(2));
    QCOMPARE(wholePatternFrame(frames.at(2)), quint32(3));
}

namespace {
// Holds the global pool, cut to one thread, until released, so that the
// tasks queued meanwhile all run after the frames that follow them.
class PoolBlocker
{
public:
    PoolBlocker()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        m_maxThreads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        pool->start([this] {
            m_started.release();
            m_go.acquire();
        });
        m_started.acquire();
    }
    ~PoolBlocker()
    {
        m_go.release();
        QThreadPool::globalInstance()->setMaxThreadCount(m_maxThreads);
    }

private:
    int m_maxThreads = 0;
    QSemaphore m_started;
    QSemaphore m_go;
};
} // namespace

void KwaylandFrameHandlerTest::tasksHandOnTheFrameAsItIsWhenTheyRun()
{
    KwaylandFrameHandler handler(_recorder());
    {
        // Three frames of one size, their tasks waiting: each task hands on
        // the shared buffer as it is then, the third frame.
        PoolBlocker blocker;
        for (quint32 index = 1; index <= 3; ++index)
            handler.handleBuffer(patternFd(index, 16, 16, 64), 16, 16, 64);
        QCOMPARE(handler.handedOnCount(), quint64(3));
    }
    handler.drain();
    QList<Frame> frames = _frames();
    QCOMPARE(frames.size(), 3);
    for (const Frame& frame : frames)
        QCOMPARE(wholePatternFrame(frame), quint32(3));

    init();
    {
        // A larger frame copied over a waiting task's frame: that task's
        // length no longer fits the buffer's sizes, so only the larger frame
        // goes on, whole.
        PoolBlocker blocker;
        handler.handleBuffer(patternFd(4, 16, 16, 64), 16, 16, 64);
        handler.handleBuffer(patternFd(5, 40, 30, 160), 40, 30, 160);
    }
    handler.drain();
    frames = _frames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).width, 40);
    QCOMPARE(wholePatternFrame(frames.at(0)), quint32(5));
}

void KwaylandFrameHandlerTest::handedOnFramesAreWholeWhileFramesKeepComing()
{
    // The sink checks every frame while it reads it, as slowly as that takes,
    // and frames of two sizes keep arriving meanwhile.
    std::atomic<int> inside{0};
    std::atomic<int> overlapping{0};
    std::atomic<int> broken{0};
    std::atomic<int> received{0};
    QMutex order;
    quint32 last = 0;
    bool backwards = false;
    {
        KwaylandFrameHandler handler([&](void* pixels, unsigned long length, int width, int height, int stride) {
            if (++inside > 1)
                ++overlapping;
            const Frame frame{QByteArray(static_cast<const char*>(pixels), int(length)), width, height, stride};
            const quint32 index = wholePatternFrame(frame);
            if (index == 0)
                ++broken;
            {
                QMutexLocker locker(&order);
                backwards = backwards || index < last;
                last = index;
            }
            ++received;
            --inside;
        });
        for (quint32 index = 1; index <= 60; ++index) {
            const quint32 width = index % 2 ? 64 : 96;
            handler.handleBuffer(patternFd(index, width, 48, width * 4 + 8), width, 48, width * 4 + 8);
        }
    }
    QVERIFY(received > 0);
    QCOMPARE(broken.load(), 0);
    QCOMPARE(overlapping.load(), 0);
    QVERIFY(!backwards);
}

void KwaylandFrameHandlerTest::destructionWaitsForFramesHandedOn()
{
    std::atomic<int> calls{0};
    std::atomic<bool> destroyed{false};
    std::atomic<int> callsAfterDestruction{0};
    {
        KwaylandFrameHandler handler([&](void*, unsigned long, int, int, int) {
            QThread::msleep(30);
            ++calls;
            if (destroyed)
                ++callsAfterDestruction;
        });
        for (quint32 index = 1; index <= 3; ++index)
            handler.handleBuffer(patternFd(index, 16, 16, 64), 16, 16, 64);
    }
    destroyed = true;
    QCOMPARE(calls.load(), 3);
    QCOMPARE(callsAfterDestruction.load(), 0);
}

QTEST_GUILESS_MAIN(KwaylandFrameHandlerTest)

#include "tst_kwaylandframehandler.moc"
