// Many starts of the client in a row on a loaded machine, each of which must
// map its first window within 10 s: a start that shows nothing happens once
// in a few dozen starts at most, so only a long run finds it. Run it on a
// display of its own with a window manager:
//   scripts/with-test-display.sh build/bin/bench_startloop [starts] [burners]
// `burners` processes spin beside the starts (by default one for each
// processor it may run on, as taskset gives them; 0 for none). The client runs as the standard edition with the calendar
// add-in's link on a free port, alternately with a fresh home and with the
// home of the start before. Each start is ended 3 s after its window maps,
// once it has seen that a window stays on screen. A start
// whose window the start-up watchdog had to show counts as late; one that
// maps nothing within 10 s fails the run, and its home is kept for reading.

#include "BenchFigure.h"
#include "BenchProcessGroup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int kMapTimeoutMs = 10000;
// How long a mapped window must stay on screen.
const int kStayMs = 3000;
const char kWatchdogLine[] = "start-up watchdog";

// Processes that keep every processor busy until they are ended.
class Burners
{
public:
    explicit Burners(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~Burners()
    {
        for (pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> m_pids;
};

// The processors this process may run on: under taskset, fewer than the
// machine has.
int allowedProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return 1;
    return qMax(1, CPU_COUNT(&allowed));
}

QByteArray clientLog(const QString& home)
{
    QFile file(home + QStringLiteral("/.local/share/mivolane/log/rtcsdk.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Start
{
    double firstWindowMs = -1;
    bool stillMapped = false;
    bool exited = false;
};

Start startOnce(MapWatch& watch, const QString& program, const QProcessEnvironment& environment)
{
    Start start;
    double begin = 0;
    const pid_t pid = startInGroup(watch, program, environment, QByteArray(), false, begin);
    if (!pid)
        return start;
    if (watch.waitForMap(begin + kMapTimeoutMs)) {
        start.firstWindowMs = nowMs() - begin;
        // A window that goes again at once is not a start that shows something.
        start.stillMapped = watch.mappedAt(nowMs() + kStayMs) > 0;
    }
    start.exited = waitpid(pid, nullptr, WNOHANG) == pid;
    endGroup(pid, start.exited);
    return start;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 200;
    const int burnerCount = argc > 2 ? qMax(0, QByteArray(argv[2]).toInt()) : allowedProcessors();
    const QString client = QCoreApplication::applicationDirPath() + QStringLiteral("/mivolane");

    MapWatch watch;
    if (!watch.open()) {
        std::fprintf(stderr, "bench_startloop needs a display (scripts/with-test-display.sh)\n");
        return 1;
    }
    Burners burners(burnerCount);

    std::unique_ptr<QTemporaryDir> home;
    int shown = 0;
    int late = 0;
    double slowestMs = 0;
    for (int round = 0; round < starts; ++round) {
        if (!home || round % 2 == 0)
            home = std::make_unique<QTemporaryDir>();
        const QString homePath = home->path();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        setBenchHome(environment, homePath);
        environment.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
        const qint64 logBefore = clientLog(homePath).size();

        const Start start = startOnce(watch, client, environment);
        const QByteArray log = clientLog(homePath).mid(logBefore);
        if (start.firstWindowMs < 0 || !start.stillMapped) {
            home->setAutoRemove(false);
            std::printf("start %d: %s%s; its home is kept at %s\n", round + 1,
                        start.firstWindowMs < 0 ? "no window within 10 s" : "no window left on screen after 3 s",
                        start.exited ? " (the client had ended)" : "", qPrintable(homePath));
            break;
        }
        ++shown;
        slowestMs = qMax(slowestMs, start.firstWindowMs);
        if (log.contains(kWatchdogLine)) {
            ++late;
            std::printf("start %d: shown by the watchdog after %.0f ms\n", round + 1, start.firstWindowMs);
        }
        if ((round + 1) % 10 == 0) {
            std::printf("%d starts, each window mapped; slowest %.0f ms\n", round + 1, slowestMs);
            std::fflush(stdout);
        }
    }

    std::printf("\nstarts with a window within %d ms: %d of %d (%d burners beside); slowest %.0f ms\n", kMapTimeoutMs,
                shown, starts, burnerCount, slowestMs);
    bool kept = printFloorFigure(QByteArray("starts that mapped their window within 10 s, of ") +
                                     QByteArray::number(starts),
                                 shown, starts);
    kept = printFigure("starts the watchdog had to show", late, 0) && kept;
    return kept ? 0 : 2;
}
