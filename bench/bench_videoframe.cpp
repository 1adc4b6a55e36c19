// The two roads of a video frame through the SDK adaptor, for 360p, 720p and
// 1080p I420 frames, each against one plain memcpy of the same bytes:
// - push: on the SDK's thread the callback copies the frame once into a
//   shared buffer and emits it, queued to the one receiver, which runs its
//   own (default, GLib) event loop on the main thread meanwhile, as a window
//   taking the adaptor's frames does.
//   Timed on the SDK's thread, with the receiver's CPU time per pushed frame
//   beside;
// - pull: a renderer asks for the newest frame and gets the SDK's buffer after
//   the adaptor has checked its size (no copy).
// Ends with each road's cost as a ratio to the memcpy, one figure a line; the
// push road should stay within 1.2 times one copy at 720p and 1080p and 1.5
// times at 360p, where the hand-off weighs more beside a smaller copy.

#include "BenchDefaults.h"
#include "BenchFigure.h"
#include "BenchScratchHome.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <atomic>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <thread>
#include <vector>

using namespace KorvSDK;

namespace {

struct Size
{
    const char* name;
    int width;
    int height;
    double pushLimit;
};
const Size kSizes[] = {{"360p", 640, 360, 1.5}, {"720p", 1280, 720, 1.2}, {"1080p", 1920, 1080, 1.2}};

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

// A window's tile on the main thread: takes the newest pushed frame of its
// source when woken, and notes which frame it was.
class Receiver : public QObject
{
public:
    void onFrame(const QString&, const SDKVideoFrameWrapper& frame)
    {
        std::memcpy(&m_newest, frame.data.get(), sizeof(m_newest));
        newest.store(m_newest, std::memory_order_release);
    }

    std::atomic<unsigned> newest{0};

private:
    unsigned m_newest = 0;
};

Receiver* receiver = nullptr;
clockid_t receiverClock = CLOCK_THREAD_CPUTIME_ID;

double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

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
    IKorvSDKCallbacks* callbacks = KorvSdkAdaptor::getInstance();
    const double receiverCpuBefore = cpuMs(receiverClock);
    unsigned number = receiver->newest.load();
    for (auto _ : state) {
        // Each frame carries its number, so that the receiver's newest is known.
        ++number;
        std::memcpy(pixels.data(), &number, sizeof(number));
        callbacks->onVideoFrameReady("remote-source", frame);
    }
    while (receiver->newest.load(std::memory_order_acquire) != number)
        std::this_thread::yield();
    const double frames = double(state.iterations());
    state.counters["receiver us/frame"] = (cpuMs(receiverClock) - receiverCpuBefore) * 1000.0 / frames;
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
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            const QString name = QString::fromStdString(run.run_name.str());
            m_nanoseconds[name] = run.GetAdjustedRealTime();
            const auto wakes = run.counters.find("wakes/frame");
            if (wakes != run.counters.end())
                m_wakes[name] = wakes->second.value;
            const auto receiverUs = run.counters.find("receiver us/frame");
            if (receiverUs != run.counters.end())
                m_receiverUs[name] = receiverUs->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Size& size : kSizes) {
            const double copy = _time(size, "memcpy");
            if (copy <= 0)
                continue;
            const QString push = QStringLiteral("push/%1").arg(QLatin1String(size.name));
            const QByteArray name = QByteArray(size.name);
            printFigure(name + " push road / memcpy", _time(size, "push") / copy, size.pushLimit);
            std::printf("%s memcpy: %.1f us\n", name.constData(), copy / 1000.0);
            std::printf("%s copy alone / memcpy: %.3f (for comparison)\n", name.constData(),
                        _time(size, "push copy only") / copy);
            std::printf("%s pull road / memcpy: %.4f (for comparison)\n", name.constData(), _time(size, "pull") / copy);
            printFigure(name + " receiver wake-ups per pushed frame", m_wakes.value(push), 1);
            std::printf("%s receiver cpu per pushed frame / memcpy: %.3f (for comparison)\n", name.constData(),
                        m_receiverUs.value(push) * 1000.0 / copy);
        }
    }

private:
    double _time(const Size& size, const char* road) const
    {
        return m_nanoseconds.value(QStringLiteral("%1/%2").arg(QLatin1String(road), QLatin1String(size.name)), 0);
    }

    QMap<QString, double> m_nanoseconds;
    QMap<QString, double> m_wakes;
    QMap<QString, double> m_receiverUs;
};

} // namespace

int main(int argc, char* argv[])
{
    BenchScratchHome data;
    QCoreApplication app(argc, argv);
    BenchDefaults defaults(argc, argv);
    benchmark::Initialize(defaults.argc(), defaults.argv());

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

    // The receiver lives on this thread, whose event loop runs while the
    // benchmarks push from theirs, as the SDK does.
    Receiver frameReceiver;
    QObject::connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigVideoFrameReady, &frameReceiver,
                     &Receiver::onFrame);
    receiver = &frameReceiver;
    pthread_getcpuclockid(pthread_self(), &receiverClock);

    RatioReporter reporter;
    std::thread benchmarks([&app, &reporter]() {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    benchmarks.join();
    benchmark::Shutdown();
    return 0;
}
