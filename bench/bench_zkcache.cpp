// Typed settings reads and writes through ZkCache, against the same operations
// on a raw MMKV store and on QSettings. ZkCache is called as the client calls
// it, with the key made by its ZkCacheKey function on every call. Ends with the
// ratios per operation; ZkCache reads should stay within 1.5 times raw MMKV,
// per-user keys included. QSettings only queues writes in memory until it
// syncs, so its write figures do not include storing them. Ratios are of CPU
// time, which other work on a shared machine disturbs least.

#include "BenchDefaults.h"
#include "BenchFigure.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"

#include <MMKV.h>
#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Values run from 0 without gaps: main counts from GetBool to SetString and uses each value as an
// index into operationNames, so a new operation needs a name at the same position. One added after
// SetString also needs a new loop end.
enum Operation
{
    GetBool,
    SetBool,
    GetInt32,
    SetInt32,
    GetString,
    SetString
};
// Same order as Operation. The names start the benchmark names and are the lookup keys in
// Finalize, which takes a leading 'g' as a read, so the first letter decides whether a limit
// applies.
const char* const operationNames[] = {"getBool", "setBool", "getInt32", "setInt32", "getString", "setString"};

// The same values and encryption for every backend.
struct Fixture
{
    // Both stores are set in main before the benchmarks run. The fixture only points at them and
    // frees neither.
    MMKV* raw = nullptr;
    QSettings* settings = nullptr;
    QString text = QStringLiteral("meeting.example.com");
};

// Points at a local of main, which stays alive while RunSpecifiedBenchmarks runs there. The raw
// MMKV and QSettings loops depend on it.
Fixture* fixture = nullptr;

using KeyFunction = QString (*)();

// The keys come as functions, not strings, so that making the key is part of each timed call. The
// bool and int32 operations share flagKey, and only the string operations use textKey.
void zkCache(benchmark::State& state, Operation operation, KeyFunction flagKey, KeyFunction textKey)
{
    ZkCache* cache = ZkCache::instance();
    int i = 0;
    for (auto _ : state) {
        switch (operation) {
        case GetBool:
            benchmark::DoNotOptimize(cache->getBool(flagKey(), false));
            break;
        case SetBool:
            // The value alternates, true for i = 1 and false for i = 2, so each write differs from
            // the one before. The cast matters because ++i & 1 is an int, which would be passed as
            // a number.
            cache->set(bool(++i & 1), flagKey());
            break;
        case GetInt32:
            benchmark::DoNotOptimize(cache->getInt32(flagKey(), 0));
            break;
        case SetInt32:
            cache->set(++i, flagKey());
            break;
        case GetString:
            benchmark::DoNotOptimize(cache->getString(textKey()));
            break;
        case SetString:
            cache->set(fixture->text, textKey());
            break;
        }
    }
}

// Raw MMKV with ready-made key bytes; texts still end up as QString, as callers need them.
void rawMmkv(benchmark::State& state, Operation operation, const std::string& flagKey,
             const std::string& textKey)
{
    MMKV* store = fixture->raw;
    int i = 0;
    for (auto _ : state) {
        switch (operation) {
        case GetBool:
            benchmark::DoNotOptimize(store->getBool(flagKey, false));
            break;
        case SetBool:
            store->set(bool(++i & 1), flagKey);
            break;
        case GetInt32:
            benchmark::DoNotOptimize(store->getInt32(flagKey, 0));
            break;
        case SetInt32:
            store->set(int32_t(++i), flagKey);
            break;
        case GetString: {
            // A new string per iteration, so its allocation and the conversion to QString count in
            // the raw figure. The c_str() form ends the text at its first NUL.
            std::string result;
            store->getString(textKey, result);
            benchmark::DoNotOptimize(QString::fromUtf8(result.c_str()));
            break;
        }
        case SetString:
            // The conversion to UTF-8 stays inside the loop, as a caller holding a QString has to
            // pay for it too.
            store->set(fixture->text.toStdString(), textKey);
            break;
        }
    }
}

void qSettings(benchmark::State& state, Operation operation, const QString& flagKey, const QString& textKey)
{
    QSettings* settings = fixture->settings;
    int i = 0;
    for (auto _ : state) {
        switch (operation) {
        case GetBool:
            benchmark::DoNotOptimize(settings->value(flagKey, false).toBool());
            break;
        case SetBool:
            settings->setValue(flagKey, bool(++i & 1));
            break;
        case GetInt32:
            benchmark::DoNotOptimize(settings->value(flagKey, 0).toInt());
            break;
        case SetInt32:
            settings->setValue(flagKey, ++i);
            break;
        case GetString:
            benchmark::DoNotOptimize(settings->value(textKey).toString());
            break;
        case SetString:
            settings->setValue(textKey, fixture->text);
            break;
        }
    }
}

// Prints the usual table, then each operation's cost relative to raw MMKV.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                // Single runs and the median share one run name, so each entry overwrites the
                // last. The library reports aggregates after the single runs, which leaves the
                // median in the map.
                m_nanoseconds[QString::fromStdString(run.run_name.str())] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const char* operation : operationNames) {
            const double raw = time(operation, "raw MMKV");
            const double cache = time(operation, "ZkCache");
            const double user = time(operation, "ZkCache user");
            const double settings = time(operation, "QSettings");
            // A benchmark left out, for example by a filter on the command line, reads as 0.
            // Skipping the operation avoids dividing by it.
            if (raw <= 0 || cache <= 0) {
                continue;
            }
            // Writes store through the library's own path, reads are the hot ones.
            const bool read = operation[0] == 'g';
            const QByteArray name = QByteArray(operation);
            if (read) {
                // With raw MMKV at 100 ns and ZkCache at 130 ns the figure is 1.3, against the
                // limit of 1.5.
                printFigure(name + " ZkCache / raw MMKV", cache / raw, 1.5);
                printFigure(name + " ZkCache per-user key / raw MMKV", user / raw, 1.5);
            } else {
                std::printf("%s ZkCache / raw MMKV: %.3f (no limit)\n", name.constData(), cache / raw);
                std::printf("%s ZkCache per-user key / raw MMKV: %.3f (no limit)\n", name.constData(), user / raw);
            }
            std::printf("%s QSettings / raw MMKV: %.3f (for comparison)\n", name.constData(), settings / raw);
        }
    }

private:
    // Builds the name exactly as main registers it, such as "getBool/raw MMKV". A backend renamed
    // in only one of the two places would be found as 0.
    double time(const char* operation, const char* backend) const
    {
        return m_nanoseconds.value(
            QStringLiteral("%1/%2").arg(QLatin1String(operation), QLatin1String(backend)), 0);
    }

    QMap<QString, double> m_nanoseconds;
};

} // namespace

int main(int argc, char* argv[])
{
    // Never touch the user's real settings.
    QTemporaryDir data;
    // Set before the application object and the first ZkCache::instance() call, so that paths
    // looked up from these variables lead into the temporary folder. That folder is declared first
    // and so removed last, after the QSettings object has written its file.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.path()));
    QCoreApplication app(argc, argv);
    BenchDefaults defaults(argc, argv);
    benchmark::Initialize(defaults.argc(), defaults.argv());

    Fixture setup;
    fixture = &setup;
    const QString appFlag = ZkCacheKey::enterSound();
    const QString appText = ZkCacheKey::serverName();
    const QString userFlag = ZkCacheKey::videoMirror();
    const QString userText = ZkCacheKey::localRecordingFilePath();
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(1);
    // Each key gets a value before timing, so the reads find an entry instead of falling back to
    // the default.
    for (const QString& key : {appFlag, userFlag}) {
        cache->set(true, key);
    }
    for (const QString& key : {appText, userText}) {
        cache->set(setup.text, key);
    }

    // The raw store and QSettings use only the application-wide pair of keys. The per-user ratios
    // are therefore taken against the same raw figure as the others.
    const std::string rawFlag = appFlag.toStdString();
    const std::string rawText = appText.toStdString();
    std::string rawFolder = QDir(data.path()).filePath(QStringLiteral("raw")).toStdString();
    std::string cryptKey = "0123456789abcdef0123456789abcdef";
    setup.raw = MMKV::mmkvWithID("raw", MMKV_SINGLE_PROCESS, &cryptKey, &rawFolder);
    setup.raw->set(true, rawFlag);
    setup.raw->set(setup.text.toStdString(), rawText);

    QSettings settings(QDir(data.path()).filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
    setup.settings = &settings;
    settings.setValue(appFlag, true);
    settings.setValue(appText, setup.text);

    // Registers four benchmarks per operation, 24 in all. They run in this order by default, so
    // getInt32 reads the flag key after setBool has written it.
    for (int operation = GetBool; operation <= SetString; ++operation) {
        const Operation op = Operation(operation);
        const std::string prefix = std::string(operationNames[op]) + "/";
        benchmark::RegisterBenchmark((prefix + "ZkCache").c_str(), zkCache, op, &ZkCacheKey::enterSound,
                                     &ZkCacheKey::serverName);
        benchmark::RegisterBenchmark((prefix + "ZkCache user").c_str(), zkCache, op, &ZkCacheKey::videoMirror,
                                     &ZkCacheKey::localRecordingFilePath);
        benchmark::RegisterBenchmark((prefix + "raw MMKV").c_str(), rawMmkv, op, rawFlag, rawText);
        benchmark::RegisterBenchmark((prefix + "QSettings").c_str(), qSettings, op, appFlag, appText);
    }

    RatioReporter reporter;
    // Calls ReportRuns as results arrive and Finalize at the end, which prints the ratios.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
