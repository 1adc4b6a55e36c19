// The yardstick of bench_render: the plain Qt program a developer would write
// to show the same tiles. Every 40 ms it scales each tile's moving I420 frame
// with libyuv's bilinear filter to the rectangle the picture fills, converts
// it with libyuv and draws it unscaled with QPainter::drawImage, in a window
// of the given size in device pixels (run it at scale factor 1).
// Arguments: <milliseconds> <width>x<height> <tile>..., each tile
// "frameWidth,frameHeight,x,y,width,height" in the window's device pixels.
// Runs for the given milliseconds after a warm-up, then prints
// "cpu per drawn tile frame: <ms> ms" and "drawn tile frames: <n>".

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

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Tile
{
    QRect rect;
    int width = 0;
    int height = 0;
    std::vector<std::vector<unsigned char>> frames;
    int next = 0;
    std::vector<unsigned char> scaled;
    QImage image;
};

class Grid : public QWidget
{
public:
    void addTile(const QRect& rect, int width, int height, int seed)
    {
        Tile tile;
        tile.rect = rect;
        tile.width = width;
        tile.height = height;
        for (int f = 0; f < kFramesPerSource; ++f) {
            std::vector<unsigned char> i420(size_t(width) * height * 3 / 2);
            for (size_t i = 0; i < i420.size(); ++i)
                i420[i] = static_cast<unsigned char>(i * 7 + (i >> 9) + f * 13 + seed);
            tile.frames.push_back(std::move(i420));
        }
        const int chroma = ((rect.width() + 1) / 2) * ((rect.height() + 1) / 2);
        tile.scaled.resize(size_t(rect.width()) * rect.height() + 2 * size_t(chroma));
        tile.image = QImage(rect.size(), QImage::Format_RGB32);
        m_tiles.push_back(std::move(tile));
    }

    // A new frame scaled and converted for every tile, each tile repainted.
    void advance()
    {
        for (Tile& tile : m_tiles) {
            const std::vector<unsigned char>& i420 = tile.frames.at(size_t(tile.next));
            tile.next = (tile.next + 1) % kFramesPerSource;
            const int luma = tile.width * tile.height;
            const int w = tile.rect.width();
            const int h = tile.rect.height();
            const int chromaStride = (w + 1) / 2;
            unsigned char* y = tile.scaled.data();
            unsigned char* u = y + w * h;
            unsigned char* v = u + chromaStride * ((h + 1) / 2);
            libyuv::I420Scale(i420.data(), tile.width, i420.data() + luma, tile.width / 2, i420.data() + luma * 5 / 4,
                              tile.width / 2, tile.width, tile.height, y, w, u, chromaStride, v, chromaStride, w, h,
                              libyuv::kFilterBilinear);
            libyuv::I420ToARGB(y, w, u, chromaStride, v, chromaStride, tile.image.bits(),
                               int(tile.image.bytesPerLine()), w, h);
            update(tile.rect);
        }
    }

    long drawn = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const Tile& tile : m_tiles) {
            if (event->region().intersects(tile.rect)) {
                painter.drawImage(tile.rect.topLeft(), tile.image);
                ++drawn;
            }
        }
    }

private:
    std::vector<Tile> m_tiles;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: bench_plainpainter <ms> <width>x<height> <frameW,frameH,x,y,w,h>...\n");
        return 2;
    }
    const int runMs = arguments.at(1).toInt();
    const QStringList windowSize = arguments.at(2).split(QLatin1Char('x'));
    Grid grid;
    grid.setAttribute(Qt::WA_OpaquePaintEvent);
    grid.resize(windowSize.value(0).toInt(), windowSize.value(1).toInt());
    for (int i = 3; i < arguments.size(); ++i) {
        const QStringList tile = arguments.at(i).split(QLatin1Char(','));
        if (tile.size() != 6)
            return 2;
        grid.addTile(QRect(tile.at(2).toInt(), tile.at(3).toInt(), tile.at(4).toInt(), tile.at(5).toInt()),
                     tile.at(0).toInt(), tile.at(1).toInt(), i);
    }
    grid.setWindowTitle(QStringLiteral("plain painter"));
    grid.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &grid, &Grid::advance);
    tick.start();

    long drawnBefore = 0;
    double cpuBefore = 0;
    // Measured after a warm-up, as bench_render measures its tiles.
    QTimer::singleShot(500, [&]() {
        drawnBefore = grid.drawn;
        cpuBefore = processCpuMs();
        QTimer::singleShot(runMs, &app, &QApplication::quit);
    });
    app.exec();
    const long drawn = grid.drawn - drawnBefore;
    std::printf("cpu per drawn tile frame: %.4f ms\ndrawn tile frames: %ld\n",
                drawn > 0 ? (processCpuMs() - cpuBefore) / drawn : 0.0, drawn);
    return drawn > 0 ? 0 : 1;
}
