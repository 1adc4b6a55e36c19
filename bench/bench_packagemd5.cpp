// The upgrade package's MD5, read in blocks, against the system's md5sum on
// the same 256 MiB file. Ends with the time ratio (should stay within 1.3)
// and the growth of the resident set while hashing (should stay under 16 MiB).

#include "upgrade/ZkUpgradePackage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
// Writes a patterned file, hashes it once to see how far memory grows, then lets the benchmark
// library time the in-process hash and the md5sum program on it. The reporter catches both times
// as they are printed and leaves them in the globals, from which main works out the ratio once the
// runs are over.
constexpr qint64 kFileSize = 256LL * 1024 * 1024;

// Benchmark functions receive only their state, so the path reaches them through this pointer;
// main sets it before the runs, and the string it points to lives until main returns.
QString* packagePath = nullptr;
double md5sumSeconds = 0;
double streamedSeconds = 0;

long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The field is passed with its colon: for "VmRSS:", a line ending in "5120 kB" is cut after
    // the name, trimmed and split at the space, giving 5120.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void BM_StreamedMd5(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZkUpgradePackage::fileMd5(*packagePath));
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_Md5sum(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("md5sum"), {*packagePath});
        // Waits without a time limit, since the default of 30 s could cut a slow run short.
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

BENCHMARK(BM_StreamedMd5)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->MinTime(3);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Both benchmarks report in milliseconds, hence the division; another unit there would
            // need another divisor here.
            const double seconds = run.GetAdjustedRealTime() / 1000.0;
            if (run.benchmark_name().find("StreamedMd5") != std::string::npos)
                streamedSeconds = seconds;
            else
                md5sumSeconds = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("package.deb"));
    {
        // The inner scope closes the file, so that buffered blocks are written out before anything
        // hashes it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((i * 131) ^ (i >> 7));
        for (qint64 written = 0; written < kFileSize; written += block.size())
            file.write(block);
    }
    packagePath = &path;

    const long before = statusKiB("VmRSS:");
    ZkUpgradePackage::fileMd5(path);
    // VmHWM is the process's highest resident size so far and does not fall back by itself, so it
    // is read before the benchmarks can raise it. From 40960 KiB before to a peak of 45056 KiB,
    // the growth is 4.0 MiB.
    const long peak = statusKiB("VmHWM:");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nstreamed / md5sum: %.2f (limit 1.30)\n", md5sumSeconds > 0 ? streamedSeconds / md5sumSeconds : 0.0);
    std::printf("resident growth while hashing: %.1f MiB (limit 16)\n", (peak - before) / 1024.0);
    return 0;
}
