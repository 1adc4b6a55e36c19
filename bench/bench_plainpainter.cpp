// The yardstick of bench_render: the plain Qt program a developer would write
// to show the same tiles. Every 40 ms it scales each tile's moving I420 frame
// with libyuv's bilinear filter to the rectangle the picture fills, turns and
// mirrors it where the frame asks, converts it with libyuv and draws it
// unscaled with QPainter::drawImage, in a window of the given size in logical
// pixels at the scale factor it runs at.
// Arguments: [--speaker-cycle=<ms>] <milliseconds> <width>x<height> <tile>...,
// each tile "frameWidth,frameHeight,x,y,width,height[,quarterTurns,mirror]",
// the picture's place in the window's device pixels. With a speaker cycle the
// first rectangle's source changes places with the next one's at that period,
// as a meeting's speaker does.
// Runs for the given milliseconds after a warm-up, then prints
// "cpu per drawn tile frame: <ms> ms", "drawn tile frames: <n>" and
// "wake-ups a second: <n>" (of all its threads).

#include "BenchCpu.h"
#include "BenchWakeups.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <libyuv.h>
#include <vector>

namespace {

const int kTickMs = 40;
// Frames each source cycles through, so that every tick converts new pixels.
const int kFramesPerSource = 4;

struct Tile
{
    QRect rect;
    int width = 0;
    int height = 0;
    int turns = 0;
    bool mirror = false;
    std::vector<std::vector<unsigned char>> frames;
    int next = 0;
    std::vector<unsigned char> scaled;
    std::vector<unsigned char> turned;
    QImage image;
};

class Grid : public QWidget
{
public:
    void addTile(const QRect& rect, int width, int height, int turns, bool mirror, int seed)
    {
        Tile tile;
        tile.rect = rect;
        tile.width = width;
        tile.height = height;
        tile.turns = turns & 3;
        tile.mirror = mirror;
        for (int f = 0; f < kFramesPerSource; ++f) {
            std::vector<unsigned char> i420(size_t(width) * height * 3 / 2);
            for (size_t i = 0; i < i420.size(); ++i)
                i420[i] = static_cast<unsigned char>(i * 7 + (i >> 9) + f * 13 + seed);
            tile.frames.push_back(std::move(i420));
        }
        const int chroma = ((rect.width() + 1) / 2) * ((rect.height() + 1) / 2);
        tile.scaled.resize(size_t(rect.width()) * rect.height() + 2 * size_t(chroma));
        tile.turned.resize(tile.scaled.size());
        tile.image = QImage(rect.size(), QImage::Format_RGB32);
        m_tiles.push_back(std::move(tile));
    }

    // A new frame scaled, turned or mirrored and converted for every tile,
    // each tile repainted.
    void advance()
    {
        for (Tile& tile : m_tiles) {
            const std::vector<unsigned char>& i420 = tile.frames.at(size_t(tile.next));
            tile.next = (tile.next + 1) % kFramesPerSource;
            const int luma = tile.width * tile.height;
            const int w = tile.rect.width();
            const int h = tile.rect.height();
            // Scaled to the picture's size before it is turned.
            const int scaledW = tile.turns % 2 ? h : w;
            const int scaledH = tile.turns % 2 ? w : h;
            Planes scaled = planesIn(tile.scaled, scaledW, scaledH);
            libyuv::I420Scale(i420.data(), tile.width, i420.data() + luma, tile.width / 2,
                              i420.data() + luma * 5 / 4, tile.width / 2, tile.width, tile.height, scaled.y,
                              scaledW, scaled.u, scaled.stride, scaled.v, scaled.stride, scaledW, scaledH,
                              libyuv::kFilterBilinear);
            Planes shown = scaled;
            if (tile.turns != 0) {
                static const libyuv::RotationMode kModes[4] = {libyuv::kRotate0, libyuv::kRotate90,
                                                               libyuv::kRotate180, libyuv::kRotate270};
                shown = planesIn(tile.turned, w, h);
                libyuv::I420Rotate(scaled.y, scaledW, scaled.u, scaled.stride, scaled.v, scaled.stride,
                                   shown.y, w, shown.u, shown.stride, shown.v, shown.stride, scaledW, scaledH,
                                   kModes[tile.turns]);
            }
            if (tile.mirror) {
                const Planes flipped = planesIn(tile.turns != 0 ? tile.scaled : tile.turned, w, h);
                libyuv::I420Mirror(shown.y, w, shown.u, shown.stride, shown.v, shown.stride, flipped.y, w,
                                   flipped.u, flipped.stride, flipped.v, flipped.stride, w, h);
                shown = flipped;
            }
            libyuv::I420ToARGB(shown.y, w, shown.u, shown.stride, shown.v, shown.stride, tile.image.bits(),
                               int(tile.image.bytesPerLine()), w, h);
            update(logicalBounds(tile.rect));
        }
    }

    // The next source takes the first rectangle, the source there the other's.
    void changeSpeaker()
    {
        if (m_tiles.size() < 2)
            return;
        m_speaker = m_speaker % (m_tiles.size() - 1) + 1;
        std::swap(m_tiles.front().frames, m_tiles.at(m_speaker).frames);
    }

    long drawn = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // Drawn in device pixels, so that the images go out unscaled.
        const qreal ratio = devicePixelRatioF();
        painter.scale(1 / ratio, 1 / ratio);
        for (const Tile& tile : m_tiles) {
            if (event->region().intersects(logicalBounds(tile.rect))) {
                painter.drawImage(tile.rect.topLeft(), tile.image);
                ++drawn;
            }
        }
    }

private:
    struct Planes
    {
        unsigned char* y;
        unsigned char* u;
        unsigned char* v;
        int stride;
    };

    static Planes planesIn(std::vector<unsigned char>& store, int width, int height)
    {
        const int stride = (width + 1) / 2;
        unsigned char* y = store.data();
        unsigned char* u = y + size_t(width) * height;
        return Planes{y, u, u + size_t(stride) * ((height + 1) / 2), stride};
    }

    QRect logicalBounds(const QRect& device) const
    {
        const qreal ratio = devicePixelRatioF();
        return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio)
            .toAlignedRect();
    }

    std::vector<Tile> m_tiles;
    size_t m_speaker = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    int speakerCycleMs = 0;
    static const QString kCycle = QStringLiteral("--speaker-cycle=");
    if (arguments.size() > 1 && arguments.at(1).startsWith(kCycle))
        speakerCycleMs = arguments.takeAt(1).mid(kCycle.size()).toInt();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: bench_plainpainter [--speaker-cycle=<ms>] <ms> <width>x<height> "
                             "<frameW,frameH,x,y,w,h>...\n");
        return 2;
    }
    const int runMs = arguments.at(1).toInt();
    const QStringList windowSize = arguments.at(2).split(QLatin1Char('x'));
    Grid grid;
    grid.setAttribute(Qt::WA_OpaquePaintEvent);
    grid.resize(windowSize.value(0).toInt(), windowSize.value(1).toInt());
    for (int i = 3; i < arguments.size(); ++i) {
        const QStringList tile = arguments.at(i).split(QLatin1Char(','));
        if (tile.size() != 6 && tile.size() != 8)
            return 2;
        grid.addTile(QRect(tile.at(2).toInt(), tile.at(3).toInt(), tile.at(4).toInt(), tile.at(5).toInt()),
                     tile.at(0).toInt(), tile.at(1).toInt(), tile.value(6).toInt(),
                     tile.value(7).toInt() != 0, i);
    }
    grid.setWindowTitle(QStringLiteral("plain painter"));
    grid.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &grid, &Grid::advance);
    tick.start();
    QTimer speakers;
    QObject::connect(&speakers, &QTimer::timeout, &grid, &Grid::changeSpeaker);
    if (speakerCycleMs > 0)
        speakers.start(speakerCycleMs);

    long drawnBefore = 0;
    double cpuBefore = 0;
    long wakeupsBefore = 0;
    // Measured after a warm-up, as bench_render measures its tiles.
    QTimer::singleShot(500, [&]() {
        drawnBefore = grid.drawn;
        cpuBefore = processCpuMs();
        wakeupsBefore = processWakeups();
        QTimer::singleShot(runMs, &app, &QApplication::quit);
    });
    app.exec();
    const long drawn = grid.drawn - drawnBefore;
    const long wakeups = processWakeups() - wakeupsBefore;
    std::printf("cpu per drawn tile frame: %.4f ms\ndrawn tile frames: %ld\nwake-ups a second: %.1f\n",
                drawn > 0 ? (processCpuMs() - cpuBefore) / drawn : 0.0, drawn, wakeups * 1000.0 / runMs);
    return drawn > 0 ? 0 : 1;
}
