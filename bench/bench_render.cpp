// The meeting window's video tiles drawing the frames the stand-in sends, at
// the size the user's window has (1920x1080 at scale 1.25: the video area
// under the 32 px title bar, above the 56 px bottom strip), in three cases:
// 90020's gallery page (4 x 4 tiles of 640x360; Guest 01's frames ask for a
// quarter turn, Guest 02's for a mirror, Guest 03's pixels are 4:3), 90001's
// speaker above a strip of four, and 90020's speaker view (Guest 01 above a
// strip of seven). Each tile is the client's own, as the meeting window
// builds it (name strip with its microphone mark, the speaker's frame) and
// placed from the fractions the service gives it, its renderer polling on its
// own 40 ms timer.
// Beside each run, the plain Qt program of the same design (bench_plaingl:
// one QOpenGLWidget per tile, each on its own 40 ms timer, the same shaders,
// the same two debug lines at every paint) shows the same frames at the same
// places. Printed per case, the medians of
// runs taking turns:
// - the tiles' process CPU per drawn tile frame / the plain program's (limit 1.0);
// - the tiles' wake-ups a second / the plain program's (limit 1.0);
// - for information, CPU per drawn tile frame over a plain painter program's
//   (bench_plainpainter: libyuv scaling and conversion, QPainter), so that the
//   cost of OpenGL tiles where Mesa rasterises in software stays in view;
// - the share of a core the tiles take.
// Run on a display at the window's scale:
// QT_SCALE_FACTOR=1.25 scripts/with-test-display.sh build/bin/bench_render

#include "BenchFigure.h"
#include "BenchCpu.h"
#include "BenchScratchHome.h"
#include "BenchWakeups.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "video/VideoCell.h"
#include "video/ZkVideoRenderWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

using namespace KorvSDK;

namespace {

const int kRunMs = 3000;
const int kRepetitions = 3;
const int kFramesPerSource = 4;
// The meeting window at 1920x1080 and scale 1.25, in logical pixels.
const QSize kWindow(1536, 864);
const QRect kVideoArea(0, 32, 1536, 864 - 32 - 56);

struct Shape
{
    int turns = 0;
    bool mirror = false;
    int aspectNum = 1;
    int aspectDen = 1;
};

// Every source always has a frame ready, handed over as the stand-in hands
// it: a buffer of the caller's own, which the caller frees.
class ReadySdk : public NeutralKorvSDK
{
public:
    void addSource(const std::string& id, int width, int height, const Shape& shape = Shape())
    {
        Source& source = m_sources[id];
        source.width = width;
        source.height = height;
        source.shape = shape;
        for (int f = 0; f < kFramesPerSource; ++f) {
            std::vector<unsigned char> i420(size_t(width) * height * 3 / 2);
            for (size_t i = 0; i < i420.size(); ++i)
                i420[i] = static_cast<unsigned char>(i * 7 + (i >> 9) + f * 13);
            source.frames.push_back(std::move(i420));
        }
    }

    int getVideoFrame(const char* sourceId, bool, ZkVideoFrame& frame, ZkVideoFormat format) override
    {
        const auto found = m_sources.find(sourceId);
        if (found == m_sources.end() || format != ZkVideoFormatI420)
            return 0;
        Source& source = found->second;
        const std::vector<unsigned char>& pixels = source.frames.at(size_t(source.next));
        source.next = (source.next + 1) % kFramesPerSource;
        frame.data = static_cast<unsigned char*>(std::malloc(pixels.size()));
        std::memcpy(frame.data, pixels.data(), pixels.size());
        frame.size = int64_t(pixels.size());
        frame.width = source.width;
        frame.height = source.height;
        frame.aspectNum = source.shape.aspectNum;
        frame.aspectDen = source.shape.aspectDen;
        frame.rotation = source.shape.turns;
        frame.mirror = source.shape.mirror;
        ++pulled;
        return 1;
    }

    Shape shapeOf(const std::string& id) const { return m_sources.at(id).shape; }

    std::atomic<long> pulled{0};

private:
    struct Source
    {
        int width = 0;
        int height = 0;
        Shape shape;
        std::vector<std::vector<unsigned char>> frames;
        int next = 0;
    };
    std::map<std::string, Source> m_sources;
};

struct Tile
{
    std::string source;
    QRectF fractions;
};

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Outcome
{
    double cpuPerFrameMs = 0;
    double wakeupsPerSecond = 0;
    double busy = 0;
};

// The tiles as the meeting window shows them; each renderer's place in the
// window in logical pixels goes to placed.
Outcome runTiles(ReadySdk& sdk, const QVector<Tile>& tiles, QVector<QRect>* placed, QString* renderer)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench_render"));
    window.resize(kWindow);
    QVector<VideoCell*> cells;
    for (const Tile& tile : tiles) {
        auto* cell = new VideoCell(&window, false);
        ZkVideoStreamInfo info;
        info.dataSourceId = ZkString(tile.source.c_str());
        info.callUri = ZkString(tile.source.c_str());
        info.displayName = ZkString(tile.source.c_str());
        info.videoState = 5;
        info.isAudioMute = false;
        info.isActiveSpeaker = cells.isEmpty();
        info.videoWidth = 640;
        info.videoHeight = 360;
        info.layoutX = float(tile.fractions.x());
        info.layoutY = float(tile.fractions.y());
        info.layoutWidth = float(tile.fractions.width());
        info.layoutHeight = float(tile.fractions.height());
        cell->setVideoInfo(info);
        cell->setVideoGeometry(kVideoArea);
        cell->setAudioNameViewVisible(true);
        cell->setFocusActiveSpeaker(cells.isEmpty());
        cell->updateVolume(50);
        cells.append(cell);
    }
    window.show();
    runEventLoop(500);
    if (placed) {
        placed->clear();
        for (VideoCell* cell : cells) {
            QWidget* shown = cell->renderWidget()->rendererWidget();
            placed->append(QRect(shown->mapTo(&window, QPoint(0, 0)), shown->size()));
        }
    }
    if (renderer && !cells.isEmpty())
        *renderer = QString::fromLatin1(cells.first()->renderWidget()->rendererWidget()->metaObject()->className());

    const long pulledBefore = sdk.pulled;
    const long wakeupsBefore = processWakeups();
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(kRunMs);
    const double elapsedMs = double(wall.elapsed());
    const double spentMs = processCpuMs() - cpuBefore;
    // Each pulled frame is drawn once.
    const long drawn = sdk.pulled - pulledBefore;
    Outcome outcome;
    outcome.cpuPerFrameMs = drawn > 0 ? spentMs / drawn : 0;
    outcome.wakeupsPerSecond = (processWakeups() - wakeupsBefore) * 1000.0 / elapsedMs;
    outcome.busy = spentMs / elapsedMs;
    return outcome;
}

struct PlainRun
{
    double cpuPerFrameMs = 0;
    double wakeupsPerSecond = 0;
};

PlainRun runPlain(const char* program, const QStringList& tiles)
{
    QProcess plain;
    // Its debug lines go where the tiles' go.
    plain.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    plain.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program),
                QStringList{QString::number(kRunMs), QStringLiteral("%1x%2").arg(kWindow.width()).arg(kWindow.height())} +
                    tiles);
    if (!plain.waitForFinished(kRunMs + 30000) || plain.exitCode() != 0)
        return PlainRun();
    static const QRegularExpression cpu(QStringLiteral("cpu per drawn tile frame: ([0-9.]+) ms"));
    static const QRegularExpression wakeups(QStringLiteral("wake-ups a second: ([0-9.]+)"));
    const QString output = QString::fromUtf8(plain.readAllStandardOutput());
    return PlainRun{cpu.match(output).captured(1).toDouble(), wakeups.match(output).captured(1).toDouble()};
}

// bench_plaingl's tiles: the widgets' places in logical pixels.
QStringList plainGlTiles(const ReadySdk& sdk, const QVector<Tile>& tiles, const QVector<QRect>& placed)
{
    QStringList out;
    for (int i = 0; i < tiles.size(); ++i) {
        const Shape shape = sdk.shapeOf(tiles.at(i).source);
        const QRect& r = placed.at(i);
        out << QStringLiteral("640,360,%1,%2,%3,%4,%5,%6,%7,%8")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(shape.turns)
                   .arg(shape.mirror ? 1 : 0)
                   .arg(shape.aspectNum)
                   .arg(shape.aspectDen);
    }
    return out;
}

// bench_plainpainter's tiles: the letterboxed pictures in device pixels.
QStringList plainPainterTiles(const ReadySdk& sdk, const QVector<Tile>& tiles, const QVector<QRect>& placed,
                              qreal ratio)
{
    QStringList out;
    for (int i = 0; i < tiles.size(); ++i) {
        const Shape shape = sdk.shapeOf(tiles.at(i).source);
        const QRectF r(placed.at(i).x() * ratio, placed.at(i).y() * ratio, placed.at(i).width() * ratio,
                       placed.at(i).height() * ratio);
        const double picture = (shape.turns % 2 ? 360.0 / 640 : 640.0 / 360) * shape.aspectNum / shape.aspectDen;
        QSizeF size(r.width(), r.width() / picture);
        if (size.height() > r.height())
            size = QSizeF(r.height() * picture, r.height());
        const QRect shown = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2,
                                   size.width(), size.height())
                                .toRect();
        out << QStringLiteral("640,360,%1,%2,%3,%4,%5,%6")
                   .arg(shown.x())
                   .arg(shown.y())
                   .arg(shown.width() & ~1)
                   .arg(shown.height() & ~1)
                   .arg(shape.turns)
                   .arg(shape.mirror ? 1 : 0);
    }
    return out;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchScratchHome data;
    QApplication app(argc, argv);

    ReadySdk sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = data.path();
    KorvSdkAdaptor::getInstance()->init(configs);

    Shape turned;
    turned.turns = 1;
    Shape mirrored;
    mirrored.mirror = true;
    Shape wide;
    wide.aspectNum = 4;
    wide.aspectDen = 3;
    const Shape shapes[3] = {turned, mirrored, wide};
    std::vector<std::string> guests;
    for (int i = 0; i < 16; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "guest%02d", i + 1);
        guests.emplace_back(name);
        sdk.addSource(name, 640, 360, i < 3 ? shapes[i] : Shape());
    }
    QVector<Tile> gallery;
    for (int i = 0; i < 16; ++i)
        gallery.append({guests[size_t(i)], QRectF((i % 4) * 0.25, (i / 4) * 0.25, 0.25, 0.25)});
    // 90001: the host's camera (no turn) above four guests, each a fifth wide.
    QVector<Tile> speaker{{guests[4], QRectF(0, 0, 1, 0.8)}};
    for (int i = 0; i < 4; ++i)
        speaker.append({guests[size_t(i + 5)], QRectF(0.1 + i * 0.2, 0.8, 0.2, 0.2)});
    QVector<Tile> speakerView{{guests[0], QRectF(0, 0, 1, 0.8)}};
    for (int i = 0; i < 7; ++i)
        speakerView.append({guests[size_t(i + 1)], QRectF(i / 7.0, 0.8, 1 / 7.0, 0.2)});

    struct Case
    {
        const char* name;
        const QVector<Tile>* tiles;
    };
    const Case cases[3] = {{"90020 gallery", &gallery},
                           {"90001 speaker and strip", &speaker},
                           {"90020 speaker view", &speakerView}};
    std::printf("scale %.2f, window %dx%d logical pixels\n", app.devicePixelRatio(), kWindow.width(),
                kWindow.height());
    int over = 0;
    for (const Case& c : cases) {
        QVector<QRect> placed;
        QString renderer;
        QVector<double> cpuOverGl;
        QVector<double> wakeupsOverGl;
        QVector<double> cpuOverPainter;
        QVector<double> busy;
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            const Outcome tiles = runTiles(sdk, *c.tiles, &placed, &renderer);
            const PlainRun gl = runPlain("bench_plaingl", plainGlTiles(sdk, *c.tiles, placed));
            const PlainRun painter =
                runPlain("bench_plainpainter", plainPainterTiles(sdk, *c.tiles, placed, app.devicePixelRatio()));
            busy.append(tiles.busy);
            if (gl.cpuPerFrameMs > 0) {
                cpuOverGl.append(tiles.cpuPerFrameMs / gl.cpuPerFrameMs);
                wakeupsOverGl.append(tiles.wakeupsPerSecond / qMax(1.0, gl.wakeupsPerSecond));
            }
            if (painter.cpuPerFrameMs > 0)
                cpuOverPainter.append(tiles.cpuPerFrameMs / painter.cpuPerFrameMs);
        }
        std::printf("%s: tiles drawn by %s\n", c.name, qPrintable(renderer));
        if (cpuOverGl.isEmpty()) {
            std::printf("%s: bench_plaingl did not run\n", c.name);
            ++over;
        } else {
            over += !printFigure(QByteArray(c.name) + " tiles cpu per drawn tile frame / plain OpenGL program's",
                                 median(cpuOverGl), 1.0);
            over += !printFigure(QByteArray(c.name) + " tiles wake-ups a second / plain OpenGL program's",
                                 median(wakeupsOverGl), 1.0);
        }
        if (!cpuOverPainter.isEmpty())
            std::printf("%s tiles cpu per drawn tile frame / plain painter program's: %.3f (information: the "
                        "tiles' design draws with OpenGL, rasterised in software where no GPU is)\n",
                        c.name, median(cpuOverPainter));
        std::printf("%s tiles' share of a core: %.3f (information)\n", c.name, median(busy));
        std::fflush(stdout);
    }
    KorvSdkAdaptor::getInstance()->shutdown();
    return over == 0 ? 0 : 1;
}
