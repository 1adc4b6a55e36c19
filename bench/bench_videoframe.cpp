// The two roads of a video frame through the SDK adaptor, for 360p, 720p and
// 1080p I420 frames, each against one plain memcpy of the same bytes:
// - push: the SDK's callback copies the frame into a shared buffer and the
//   receiver's mailbox keeps it, waking the receiver once while a frame is
//   pending; the receiver drops it (the buffer is freed then);
// - pull: a renderer asks for the newest frame and gets the SDK's buffer after
//   the adaptor has checked its size (no copy).
// Ends with each road's cost as a ratio to the memcpy; the push road should
// stay within 1.2 times one copy.

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/SDKVideoFrameMailbox.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace KorvSDK;

namespace {

struct Size
{
    const char* name;
    int width;
    int height;
};
const Size kSizes[] = {{"360p", 640, 360}, {"720p", 1280, 720}, {"1080p", 1920, 1080}};

int64_t i420Bytes(const Size& size)
{
    return int64_t(size.width) * size.height * 3 / 2;
}

std::vector<unsigned char> framePixels(const Size& size)
{
    std::vector<unsigned char> pixels(size_t(i420Bytes(size)));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 31 + (i >> 11));
    return pixels;
}

ZkVideoFrame frameOf(const Size& size, std::vector<unsigned char>& pixels)
{
    ZkVideoFrame frame;
    frame.data = pixels.data();
    frame.size = int64_t(pixels.size());
    frame.width = size.width;
    frame.height = size.height;
    frame.aspectNum = 1;
    frame.aspectDen = 1;
    return frame;
}

// Hands out one prepared frame for every pull, as the SDK hands out its buffer.
class PullSdk : public NeutralKorvSDK
{
public:
    int getVideoFrame(const char*, bool, ZkVideoFrame& frame, ZkVideoFormat) override
    {
        frame = next;
        return 1;
    }

    ZkVideoFrame next;
};

PullSdk* pullSdk = nullptr;

// A window's tile: takes each pushed frame and lets it go again.
class Receiver : public QObject
{
public:
    void onFrame(const QString&, const SDKVideoFrameWrapper& frame)
    {
        checksum += frame.data.get()[frame.size - 1];
        ++frames;
    }

    unsigned checksum = 0;
    int frames = 0;
};

void plainCopy(benchmark::State& state, Size size)
{
    std::vector<unsigned char> source = framePixels(size);
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size()));
}

void push(benchmark::State& state, Size size)
{
    std::vector<unsigned char> pixels = framePixels(size);
    const ZkVideoFrame frame = frameOf(size, pixels);
    Receiver receiver;
    // As a window receives pushed frames: through a mailbox on its thread.
    SDKVideoFrameMailbox mailbox;
    mailbox.attach(KorvSdkAdaptor::getInstance());
    QObject::connect(&mailbox, &SDKVideoFrameMailbox::sigFrameReady, &receiver, &Receiver::onFrame);
    IKorvSDKCallbacks* callbacks = KorvSdkAdaptor::getInstance();
    for (auto _ : state) {
        callbacks->onVideoFrameReady("remote-source", frame);
        // As the event loop does: every posted event of the thread, which also
        // lets Qt drop the handled entries from its queue.
        QCoreApplication::sendPostedEvents();
    }
    if (receiver.frames != int(state.iterations()))
        state.SkipWithError("a pushed frame did not arrive");
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}

void pushCopyOnly(benchmark::State& state, Size size)
{
    std::vector<unsigned char> pixels = framePixels(size);
    const ZkVideoFrame frame = frameOf(size, pixels);
    for (auto _ : state) {
        SDKVideoFrameWrapper wrapper;
        benchmark::DoNotOptimize(wrapper.copyFrom(frame));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}

void pull(benchmark::State& state, Size size)
{
    std::vector<unsigned char> pixels = framePixels(size);
    pullSdk->next = frameOf(size, pixels);
    const QString source = QStringLiteral("remote-source");
    for (auto _ : state) {
        ZkVideoFrame frame;
        benchmark::DoNotOptimize(KorvSdkAdaptor::getInstance()->getVideoFrame(source, false, frame,
                                                                             ZkVideoFormatI420));
        benchmark::DoNotOptimize(frame.data);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}

// Prints the usual table, then each road's time relative to one memcpy.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_nanoseconds[QString::fromStdString(run.run_name.str())] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-6s %12s %14s %12s %16s\n", "frame", "memcpy", "push/memcpy", "copy/memcpy",
                    "pull/memcpy");
        for (const Size& size : kSizes) {
            const double copy = _time(size, "memcpy");
            if (copy <= 0)
                continue;
            std::printf("%-6s %10.1fus %13.3fx %11.3fx %15.4fx\n", size.name, copy / 1000.0,
                        _time(size, "push") / copy, _time(size, "push copy only") / copy,
                        _time(size, "pull") / copy);
        }
    }

private:
    double _time(const Size& size, const char* road) const
    {
        return m_nanoseconds.value(QStringLiteral("%1/%2").arg(QLatin1String(road), QLatin1String(size.name)), 0);
    }

    QMap<QString, double> m_nanoseconds;
};

} // namespace

int main(int argc, char* argv[])
{
    // Never touch the user's real settings or logs.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.path()));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    PullSdk sdk;
    pullSdk = &sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = data.path();
    KorvSdkAdaptor::getInstance()->init(configs);

    for (const Size& size : kSizes) {
        const std::string suffix = std::string("/") + size.name;
        benchmark::RegisterBenchmark(("memcpy" + suffix).c_str(), plainCopy, size);
        benchmark::RegisterBenchmark(("push" + suffix).c_str(), push, size);
        benchmark::RegisterBenchmark(("push copy only" + suffix).c_str(), pushCopyOnly, size);
        benchmark::RegisterBenchmark(("pull" + suffix).c_str(), pull, size);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
