// The client as a user runs it, against the stand-in service on the display in
// DISPLAY (scripts/with-test-display.sh build/bin/bench_running [rounds]):
// signed in as the demo account, the wake-ups of all its threads over 30 s at
// the home window with nothing happening, then its resident memory in meeting
// 90001 once the call settled, the meeting window made 1920x1080 as a user's
// full-HD screen shows it. The client has a home of its own, and so its own
// runtime folder: no other test's or bench's client joins its meeting. While the wake-ups are counted a window of the
// bench holds the focus: the home window stays in view, and its text cursor,
// which blinks only in the active window, is left out. Medians of the rounds hold the limits; the
// threads that woke most are listed, to show where the wake-ups come from.
// Then, in a client of its own at scale 1.25 as a full-HD desktop has it,
// meeting 90020 at 1920x1080: the wake-ups a second and the share of a core
// it takes in its first view (the speaker above a strip) and in the gallery.
// The tiles draw with OpenGL, one context and one 40 ms timer each, and the
// start-up builds a hidden web view, all by design: where no GPU is, Mesa
// rasterises the tiles in software. So the limits are the ones written for
// the client's own work plus what that design costs drawn plainly: the memory
// of bench_plaingl showing 90001's five tiles and of bench_barewebwindow, each
// over a bare raster window's, and the share of a core bench_plaingl takes
// for 90020's sixteen gallery tiles at scale 1.25.

#include "BenchFigure.h"
#include "support/StartedClient.h"
#include "support/X11Tools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMap>
#include <QProcess>
#include <QVector>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <unistd.h>
#include <cstdio>
#include <vector>

namespace {

const QString kAppTitle = QStringLiteral("视频会议插件");
const int kIdleSettleMs = 10000;
const int kIdleCountMs = 30000;
const int kMeetingSettleMs = 15000;
const QSize kMeetingSize(1920, 1080);
const int kVideoCountMs = 10000;
// Times each thread went to sleep (and so woke again), by thread id, by thread id, each with the thread's name.
QMap<QString, QPair<QByteArray, long>> switchesOf(qint64 pid)
{
    QMap<QString, QPair<QByteArray, long>> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QByteArray name;
        long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = line.mid(5).trimmed();
            else if (line.startsWith("voluntary_ctxt_switches:"))
                switches = line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
        threads.insert(tid, {name, switches});
    }
    return threads;
}

long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

long rollupKb(qint64 pid, const char* field)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Resident kilobytes by what is mapped (a library's or file's name, else the
// kind of anonymous memory), largest first: where a meeting's memory lies.
std::vector<std::pair<long, QByteArray>> residentByMapping(qint64 pid)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    QMap<QByteArray, long> kb;
    if (smaps.open(QIODevice::ReadOnly)) {
        QByteArray current;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            if (line.startsWith("Rss:")) {
                kb[current] += line.mid(4).trimmed().split(' ').value(0).toLong();
            } else if (!line.isEmpty() && line.contains('-') && !line.endsWith("kB")) {
                // "start-end perms offset dev inode [path]"
                const QList<QByteArray> fields = line.simplified().split(' ');
                const QByteArray path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray("[anonymous]");
                current = path.mid(path.lastIndexOf('/') + 1);
            }
        }
    }
    std::vector<std::pair<long, QByteArray>> sorted;
    for (auto it = kb.cbegin(); it != kb.cend(); ++it)
        sorted.push_back({it.value(), it.key()});
    std::sort(sorted.rbegin(), sorted.rend());
    return sorted;
}

// CPU time of the whole process so far, in milliseconds.
double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis: utime and stime are the
    // 12th and 13th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Busy
{
    double wakeupsPerSecond = 0;
    double shareOfCore = 0;
    QByteArray busiest;
};

// The client's wake-ups a second and share of a core over countMs, and the
// threads that woke most.
Busy measureBusy(qint64 pid, int countMs)
{
    const auto before = switchesOf(pid);
    const double cpuBefore = cpuMs(pid);
    QTest::qWait(countMs);
    const double cpuSpent = cpuMs(pid) - cpuBefore;
    const auto after = switchesOf(pid);
    long total = 0;
    std::vector<std::pair<long, QByteArray>> byThread;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const long woke = it.value().second - before.value(it.key()).second;
        total += woke;
        byThread.push_back({woke, it.value().first + " (" + it.key().toLatin1() + ")"});
    }
    std::sort(byThread.rbegin(), byThread.rend());
    Busy busy;
    busy.wakeupsPerSecond = total * 1000.0 / countMs;
    busy.shareOfCore = cpuSpent / countMs;
    for (size_t i = 0; i < byThread.size() && i < 5; ++i)
        busy.busiest += " " + byThread[i].second + " " +
                        QByteArray::number(byThread[i].first * 1000.0 / countMs, 'f', 2) + "/s";
    return busy;
}

// Meeting 90020 in a client at scale 1.25 (the desktop's resolution says
// 120 dpi), its window at 1920x1080: first its speaker view, then its
// gallery. False when a step failed, which is told on standard error.
bool measure90020(int round, Busy& speakerView, Busy& gallery)
{
    QTemporaryDir tools;
    QFile xrdb(tools.filePath(QStringLiteral("xrdb")));
    if (xrdb.open(QIODevice::WriteOnly)) {
        xrdb.write("#!/bin/sh\nprintf 'Xft.dpi:\\t120\\n'\n");
        xrdb.close();
        xrdb.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    StartedClient run(options);
    if (!run.isRunning()) {
        std::fprintf(stderr, "round %d: %s\n", round, qPrintable(run.why()));
        return false;
    }
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    const QString meeting = homeWindow.isEmpty()
                                ? QString()
                                : ZkX11::joinFromHome(client, homeWindow, kAppTitle, QStringLiteral("90020"));
    if (meeting.isEmpty()) {
        std::fprintf(stderr, "round %d: meeting 90020 did not open\n", round);
        return false;
    }
    const qint64 pid = run.process()->processId();
    const QRect first = ZkX11::geometry(meeting);
    const auto fullHd = [&meeting]() {
        ZkX11::xdotool({QStringLiteral("windowmove"), meeting, QStringLiteral("0"), QStringLiteral("0")});
        ZkX11::xdotool({QStringLiteral("windowsize"), meeting, QString::number(kMeetingSize.width()),
                        QString::number(kMeetingSize.height())});
        QTest::qWait(kMeetingSettleMs / 3);
    };
    fullHd();
    speakerView = measureBusy(pid, kVideoCountMs);
    // Back at its first size, where the layout button's place is known, to
    // open the gallery.
    ZkX11::xdotool({QStringLiteral("windowsize"), meeting, QString::number(first.width()),
                    QString::number(first.height())});
    QTest::qWait(1500);
    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    ZkX11::activate(meeting);
    ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                    QString::number(qRound(321 * scale)), QString::number(qRound(600 * scale))});
    QTest::qWait(700);
    ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("onLayoutClicked changed layout:1")); ++i)
        QTest::qWait(100);
    if (!client.sdkLog().contains(QLatin1String("onLayoutClicked changed layout:1"))) {
        std::fprintf(stderr, "round %d: meeting 90020's gallery did not open\n", round);
        return false;
    }
    // The pointer leaves the window, so that no hover keeps repainting it.
    ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("1910"), QStringLiteral("1070")});
    fullHd();
    gallery = measureBusy(pid, kVideoCountMs);
    run.stop();
    return true;
}

struct Yardstick
{
    long residentKb = 0;
    double shareOfCore = 0;
};

// A plain program of the bench run like the client: settled, then its
// resident memory and its share of a core over the count.
Yardstick measureProgram(const QString& program, const QStringList& arguments, qreal scale)
{
    QProcess plain;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (scale != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    plain.setProcessEnvironment(environment);
    plain.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
    Yardstick measured;
    if (!plain.waitForStarted())
        return measured;
    QTest::qWait(kMeetingSettleMs / 3);
    measured.residentKb = residentKb(plain.processId());
    measured.shareOfCore = measureBusy(plain.processId(), kVideoCountMs).shareOfCore;
    plain.kill();
    plain.waitForFinished();
    return measured;
}

// bench_plaingl's tiles at the places the meeting layout gives the service's
// fractions in the video area (under the 32 px title bar, above the 56 px
// bottom strip) of a 1920x1080 window of the given logical size.
QStringList plainTiles(const QSize& window, const QVector<QRectF>& fractions)
{
    const QRect area(0, 32, window.width(), window.height() - 32 - 56);
    QStringList arguments{QStringLiteral("3600000"), QStringLiteral("%1x%2").arg(window.width()).arg(window.height())};
    for (const QRectF& f : fractions)
        arguments << QStringLiteral("640,360,%1,%2,%3,%4,0,0,1,1")
                         .arg(area.x() + qRound(area.width() * f.x()))
                         .arg(area.y() + qRound(area.height() * f.y()))
                         .arg(qRound(area.width() * f.width()))
                         .arg(qRound(area.height() * f.height()));
    return arguments;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    if (qEnvironmentVariableIsEmpty("ZK_BIN_DIR"))
        qputenv("ZK_BIN_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
    if (!ZkX11::available()) {
        std::fprintf(stderr, "bench_running needs xdotool and a display (scripts/with-test-display.sh)\n");
        return 1;
    }

    std::vector<double> wakeups, meetingKb, speakerWakeups, galleryShare;
    for (int round = 0; round < rounds; ++round) {
        StartedClient run;
        if (!run.isRunning()) {
            std::fprintf(stderr, "round %d: %s\n", round + 1, qPrintable(run.why()));
            return 1;
        }
        const ClientProcess& client = run.client();
        const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
        if (homeWindow.isEmpty()) {
            std::fprintf(stderr, "round %d: the demo account did not reach the home window\n", round + 1);
            return 1;
        }
        QWidget focusHolder;
        focusHolder.setWindowTitle(QStringLiteral("bench focus"));
        focusHolder.setGeometry(0, 0, 120, 80);
        focusHolder.show();
        QTest::qWait(300);
        ZkX11::activate(QString::number(focusHolder.winId()));
        QTest::qWait(kIdleSettleMs);
        const qint64 pid = run.process()->processId();
        const Busy idle = measureBusy(pid, kIdleCountMs);
        const double perSecond = idle.wakeupsPerSecond;
        std::printf("round %d: home window idle, %.2f wake-ups a second; busiest threads:%s\n", round + 1, perSecond,
                    idle.busiest.constData());
        focusHolder.hide();

        const QString meeting = ZkX11::callFromHome(client, homeWindow, kAppTitle, QStringLiteral("90001"));
        if (meeting.isEmpty()) {
            std::fprintf(stderr, "round %d: meeting 90001 did not open\n", round + 1);
            return 1;
        }
        ZkX11::xdotool({QStringLiteral("windowmove"), meeting, QStringLiteral("0"), QStringLiteral("0")});
        ZkX11::xdotool({QStringLiteral("windowsize"), meeting, QString::number(kMeetingSize.width()),
                        QString::number(kMeetingSize.height())});
        QTest::qWait(kMeetingSettleMs);
        const QSize shown = ZkX11::geometry(meeting).size();
        const long kb = residentKb(pid);
        std::printf("round %d: resident in meeting 90001 at %dx%d %.1f MiB", round + 1, shown.width(),
                    shown.height(), kb / 1024.0);
        // Code of shared libraries counts whole in every process mapping it;
        // what the process has to itself tells its own share.
        std::printf(" (proportional %.1f MiB, private %.1f MiB)", rollupKb(pid, "Pss:") / 1024.0,
                    (rollupKb(pid, "Private_Clean:") + rollupKb(pid, "Private_Dirty:")) / 1024.0);
        const auto mappings = residentByMapping(pid);
        std::printf("; largest:");
        for (size_t i = 0; i < mappings.size() && i < 8; ++i)
            std::printf(" %s %.1f MiB", mappings[i].second.constData(), mappings[i].first / 1024.0);
        std::printf("\n");
        std::fflush(stdout);
        run.stop();
        wakeups.push_back(perSecond);
        meetingKb.push_back(double(kb));

        Busy speakerView, gallery;
        if (!measure90020(round + 1, speakerView, gallery))
            return 1;
        std::printf("round %d: meeting 90020 at 1920x1080, speaker view: %.1f wake-ups a second, %.1f %% of a "
                    "core; busiest threads:%s\n",
                    round + 1, speakerView.wakeupsPerSecond, speakerView.shareOfCore * 100,
                    speakerView.busiest.constData());
        std::printf("round %d: meeting 90020 at 1920x1080, gallery: %.1f wake-ups a second, %.1f %% of a core; "
                    "busiest threads:%s\n",
                    round + 1, gallery.wakeupsPerSecond, gallery.shareOfCore * 100, gallery.busiest.constData());
        std::fflush(stdout);
        speakerWakeups.push_back(speakerView.wakeupsPerSecond);
        galleryShare.push_back(gallery.shareOfCore * 100);
    }

    // The design's cost, drawn plainly.
    QVector<QRectF> speakerTiles{QRectF(0, 0, 1, 0.8)};
    for (int i = 0; i < 4; ++i)
        speakerTiles.append(QRectF(0.1 + i * 0.2, 0.8, 0.2, 0.2));
    QVector<QRectF> galleryTiles;
    for (int i = 0; i < 16; ++i)
        galleryTiles.append(QRectF((i % 4) * 0.25, (i / 4) * 0.25, 0.25, 0.25));
    const Yardstick bare = measureProgram(QStringLiteral("bench_barewindow"), {QStringLiteral("--raster")}, 1);
    const Yardstick web = measureProgram(QStringLiteral("bench_barewebwindow"), {}, 1);
    const Yardstick speakerGl =
        measureProgram(QStringLiteral("bench_plaingl"), plainTiles(kMeetingSize, speakerTiles), 1);
    const Yardstick galleryGl =
        measureProgram(QStringLiteral("bench_plaingl"), plainTiles(QSize(1536, 864), galleryTiles), 1.25);
    const double tilesMiB = (speakerGl.residentKb - bare.residentKb) / 1024.0;
    const double webMiB = (web.residentKb - bare.residentKb) / 1024.0;
    std::printf("design's memory drawn plainly: 90001's OpenGL tiles %.1f MiB, the hidden web view %.1f MiB\n",
                tilesMiB, webMiB);
    std::printf("design's share of a core drawn plainly: 90020's gallery tiles %.1f %%\n",
                galleryGl.shareOfCore * 100);

    bool kept = printFigure("wake-ups a second at the idle home window, cursor not blinking", median(wakeups), 2.0);
    kept = printFigure("resident memory in meeting 90001 at 1920x1080", median(meetingKb) / 1024,
                       160 + tilesMiB + webMiB, " MiB") &&
           kept;
    std::printf("wake-ups a second in meeting 90020's speaker view at 1920x1080: %.1f (for comparison)\n",
                median(speakerWakeups));
    kept = printFigure("share of a core in meeting 90020's gallery at 1920x1080", median(galleryShare),
                       10 + galleryGl.shareOfCore * 100, " %") &&
           kept;
    return kept ? 0 : 2;
}
