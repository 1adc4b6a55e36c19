// The Wayland capture's frame path for a 1080p BGRA frame against one plain
// memcpy of the same bytes, both from three recycled buffers: the path checks
// the compositor's descriptor, maps it, copies the frame into one of its three
// recycled buffers and hands it to the SDK's side on its worker thread; each
// timed frame ends once that hand-off has returned. The compositor's three
// buffers are memfds, each sent as a new descriptor every time. Beside them
// the same design written plainly: map the new descriptor, copy the frame
// into one shared buffer under a mutex, hand it on through a task on Qt's
// global pool, unmap. The design (a fresh mapping, a copy and a hand-off to
// another thread per frame) sets the path's cost, so the limit holds against
// the plain design; the path over memcpy is printed for information.

#include "BenchDefaults.h"
#include "BenchFigure.h"
#include "BenchScratchHome.h"
#include "share/KwaylandFrameHandler.h"

#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>
#include <QStandardPaths>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = kWidth * 4;
constexpr size_t kFrameBytes = size_t(kStride) * kHeight;
constexpr int kRecycled = 3;
constexpr double kPathLimit = 1.1;

std::vector<unsigned char> framePixels(int seed)
{
    std::vector<unsigned char> pixels(kFrameBytes);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 31 + (i >> 11) + size_t(seed));
    return pixels;
}

// A compositor's screen buffer: a memfd holding one frame.
int frameDescriptor(int seed)
{
    const int fd = memfd_create("bench-frame", MFD_CLOEXEC);
    const std::vector<unsigned char> pixels = framePixels(seed);
    if (fd < 0 || pwrite(fd, pixels.data(), pixels.size(), 0) != ssize_t(pixels.size()))
        std::abort();
    return fd;
}

void plainCopy(benchmark::State& state)
{
    std::vector<std::vector<unsigned char>> sources;
    for (int i = 0; i < kRecycled; ++i)
        sources.push_back(framePixels(i));
    std::vector<unsigned char> target(kFrameBytes);
    int next = 0;
    for (auto _ : state) {
        std::memcpy(target.data(), sources[size_t(next)].data(), kFrameBytes);
        benchmark::ClobberMemory();
        next = (next + 1) % kRecycled;
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kFrameBytes));
}

// The design as a developer would write it bare: no checks, no log lines.
void plainDesign(benchmark::State& state)
{
    int descriptors[kRecycled];
    for (int i = 0; i < kRecycled; ++i)
        descriptors[i] = frameDescriptor(i);
    QMutex mutex;
    std::vector<unsigned char> shared(kFrameBytes);
    std::atomic<unsigned> checksum{0};
    std::atomic<quint64> received{0};
    quint64 sent = 0;
    int next = 0;
    for (auto _ : state) {
        const int fd = dup(descriptors[next]);
        void* mapping = ::mmap(nullptr, kFrameBytes, PROT_READ, MAP_SHARED, fd, 0);
        {
            QMutexLocker locker(&mutex);
            std::memcpy(shared.data(), mapping, kFrameBytes);
        }
        ++sent;
        QtConcurrent::run([&] {
            QMutexLocker locker(&mutex);
            checksum += shared[0] + shared[kFrameBytes - 1];
            received.fetch_add(1, std::memory_order_release);
        });
        while (received.load(std::memory_order_acquire) != sent)
            std::this_thread::yield();
        ::munmap(mapping, kFrameBytes);
        ::close(fd);
        next = (next + 1) % kRecycled;
    }
    benchmark::DoNotOptimize(checksum.load());
    for (int fd : descriptors)
        close(fd);
    state.SetBytesProcessed(state.iterations() * int64_t(kFrameBytes));
}

void waylandPath(benchmark::State& state)
{
    int descriptors[kRecycled];
    for (int i = 0; i < kRecycled; ++i)
        descriptors[i] = frameDescriptor(i);
    std::atomic<unsigned> checksum{0};
    std::atomic<quint64> received{0};
    KwaylandFrameHandler handler([&](void* pixels, unsigned long length, int, int, int) {
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        checksum += bytes[0] + bytes[length - 1];
        received.fetch_add(1, std::memory_order_release);
    });
    int next = 0;
    for (auto _ : state) {
        // The compositor hands out a new descriptor of the same buffer each time.
        handler.handleBuffer(dup(descriptors[next]), kWidth, kHeight, kStride);
        // The frame counts once the SDK's side has it.
        while (received.load(std::memory_order_acquire) != handler.handedOnCount())
            std::this_thread::yield();
        next = (next + 1) % kRecycled;
    }
    if (handler.handedOnCount() != quint64(state.iterations()))
        state.SkipWithError("frames were dropped");
    benchmark::DoNotOptimize(checksum.load());
    for (int fd : descriptors)
        close(fd);
    state.SetBytesProcessed(state.iterations() * int64_t(kFrameBytes));
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            m_nanoseconds[QString::fromStdString(run.run_name.str())] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double copy = m_nanoseconds.value(QStringLiteral("memcpy/1080p"));
        if (copy <= 0)
            return;
        const double path = m_nanoseconds.value(QStringLiteral("wayland path/1080p"));
        const double plain = m_nanoseconds.value(QStringLiteral("plain design/1080p"));
        std::printf("\n1080p memcpy: %.1f us\n", copy / 1000.0);
        std::printf("1080p wayland frame path / memcpy: %.3f (information: the design maps, copies and hands "
                    "each frame to another thread)\n",
                    path / copy);
        if (plain > 0)
            printFigure("1080p wayland frame path / the same design written plainly", path / plain, kPathLimit);
    }

private:
    QMap<QString, double> m_nanoseconds;
};
} // namespace

int main(int argc, char* argv[])
{
    // The path's log lines go to the adaptor, which has no SDK here.
    BenchScratchHome data;
    QCoreApplication app(argc, argv);
    BenchDefaults defaults(argc, argv);
    benchmark::Initialize(defaults.argc(), defaults.argv());
    benchmark::RegisterBenchmark("memcpy/1080p", plainCopy);
    benchmark::RegisterBenchmark("plain design/1080p", plainDesign);
    benchmark::RegisterBenchmark("wayland path/1080p", waylandPath);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
