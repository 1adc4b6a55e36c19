// Reading and writing speed of the JSON helpers on messages shaped like the
// client's own traffic: a meeting notice, a roster page, a long chat text.
// Writing is paired with QJsonDocument writing the same data (made into a
// document beforehand, so that only the writing is compared); ends with the
// ratios and how writing grows from 16 to 256 participants, in CPU time (the
// machine may be shared).

#include "BenchDefaults.h"
#include "BenchFigure.h"
#include "app/QtJson.h"

#include <QJsonDocument>
#include <QMap>
#include <benchmark/benchmark.h>

namespace {

// Times QtJson's writing and parsing on built sample values, and QJsonDocument's writing on the
// same values. The BM_ functions build a roster, a chat message or nested brackets and, apart from
// the nesting case, hand it to a shared timing loop, so building the data stays outside the timed
// part. RatioReporter keeps one CPU time per benchmark name as results arrive and, once the runs
// are over, looks them up by name to print the ratios. The registered names and arguments
// therefore have to match the strings in Finalize.
QVariantMap participant(int index)
{
    return QVariantMap{
        {"uri", QStringLiteral("sip:%1@meeting.example.org").arg(100000 + index)},
        {"displayName", QString::fromUtf8("参会者 %1").arg(index)},
        {"audioMuted", index % 2 == 0},
        {"videoMuted", index % 3 == 0},
        {"role", index == 0 ? 1 : 0},
        {"joinTime", Q_UINT64_C(1700000000000) + index},
        {"volume", 0.5 + index / 1000.0},
    };
}

QVariantMap roster(int participants)
{
    QVariantList list;
    for (int i = 0; i < participants; ++i)
        list.append(participant(i));
    return QVariantMap{{"confNo", "9012345678"}, {"participants", list}, {"total", participants}};
}

QVariantMap chatMessage()
{
    // Quotes, tabs and newlines need escaping in JSON and the Chinese characters are multi-byte in
    // UTF-8, so the writer cannot simply copy the text through.
    QString body;
    for (int i = 0; i < 50; ++i)
        body += QString::fromUtf8("Line %1 of a chat message \"quoted\", with 中文 and a tab\t.\n").arg(i);
    return QVariantMap{{"content", body}, {"sendtime", Q_UINT64_C(1700000000123)}, {"type", 1}};
}

void serializeValue(benchmark::State& state, const QVariant& value)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = QtJson::serialize(value);
        // Keeps the compiler from dropping a result that is otherwise used only for its size.
        benchmark::DoNotOptimize(text.constData());
        bytes += text.size();
    }
    state.SetBytesProcessed(bytes);
}

// QJsonDocument's writing alone: the document is made from the variant beforehand.
void serializeWithQt(benchmark::State& state, const QVariant& value)
{
    const QJsonDocument document = QJsonDocument::fromVariant(value);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Compact leaves out indentation and line breaks, which would add bytes to write.
        const QByteArray text = document.toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(text.constData());
        bytes += text.size();
    }
    state.SetBytesProcessed(bytes);
}

void parseValue(benchmark::State& state, const QVariant& value)
{
    const QString text = QtJson::serializeStr(value);
    for (auto _ : state) {
        bool success = false;
        const QVariant parsed = QtJson::parse(text, success);
        benchmark::DoNotOptimize(parsed);
        if (!success)
            state.SkipWithError("parse failed");
    }
    // The QString holds UTF-16, so its length is not a byte count; converting to UTF-8 gives a
    // rate in the same unit as the writing benchmarks.
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

void BM_SerializeRoster(benchmark::State& state)
{
    serializeValue(state, roster(int(state.range(0))));
}
// Finalize reads the 16 and 256 results; without either argument the figures that use it are left
// out with no message.
BENCHMARK(BM_SerializeRoster)->Arg(1)->Arg(16)->Arg(256);

void BM_SerializeRosterQJsonDocument(benchmark::State& state)
{
    serializeWithQt(state, roster(int(state.range(0))));
}
BENCHMARK(BM_SerializeRosterQJsonDocument)->Arg(1)->Arg(16)->Arg(256);

void BM_ParseRoster(benchmark::State& state)
{
    parseValue(state, roster(int(state.range(0))));
}
BENCHMARK(BM_ParseRoster)->Arg(1)->Arg(16)->Arg(256);

void BM_SerializeChatText(benchmark::State& state)
{
    serializeValue(state, chatMessage());
}
BENCHMARK(BM_SerializeChatText);

void BM_SerializeChatTextQJsonDocument(benchmark::State& state)
{
    serializeWithQt(state, chatMessage());
}
BENCHMARK(BM_SerializeChatTextQJsonDocument);

void BM_ParseChatText(benchmark::State& state)
{
    parseValue(state, chatMessage());
}
BENCHMARK(BM_ParseChatText);

void BM_ParseDeepNesting(benchmark::State& state)
{
    const int depth = int(state.range(0));
    // Depth 64 gives 64 opening and 64 closing brackets, 128 characters around an empty innermost
    // array.
    const QString text = QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
    for (auto _ : state) {
        bool success = false;
        benchmark::DoNotOptimize(QtJson::parse(text, success));
    }
}
// The deeper case follows QtJson's own constant, so it moves when that limit changes.
BENCHMARK(BM_ParseDeepNesting)->Arg(64)->Arg(QtJson::maxNestingDepth);

// Prints the usual table, then the figures with their limits.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, single runs and their median share one run_name; the aggregates
            // are reported after the runs, so the median overwrites them. Without repetitions the
            // single run's time stays.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_nanoseconds[QString::fromStdString(run.run_name.str())] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        const double roster16 = _time("BM_SerializeRoster/16");
        const double roster256 = _time("BM_SerializeRoster/256");
        const double qtRoster256 = _time("BM_SerializeRosterQJsonDocument/256");
        const double chat = _time("BM_SerializeChatText");
        const double qtChat = _time("BM_SerializeChatTextQJsonDocument");
        // A time of 0 means the benchmark did not run, for example when filtered out; the check
        // also avoids dividing by zero.
        if (roster256 > 0 && qtRoster256 > 0)
            printFigure("write 256-participant roster, QtJson / QJsonDocument", roster256 / qtRoster256, 1.1);
        if (chat > 0 && qtChat > 0)
            printFigure("write chat text, QtJson / QJsonDocument", chat / qtChat, 1.2);
        // Linear growth gives 1.0: if 16 participants take 16 us and 256 take 320 us, the figure
        // is 1.25 / 1 = 1.25.
        if (roster16 > 0 && roster256 > 0)
            printFigure("write time per participant, 256 / 16", (roster256 / 256) / (roster16 / 16), 1.3);
    }

private:
    double _time(const char* name) const { return m_nanoseconds.value(QString::fromLatin1(name), 0); }

    // CPU time per iteration by full run name, argument included, as in BM_SerializeRoster/16.
    QMap<QString, double> m_nanoseconds;
};

} // namespace

int main(int argc, char* argv[])
{
    BenchDefaults defaults(argc, argv);
    benchmark::Initialize(defaults.argc(), defaults.argv());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
