// Video tiles drawing pulled frames, as in a meeting: 16 tiles of 360p, then
// one 1080p content tile with 7 tiles of 360p, in a 1280 x 720 window (the
// 360p tiles at exactly half their frames' size); then, at the sizes the user's
// window has, the meeting window's video area (under its title bar) at
// 1920x1080 and scale 1.25, with the frames the stand-in sends: the 90020
// gallery page (430x242 pictures from 640x360; Guest 01's frame asks for a
// quarter turn, Guest 02's for a mirror, Guest 03's pixels are 4:3), 90001's
// speaker above a strip of four, the speaker changing every 3 s, and 90020's
// speaker view (Guest 01 turned above a strip of seven). The tiles are placed
// by the meeting layout's own code from the fractions the service gives them;
// only the video area's size and place are the window's. With the
// OpenGL renderer and with the painter, whatever OpenGL this display has
// (software rasterisers included). Each tile is the client's own, as the
// meeting window builds it: picture below, name strip with its microphone
// mark and the speaker's frame above. Run on a display
// (scripts/with-test-display.sh bench_render [opengl|painter]); the scaled
// cases run in a second process of this bench at QT_SCALE_FACTOR=1.25.
// Prints per case:
// - the painter's paints that did not go straight into the window's pixels;
// - the paints of the tiles' overlay widgets per drawn tile frame (none: the
//   overlays do not change during the run);
// - the painter's process CPU per drawn tile frame / the same of
//   bench_plainpainter (libyuv's bilinear scale of the same frames to the same
//   rectangles, turned and mirrored as they ask, libyuv conversion and an
//   unscaled QPainter::drawImage, at the window's pixel ratio), the runs
//   taking turns;
// - in the real window, the wake-ups a second of all the process's threads
//   beside the plain program's;
// - frames per tile per second / 25 (every tile should draw every tick);
// - how busy the process is (the CPU time of all its threads / wall time:
//   a software rasteriser draws on threads of its own);
// - window compositions per tick, beside the same with one timer per tile;
// - process CPU per drawn tile frame / (memcpy + libyuv I420ToARGB of that
//   frame, averaged over the tiles' frames, measured beside the run);
// each run repeated with the renderers taking turns, the median kept. The
// limits are the renderer's the client chooses here (the other renderer's
// figures are printed to compare); then its cost against the reference and
// against the cheaper renderer, and the time of a 16-tile layout pass as a
// share of one tick. One figure a line, with its limit.

#include "BenchFigure.h"
#include "BenchWakeups.h"
#include "meeting/MeetingLayout.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "video/NativeGLRenderWidget.h"
#include "video/VideoCell.h"
#include "video/YUVDisplayLabel.h"
#include "video/ZkRenderSupport.h"
#include "video/ZkRenderTick.h"
#include "video/ZkTilePaintRoads.h"
#include "video/ZkVideoCoverProxyWidget.h"
#include "video/ZkVideoGeometry.h"
#include "video/ZkVideoRenderWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <libyuv.h>
#include <vector>

using namespace KorvSDK;

namespace {

const int kRunMs = 3000;
// Runs of each renderer per case, of which the median counts.
const int kRepetitions = 3;

double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double processCpuMs()
{
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

const int kFramesPerSource = 4;

// Every source always has an I420 frame ready.
class ReadySdk : public NeutralKorvSDK
{
public:
    // How a source's frames ask to be shown, as the service sends them.
    struct Shape
    {
        int rotation = 0;
        bool mirror = false;
        int aspectNum = 1;
        int aspectDen = 1;
    };

    void addSource(const std::string& id, int width, int height) { addSource(id, width, height, Shape()); }

    void addSource(const std::string& id, int width, int height, const Shape& shape)
    {
        Source& source = m_sources[id];
        source.width = width;
        source.height = height;
        source.shape = shape;
        // A few frames taken in turn: the picture moves as a camera's does.
        source.frames.resize(kFramesPerSource);
        for (int f = 0; f < kFramesPerSource; ++f) {
            std::vector<unsigned char>& i420 = source.frames[size_t(f)];
            i420.assign(size_t(width) * height * 3 / 2, 0);
            for (size_t i = 0; i < i420.size(); ++i)
                i420[i] = static_cast<unsigned char>(i * 7 + (i >> 9) + f * 13);
        }
    }

    int getVideoFrame(const char* sourceId, bool, ZkVideoFrame& frame, ZkVideoFormat format) override
    {
        const auto found = m_sources.find(sourceId);
        if (found == m_sources.end() || format != ZkVideoFormatI420)
            return 0;
        Source& source = found->second;
        std::vector<unsigned char>& pixels = source.frames[size_t(source.next)];
        source.next = (source.next + 1) % kFramesPerSource;
        frame.data = pixels.data();
        frame.size = int64_t(pixels.size());
        frame.width = source.width;
        frame.height = source.height;
        frame.aspectNum = source.shape.aspectNum;
        frame.aspectDen = source.shape.aspectDen;
        frame.rotation = source.shape.rotation;
        frame.mirror = source.shape.mirror;
        return 1;
    }

    Shape shapeOf(const std::string& id) const
    {
        const auto found = m_sources.find(id);
        return found == m_sources.end() ? Shape() : found->second.shape;
    }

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

// Counts the paints of the tiles' overlay widgets (name strip, microphone
// mark, speaker's frame and the layer holding them), but for those of the
// ticks after a speaker's change, which moves the overlays.
class OverlayPaintCounter : public QObject
{
public:
    int paints = 0;

    // The paints of the next two ticks are the change's.
    void speakerChanged() { m_quietTicks = 2; }
    void ticked() { m_quietTicks = qMax(0, m_quietTicks - 1); }

    void watch(QWidget* layer)
    {
        layer->installEventFilter(this);
        for (QWidget* widget : layer->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_quietTicks == 0)
            ++paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_quietTicks = 0;
};

// Counts the window's compositions.
class CompositionCounter : public QObject
{
public:
    int compositions = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++compositions;
        return QObject::eventFilter(watched, event);
    }
};

struct Tile
{
    const char* source;
    // The tile's place in the window, or null for one the meeting layout
    // places at `fractions` of the video area.
    QRect rect;
    int width;
    int height;
    QRectF fractions = QRectF();
};

// The meeting window's video area at 1920x1080 and scale 1.25, in its
// logical pixels: the window less its title and tool bars, under the title bar.
const QSize kRealVideoArea(1536, 775);
const int kRealTitleBarHeight = 33;
const QSize kRealWindow(1536, 864);
const qreal kRealScale = 1.25;
// How often the stand-in's 90001 changes its speaker.
const int kSpeakerCycleMs = 3000;

QRect realVideoArea()
{
    return MeetingLayout::availableRectFor(kRealVideoArea.width(), kRealVideoArea.height(), 0, 0)
        .translated(0, kRealTitleBarHeight);
}

struct Outcome
{
    double framesPerTile = 0;
    double busy = 0;
    double compositionsPerTick = 0;
    double cpuPerFrameMs = 0;
    double wakeupsPerSecond = 0;
    int directPaints = 0;
    int drawnPaints = 0;
    int overlayPaints = 0;
};

int paintedFrames(QWidget* renderer)
{
    if (auto* gl = qobject_cast<NativeGLRenderWidget*>(renderer))
        return gl->paintedFrames();
    if (auto* painter = qobject_cast<YUVDisplayLabel*>(renderer))
        return painter->paintedFrames();
    return 0;
}

void pullOnce(QWidget* renderer)
{
    if (auto* gl = qobject_cast<NativeGLRenderWidget*>(renderer))
        gl->pullFrame();
    else if (auto* painter = qobject_cast<YUVDisplayLabel*>(renderer))
        painter->pullFrame();
}

// Runs the event loop for a while, sleeping in it when there is nothing to
// do, as an application does (a loop of processEvents calls would spin and
// count as GUI work).
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window of a case's tiles, as the meeting window shows participants:
// name strip, microphone with its volume, the speaker's frame on the first
// tile. A tile with fractions is placed as the meeting layout places it.
void buildTiles(QWidget& window, const QVector<Tile>& tiles, QVector<ZkVideoRenderWidget*>& holders,
                QVector<QWidget*>& overlays, QVector<VideoCell*>* cells = nullptr)
{
    const bool realWindow = !tiles.isEmpty() && tiles.first().rect.isNull();
    window.setWindowTitle(QStringLiteral("bench_render"));
    window.resize(realWindow ? kRealWindow : QSize(1280, 720));
    const QRect area = realVideoArea();
    for (const Tile& tile : tiles) {
        auto* cell = new VideoCell(&window, false);
        ZkVideoStreamInfo info;
        info.dataSourceId = ZkString(tile.source);
        info.callUri = ZkString(tile.source);
        info.displayName = ZkString(tile.source);
        info.videoState = 5;
        info.isAudioMute = false;
        info.isActiveSpeaker = holders.isEmpty();
        info.videoWidth = tile.width;
        info.videoHeight = tile.height;
        info.layoutX = float(tile.fractions.x());
        info.layoutY = float(tile.fractions.y());
        info.layoutWidth = tile.rect.isNull() ? float(tile.fractions.width()) : 1;
        info.layoutHeight = tile.rect.isNull() ? float(tile.fractions.height()) : 1;
        cell->setVideoInfo(info);
        if (tile.rect.isNull())
            cell->setVideoGeometry(area);
        else
            cell->setGeometry(tile.rect);
        cell->setAudioNameViewVisible(true);
        cell->setFocusActiveSpeaker(true);
        cell->updateVolume(50);
        holders.append(cell->renderWidget());
        overlays.append(cell->overlay());
        if (cells)
            cells->append(cell);
    }
}

// The next speaker takes the large tile, the last one its place in the strip,
// as the meeting layout moves them when the service names a new speaker.
void changeSpeaker(const QVector<VideoCell*>& cells, int& speaker)
{
    if (cells.size() < 2)
        return;
    const int next = (speaker + 1) % cells.size();
    KorvSDK::ZkVideoStreamInfo large = cells.at(speaker)->getVideoInfo();
    KorvSDK::ZkVideoStreamInfo small = cells.at(next)->getVideoInfo();
    std::swap(large.layoutX, small.layoutX);
    std::swap(large.layoutY, small.layoutY);
    std::swap(large.layoutWidth, small.layoutWidth);
    std::swap(large.layoutHeight, small.layoutHeight);
    large.isActiveSpeaker = false;
    small.isActiveSpeaker = true;
    cells.at(speaker)->setVideoInfo(large);
    cells.at(next)->setVideoInfo(small);
    cells.at(speaker)->setVideoGeometry(realVideoArea());
    cells.at(next)->setVideoGeometry(realVideoArea());
    cells.at(next)->setFocusActiveSpeaker(true);
    cells.at(speaker)->setFocusActiveSpeaker(false);
    speaker = next;
}

// Where the painter draws each tile's picture, in the window's device pixels,
// as bench_plainpainter's tiles:
// "frameWidth,frameHeight,x,y,width,height,quarterTurns,mirror".
QStringList plainTiles(const QVector<Tile>& tiles, const ReadySdk& sdk)
{
    ZkRenderSupport::forceOpenGL(false);
    QWidget window;
    QVector<ZkVideoRenderWidget*> holders;
    QVector<QWidget*> overlays;
    buildTiles(window, tiles, holders, overlays);
    window.show();
    runEventLoop(300);
    QStringList placed;
    for (int i = 0; i < holders.size(); ++i) {
        auto* label = qobject_cast<YUVDisplayLabel*>(holders.at(i)->rendererWidget());
        if (!label)
            return {};
        label->pullFrame();
        const QPoint offset = label->mapTo(&window, QPoint(0, 0)) * label->devicePixelRatioF();
        const QRect picture = label->pictureRect().translated(offset);
        const ReadySdk::Shape shape = sdk.shapeOf(tiles.at(i).source);
        placed << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                      .arg(tiles.at(i).width)
                      .arg(tiles.at(i).height)
                      .arg(picture.x())
                      .arg(picture.y())
                      .arg(picture.width())
                      .arg(picture.height())
                      .arg(shape.rotation)
                      .arg(shape.mirror ? 1 : 0);
    }
    return placed;
}

// Shows the tiles for kRunMs; with perTileTimers each tile pulls on a timer of
// its own instead of the shared tick; with speakerCycle the speaker moves
// every kSpeakerCycleMs from the window's showing on.
Outcome run(const QVector<Tile>& tiles, bool openGL, bool perTileTimers, bool speakerCycle)
{
    ZkRenderSupport::forceOpenGL(openGL);
    QWidget window;
    QVector<ZkVideoRenderWidget*> holders;
    QVector<QWidget*> overlays;
    QVector<VideoCell*> cells;
    buildTiles(window, tiles, holders, overlays, &cells);
    window.show();
    OverlayPaintCounter overlayCounter;
    QObject::connect(ZkRenderTick::instance(), &ZkRenderTick::sigTicked, &window,
                     [&overlayCounter]() { overlayCounter.ticked(); });
    QTimer speakers;
    int speaker = 0;
    if (speakerCycle) {
        QObject::connect(&speakers, &QTimer::timeout, &window, [&cells, &speaker, &overlayCounter]() {
            changeSpeaker(cells, speaker);
            overlayCounter.speakerChanged();
        });
        speakers.start(kSpeakerCycleMs);
    }
    runEventLoop(500);

    QVector<QTimer*> timers;
    if (perTileTimers) {
        for (ZkVideoRenderWidget* holder : holders)
            ZkRenderTick::instance()->leave(dynamic_cast<ZkRenderTick::Puller*>(holder->rendererWidget()));
        for (int i = 0; i < holders.size(); ++i) {
            auto* timer = new QTimer(&window);
            timer->setInterval(ZkRenderTick::kIntervalMs);
            QWidget* renderer = holders.at(i)->rendererWidget();
            QObject::connect(timer, &QTimer::timeout, renderer, [renderer]() { pullOnce(renderer); });
            // Started apart, as tiles shown at different moments are.
            QTimer::singleShot(i * ZkRenderTick::kIntervalMs / holders.size(), timer,
                               [timer]() { timer->start(); });
            timers.append(timer);
        }
    }

    for (QWidget* layer : overlays)
        overlayCounter.watch(layer);
    CompositionCounter counter;
    window.windowHandle()->installEventFilter(&counter);
    window.installEventFilter(&counter);
    int ticks = 0;
    QObject::connect(ZkRenderTick::instance(), &ZkRenderTick::sigTicked, &window, [&ticks]() { ++ticks; });
    int paintedBefore = 0;
    for (ZkVideoRenderWidget* holder : holders)
        paintedBefore += paintedFrames(holder->rendererWidget());
    const int directBefore = ZkTilePaintRoads::direct();
    const int drawnBefore = ZkTilePaintRoads::drawn();
    const long wakeupsBefore = processWakeups();
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(kRunMs);
    const double elapsedMs = double(wall.elapsed());
    const double spentMs = processCpuMs() - cpuBefore;
    const long wakeups = processWakeups() - wakeupsBefore;
    int painted = -paintedBefore;
    for (ZkVideoRenderWidget* holder : holders)
        painted += paintedFrames(holder->rendererWidget());

    Outcome outcome;
    outcome.framesPerTile = painted / double(tiles.size()) / (elapsedMs / 1000.0) / 25.0;
    outcome.busy = spentMs / elapsedMs;
    const double tickCount = perTileTimers ? elapsedMs / ZkRenderTick::kIntervalMs : qMax(1, ticks);
    outcome.compositionsPerTick = counter.compositions / tickCount;
    outcome.cpuPerFrameMs = painted > 0 ? spentMs / painted : 0;
    outcome.wakeupsPerSecond = wakeups / (elapsedMs / 1000.0);
    outcome.directPaints = ZkTilePaintRoads::direct() - directBefore;
    outcome.drawnPaints = ZkTilePaintRoads::drawn() - drawnBefore;
    outcome.overlayPaints = overlayCounter.paints;
    return outcome;
}

struct PlainRun
{
    // Process CPU per drawn tile frame in milliseconds; 0 when it could not run.
    double cpuPerFrameMs = 0;
    double wakeupsPerSecond = 0;
};

// bench_plainpainter's run of the case, in a window of windowSize logical
// pixels at this process's scale factor; with speakerCycle its speaker moves
// as this bench's does.
PlainRun plainPainter(const QSize& windowSize, const QStringList& tiles, bool speakerCycle)
{
    QStringList arguments{QString::number(kRunMs),
                          QStringLiteral("%1x%2").arg(windowSize.width()).arg(windowSize.height())};
    if (speakerCycle)
        arguments.prepend(QStringLiteral("--speaker-cycle=%1").arg(kSpeakerCycleMs));
    QProcess plain;
    plain.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_plainpainter"),
                arguments + tiles);
    if (!plain.waitForFinished(kRunMs + 30000) || plain.exitCode() != 0)
        return PlainRun();
    static const QRegularExpression cpu(QStringLiteral("cpu per drawn tile frame: ([0-9.]+) ms"));
    static const QRegularExpression wakeups(QStringLiteral("wake-ups a second: ([0-9.]+)"));
    const QString output = QString::fromUtf8(plain.readAllStandardOutput());
    PlainRun run;
    run.cpuPerFrameMs = cpu.match(output).captured(1).toDouble();
    run.wakeupsPerSecond = wakeups.match(output).captured(1).toDouble();
    return run;
}

// memcpy and I420ToARGB of one frame, in milliseconds.
double referenceMs(int width, int height)
{
    std::vector<unsigned char> i420(size_t(width) * height * 3 / 2, 77);
    std::vector<unsigned char> copy(i420.size());
    std::vector<unsigned char> argb(size_t(width) * height * 4);
    const int rounds = 200;
    const double before = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(copy.data(), i420.data(), i420.size());
        libyuv::I420ToARGB(copy.data(), width, copy.data() + width * height, width / 2,
                           copy.data() + width * height * 5 / 4, width / 2, argb.data(), width * 4, width,
                           height);
    }
    return (cpuMs(CLOCK_THREAD_CPUTIME_ID) - before) / rounds;
}

double layoutPassShareOfTick()
{
    QWidget area;
    area.resize(1280, 720);
    auto* layout = new MeetingLayout(&area, 0);
    layout->setGeometry(area.rect());
    layout->setLayoutMode(1);
    area.show();
    QList<VideoCell*> cells;
    for (int i = 0; i < 16; ++i)
        cells.append(new VideoCell(nullptr, false));
    const auto passOnce = [&](int shift) {
        for (int i = 0; i < 16; ++i) {
            ZkVideoStreamInfo info;
            const QByteArray source = QByteArray("tile-") + QByteArray::number(i);
            info.dataSourceId = ZkString(source.constData());
            info.callUri = ZkString(source.constData());
            info.displayName = ZkString(source.constData());
            info.videoState = 5;
            const int place = (i + shift) % 16;
            info.positionIndex = place;
            info.layoutX = (place % 4) * 0.25f;
            info.layoutY = (place / 4) * 0.25f;
            info.layoutWidth = 0.25f;
            info.layoutHeight = 0.25f;
            cells[i]->prepare();
            cells[i]->setVideoInfo(info);
        }
        QElapsedTimer timer;
        timer.start();
        layout->setVideoCells(cells);
        return timer.nsecsElapsed() / 1e6;
    };
    passOnce(0);
    double worst = 0;
    for (int shift = 1; shift <= 5; ++shift)
        worst = qMax(worst, passOnce(shift));
    layout->clearItems();
    qDeleteAll(cells);
    return worst / ZkRenderTick::kIntervalMs;
}

void printReferences(QVector<double> references360, QVector<double> references1080)
{
    std::sort(references360.begin(), references360.end());
    std::sort(references1080.begin(), references1080.end());
    if (!references360.isEmpty())
        std::printf("reference (memcpy + I420ToARGB), median: 360p %.3f ms, 1080p %.3f ms\n",
                    references360.at(references360.size() / 2), references1080.at(references1080.size() / 2));
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);

    ReadySdk sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = data.path();
    KorvSdkAdaptor::getInstance()->init(configs);

    QVector<Tile> gallery;
    static char names[16][8];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(names[i], sizeof(names[i]), "cam%02d", i);
        sdk.addSource(names[i], 640, 360);
        gallery.append({names[i], QRect((i % 4) * 320, (i / 4) * 180, 320, 180), 640, 360});
    }
    sdk.addSource("content", 1920, 1080);
    QVector<Tile> content{{"content", QRect(0, 0, 1280, 540), 1920, 1080}};
    for (int i = 0; i < 7; ++i)
        content.append({names[i], QRect(i * 182, 540, 182, 180), 640, 360});

    // The real window's cases, with the frames the stand-in sends and the
    // fractions it lays them out at: 90020's 4 x 4 gallery page, whose Guest 01
    // asks for a quarter turn, Guest 02 for a mirror and Guest 03 has 4:3
    // pixels; 90001's speaker above a strip of four, each a fifth wide; and
    // 90020's speaker view, Guest 01 above a strip of seven, each a seventh.
    ReadySdk::Shape turned;
    turned.rotation = 1;
    ReadySdk::Shape mirrored;
    mirrored.mirror = true;
    ReadySdk::Shape wide;
    wide.aspectNum = 4;
    wide.aspectDen = 3;
    sdk.addSource("guest01", 640, 360, turned);
    sdk.addSource("guest02", 640, 360, mirrored);
    sdk.addSource("guest03", 640, 360, wide);
    const char* const guests[3] = {"guest01", "guest02", "guest03"};
    const auto guest = [&](int i) { return i < 3 ? guests[i] : names[i]; };
    QVector<Tile> realGallery;
    for (int i = 0; i < 16; ++i)
        realGallery.append({guest(i), QRect(), 640, 360, QRectF((i % 4) * 0.25, (i / 4) * 0.25, 0.25, 0.25)});
    QVector<Tile> realSpeaker{{names[0], QRect(), 640, 360, QRectF(0, 0, 1, 0.8)}};
    for (int i = 0; i < 4; ++i)
        realSpeaker.append({names[i + 1], QRect(), 640, 360, QRectF(0.1 + i * 0.2, 0.8, 0.2, 0.2)});
    QVector<Tile> realSpeakerView{{guest(0), QRect(), 640, 360, QRectF(0, 0, 1, 0.8)}};
    for (int i = 0; i < 7; ++i)
        realSpeakerView.append({guest(i + 1), QRect(), 640, 360, QRectF(i / 7.0, 0.8, 1 / 7.0, 0.2)});

    // "opengl" or "painter" as an argument runs that renderer only;
    // "--real-window" runs the real window's cases (at scale 1.25).
    QStringList renderers = app.arguments().mid(1);
    const bool realWindow = renderers.removeAll(QStringLiteral("--real-window")) > 0;
    if (renderers.isEmpty())
        renderers = QStringList{QStringLiteral("opengl"), QStringLiteral("painter")};
    if (realWindow && !qFuzzyCompare(app.devicePixelRatio(), kRealScale))
        std::printf("warning: the real window's cases run at scale %.2f, not %.2f\n", app.devicePixelRatio(),
                    kRealScale);
    QVector<double> references360;
    QVector<double> references1080;
    // What the tiles' frames cost to copy and convert, on average, measured
    // beside the run it is compared with: a shared machine's load changes
    // both alike.
    const auto meanReference = [&](const QVector<Tile>& tiles) {
        const double reference360 = referenceMs(640, 360);
        const double reference1080 = referenceMs(1920, 1080);
        references360.append(reference360);
        references1080.append(reference1080);
        double sum = 0;
        for (const Tile& tile : tiles)
            sum += tile.width == 1920 ? reference1080 : reference360;
        return sum / tiles.size();
    };
    // The renderer the client would choose on this display, as it chooses.
    ZkRenderSupport::reset();
    const bool chosenOpenGL = ZkRenderSupport::useOpenGL();
    std::printf("client's renderer here: %s (%s)\n\n", chosenOpenGL ? "OpenGL" : "painter",
                ZkRenderSupport::reason().toUtf8().constData());

    struct Case
    {
        const char* name;
        const QVector<Tile>* tiles;
        double framesGoal;
        // The painter's limit against the plain program.
        double plainLimit;
        bool speakerCycle = false;
    };
    const QVector<Case> cases =
        realWindow ? QVector<Case>{Case{"1920x1080 gallery 90020", &realGallery, 0.8, 1.0},
                                   Case{"1920x1080 speaker 90001", &realSpeaker, 0.96, 1.0, true},
                                   Case{"1920x1080 speaker view 90020", &realSpeakerView, 0.8, 1.0}}
                   : QVector<Case>{Case{"16 x 360p", &gallery, 0.8, 1.1},
                                   Case{"1080p + 7 x 360p", &content, 0.96, 1.1}};
    // Process CPU per frame over the reference, per renderer, for 16 x 360p.
    QMap<bool, double> galleryCost;
    for (const Case& c : cases) {
        const QSize plainWindow = realWindow ? kRealWindow : QSize(1280, 720);
        const QStringList placed = plainTiles(*c.tiles, sdk);
        std::printf("%s pictures (frame, window device pixels):", c.name);
        for (const QString& tile : placed)
            std::printf(" %s", qPrintable(tile));
        std::printf("\n");
        // Each renderer's run repeated, the renderers taking turns, and the
        // median run kept, so that a passing load weighs on both alike.
        QMap<bool, QVector<QPair<double, Outcome>>> runs;
        // The painter's CPU per drawn tile frame over the plain program's,
        // each painter run between two of the plain program.
        QVector<double> overPlain;
        // The painter's wake-ups a second beside the plain program's.
        QVector<QPair<double, double>> wakeups;
        int drawnPaints = 0;
        int directPaints = 0;
        int overlayPaints = 0;
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            for (bool openGL : {true, false}) {
                if (!renderers.contains(QLatin1String(openGL ? "opengl" : "painter")))
                    continue;
                const PlainRun plainBefore =
                    openGL ? PlainRun() : plainPainter(plainWindow, placed, c.speakerCycle);
                const double before = meanReference(*c.tiles);
                const Outcome outcome = run(*c.tiles, openGL, false, c.speakerCycle);
                const double reference = (before + meanReference(*c.tiles)) / 2;
                runs[openGL].append({outcome.cpuPerFrameMs / reference, outcome});
                if (openGL)
                    continue;
                drawnPaints += outcome.drawnPaints;
                directPaints += outcome.directPaints;
                overlayPaints += outcome.overlayPaints;
                const PlainRun plainAfter = plainPainter(plainWindow, placed, c.speakerCycle);
                const double plain = (plainBefore.cpuPerFrameMs + plainAfter.cpuPerFrameMs) / 2;
                if (plainBefore.cpuPerFrameMs > 0 && plainAfter.cpuPerFrameMs > 0) {
                    overPlain.append(outcome.cpuPerFrameMs / plain);
                    wakeups.append({outcome.wakeupsPerSecond,
                                    (plainBefore.wakeupsPerSecond + plainAfter.wakeupsPerSecond) / 2});
                }
            }
        }
        if (renderers.contains(QLatin1String("painter"))) {
            std::printf("%s painter paints: %d direct, %d drawn\n", c.name, directPaints, drawnPaints);
            printFigure(QByteArray(c.name) + " painter paints not on the direct road", drawnPaints, 0);
            // Overlays repaint when they change, which they do not here.
            printFigure(QByteArray(c.name) + " painter overlay widget paints per drawn tile frame",
                        double(overlayPaints) / qMax(1, directPaints + drawnPaints), 0);
            if (overPlain.isEmpty()) {
                std::printf("%s: bench_plainpainter did not run\n", c.name);
            } else {
                std::sort(overPlain.begin(), overPlain.end());
                printFigure(QByteArray(c.name) +
                                " painter cpu per drawn tile frame / plain painter program's",
                            overPlain.at(overPlain.size() / 2), c.plainLimit);
                std::sort(wakeups.begin(), wakeups.end(),
                          [](const QPair<double, double>& a, const QPair<double, double>& b) {
                              return a.first / a.second < b.first / b.second;
                          });
                const QPair<double, double> middle = wakeups.at(wakeups.size() / 2);
                std::printf("%s painter wake-ups a second: %.1f, plain painter program's %.1f\n", c.name,
                            middle.first, middle.second);
                if (realWindow)
                    printFigure(QByteArray(c.name) + " painter wake-ups a second / plain painter program's",
                                middle.first / middle.second, 1.0);
            }
        }
        for (bool openGL : {true, false}) {
            if (!runs.contains(openGL))
                continue;
            QVector<QPair<double, Outcome>>& repeated = runs[openGL];
            std::sort(repeated.begin(), repeated.end(),
                      [](const QPair<double, Outcome>& a, const QPair<double, Outcome>& b) {
                          return a.first < b.first;
                      });
            const double cost = repeated.at(repeated.size() / 2).first;
            const Outcome& shared = repeated.at(repeated.size() / 2).second;
            const Outcome separate = run(*c.tiles, openGL, true, c.speakerCycle);
            const QByteArray name = QByteArray(c.name) + (openGL ? " OpenGL" : " painter");
            if (c.tiles == &gallery)
                galleryCost[openGL] = cost;
            // The goals are the renderer's the client chooses here; the other
            // one's figures are printed to compare, without a limit.
            const auto figure = [&](const char* what, double value, double limit, bool floor) {
                const QByteArray line = name + what;
                if (openGL != chosenOpenGL)
                    std::printf("%s: %.3f (no limit: the client draws with the %s here)\n", line.constData(),
                                value, chosenOpenGL ? "OpenGL renderer" : "painter");
                else if (floor)
                    printFloorFigure(line, value, limit);
                else
                    printFigure(line, value, limit);
            };
            std::printf("%s cpu per drawn tile frame: %.4f ms (for comparison)\n", name.constData(),
                        shared.cpuPerFrameMs);
            figure(" frames per tile / 25", shared.framesPerTile, c.framesGoal, true);
            figure(" process busy (cpu / wall)", shared.busy, 0.6, false);
            figure(" compositions per tick", shared.compositionsPerTick, 1.1, false);
            std::printf("%s compositions per tick with a timer per tile: %.2f (for comparison)\n",
                        name.constData(), separate.compositionsPerTick);
            // The reference converts the frame at its own size: against a
            // picture scaled well up or down it says little.
            if (realWindow)
                std::printf("%s process cpu per frame / (memcpy + I420ToARGB): %.3f (for comparison)\n",
                            name.constData(), cost);
            else
                figure(" process cpu per frame / (memcpy + I420ToARGB)", cost, 2, false);
        }
    }
    std::printf("\n");
    if (realWindow) {
        printReferences(references360, references1080);
        return 0;
    }
    if (galleryCost.contains(chosenOpenGL)) {
        printFigure("16 x 360p chosen renderer's process cpu per frame / (memcpy + I420ToARGB)",
                    galleryCost.value(chosenOpenGL), 2);
        if (galleryCost.size() == 2)
            printFigure("16 x 360p chosen renderer's process cpu / the cheaper renderer's",
                        galleryCost.value(chosenOpenGL) /
                            qMin(galleryCost.value(true), galleryCost.value(false)),
                        1.2);
    }
    printFigure("16-tile layout pass / tick", layoutPassShareOfTick(), 0.125);
    printReferences(references360, references1080);

    // The real window's cases in a process of their own at its scale factor.
    std::printf("\nthe meeting window at 1920x1080, scale %.2f:\n", kRealScale);
    std::fflush(stdout);
    QProcess scaled;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(kRealScale));
    scaled.setProcessEnvironment(environment);
    scaled.setProcessChannelMode(QProcess::ForwardedChannels);
    scaled.start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--real-window")} + renderers);
    if (!scaled.waitForFinished(-1) || scaled.exitCode() != 0) {
        std::printf("the real window's cases did not run\n");
        return 1;
    }
    return 0;
}
