// Start-up of the client against bare Qt Widgets windows built with the same
// Qt (bench_barewindow), one OpenGL-capable as Qt makes them by default and one
// raster as the client shows its first window: the time from starting the
// process to its first mapped window, and the resident memory of the process
// and all its children 10 s after the start (web engine helpers included).
// The limits hold against the raster one. Whole processes run in turns, bare
// windows then client, on the display in DISPLAY, which should be
// a display of its own with a window manager:
//   scripts/with-test-display.sh build/bin/bench_startup [rounds]
// The client runs as a new user of the standard edition would start it
// (ZK_EDITION=standard, a fresh home folder each time). Medians of the rounds
// are compared; one figure a line, with its limit.
// The start-up's design builds the page manager's hidden web view before the
// login window (the web engine and its helper processes start with it), so
// the limits hold against the bare raster window that builds the same view
// first; the figures against the bare raster window alone are printed for
// information.

#include "BenchFigure.h"
#include "BenchProcessGroup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

const int kSettleMs = 10000;
const int kMapTimeoutMs = 30000;

// A process's parent and resident kilobytes from /proc.
bool readProcess(pid_t pid, pid_t& parent, long& residentKb, QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    parent = 0;
    residentKb = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("PPid:"))
            parent = pid_t(line.mid(5).trimmed().toLong());
        else if (line.startsWith("VmRSS:"))
            residentKb = line.mid(6).trimmed().split(' ').value(0).toLong();
        else if (line.startsWith("Name:"))
            name = line.mid(5).trimmed();
    }
    return true;
}

struct Tree
{
    long residentKb = 0;
    int webHelpers = 0;
};

// The process and all its descendants.
Tree treeOf(pid_t top)
{
    struct Entry
    {
        pid_t pid;
        pid_t parent;
        long residentKb;
        QByteArray name;
    };
    std::vector<Entry> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLong(&number));
        Entry found{pid, 0, 0, {}};
        if (number && readProcess(pid, found.parent, found.residentKb, found.name))
            all.push_back(found);
    }
    Tree tree;
    std::vector<pid_t> members{top};
    for (size_t i = 0; i < members.size(); ++i) {
        for (const Entry& entry : all) {
            if (entry.pid == members[i]) {
                tree.residentKb += entry.residentKb;
                if (entry.name.startsWith("QtWebEngineProc"))
                    ++tree.webHelpers;
            }
            if (entry.parent == members[i])
                members.push_back(entry.pid);
        }
    }
    return tree;
}

struct Run
{
    double firstWindowMs = -1;
    Tree at10s;
};

// Starts the program in a process group of its own, measures it and ends the group.
Run measure(MapWatch& watch, const QString& program, const QProcessEnvironment& environment,
            const QByteArray& argument = QByteArray())
{
    Run run;
    double start = 0;
    const pid_t pid = startInGroup(watch, program, environment, argument, true, start);
    if (!pid)
        return run;
    if (watch.waitForMap(start + kMapTimeoutMs))
        run.firstWindowMs = nowMs() - start;
    const double settleLeft = start + kSettleMs - nowMs();
    if (settleLeft > 0)
        usleep(useconds_t(settleLeft * 1000));
    run.at10s = treeOf(pid);
    endGroup(pid);
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bare = folder + QStringLiteral("/bench_barewindow");
    const QString bareWeb = folder + QStringLiteral("/bench_barewebwindow");
    const QString client = folder + QStringLiteral("/mivolane");

    MapWatch watch;
    if (!watch.open()) {
        std::fprintf(stderr, "bench_startup needs a display (scripts/with-test-display.sh)\n");
        return 1;
    }

    std::vector<double> bareMs, clientMs, bareKb, clientKb, rasterMs, rasterKb, webMs, webKb;
    int webHelpers = 0;
    int designHelpers = 0;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        setBenchHome(environment, home.path());

        const Run plain = measure(watch, bare, environment);
        const Run raster = measure(watch, bare, environment, "--raster");
        const Run designed = measure(watch, bareWeb, environment);
        environment.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
        const Run full = measure(watch, client, environment);
        std::printf("round %d: bare OpenGL %.0f ms %ld KiB, bare raster %.0f ms %ld KiB, client %.0f ms %ld KiB, "
                    "web engine helpers %d\n",
                    round + 1, plain.firstWindowMs, plain.at10s.residentKb, raster.firstWindowMs,
                    raster.at10s.residentKb, full.firstWindowMs, full.at10s.residentKb, full.at10s.webHelpers);
        std::fflush(stdout);
        std::printf("round %d: bare raster window with a web view built first %.0f ms %ld KiB, web engine "
                    "helpers %d\n",
                    round + 1, designed.firstWindowMs, designed.at10s.residentKb, designed.at10s.webHelpers);
        if (plain.firstWindowMs < 0 || raster.firstWindowMs < 0 || full.firstWindowMs < 0 ||
            designed.firstWindowMs < 0) {
            std::fprintf(stderr, "a window did not map within %d ms\n", kMapTimeoutMs);
            return 1;
        }
        bareMs.push_back(plain.firstWindowMs);
        clientMs.push_back(full.firstWindowMs);
        bareKb.push_back(double(plain.at10s.residentKb));
        rasterMs.push_back(raster.firstWindowMs);
        rasterKb.push_back(double(raster.at10s.residentKb));
        clientKb.push_back(double(full.at10s.residentKb));
        webHelpers = qMax(webHelpers, full.at10s.webHelpers);
        webMs.push_back(designed.firstWindowMs);
        webKb.push_back(double(designed.at10s.residentKb));
        designHelpers = qMax(designHelpers, designed.at10s.webHelpers);
    }

    std::printf("\nbare OpenGL window first window: %.0f ms, resident at 10 s: %.1f MiB (medians of %d)\n",
                median(bareMs), median(bareKb) / 1024, rounds);
    std::printf("bare raster window first window: %.0f ms, resident at 10 s: %.1f MiB\n", median(rasterMs),
                median(rasterKb) / 1024);
    std::printf("client first window: %.0f ms, resident at 10 s with children: %.1f MiB\n", median(clientMs),
                median(clientKb) / 1024);
    std::printf("time to first window, client / bare OpenGL window: %.3f\n", median(clientMs) / median(bareMs));
    std::printf("resident memory at 10 s with children, client / bare OpenGL window: %.3f\n",
                median(clientKb) / median(bareKb));
    std::printf("time to first window, client / bare raster window: %.3f (information)\n",
                median(clientMs) / median(rasterMs));
    std::printf("resident memory at 10 s with children, client / bare raster window: %.3f (information)\n",
                median(clientKb) / median(rasterKb));
    std::printf("web engine helper processes at the login window: %d, of the bare window with a web view: %d\n",
                webHelpers, designHelpers);
    bool kept = printFigure("time to first window, client / bare raster window with a web view built first",
                            median(clientMs) / median(webMs), 2.2);
    kept = printFigure("resident memory at 10 s with children, client / bare raster window with a web view "
                       "built first",
                       median(clientKb) / median(webKb), 1.8) &&
           kept;
    kept = printFigure("web engine helper processes at the login window beyond the web view's", webHelpers - designHelpers,
                       0) &&
           kept;
    return kept ? 0 : 2;
}
