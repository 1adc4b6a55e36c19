// The yardstick of bench_render: a plain Qt program that, every 40 ms,
// converts each tile's moving I420 frame with libyuv at the frame's size and
// draws it with QPainter::drawImage into its place in a 1280 x 720 window.
// "gallery": 16 x 640x360 in a 4 x 4 grid; "content": one 1920x1080 above
// 7 x 640x360. Runs for the given milliseconds after a warm-up, then prints
// "cpu per drawn tile frame: <ms> ms" and "drawn tile frames: <n>".

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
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
    QImage image;
};

class Grid : public QWidget
{
public:
    explicit Grid(bool content)
    {
        resize(1280, 720);
        if (content) {
            _addTile(QRect(0, 0, 1280, 540), 1920, 1080, 0);
            for (int i = 0; i < 7; ++i)
                _addTile(QRect(i * 182, 540, 182, 180), 640, 360, i + 1);
        } else {
            for (int i = 0; i < 16; ++i)
                _addTile(QRect((i % 4) * 320, (i / 4) * 180, 320, 180), 640, 360, i);
        }
    }

    // A new frame converted for every tile, each tile repainted.
    void advance()
    {
        for (Tile& tile : m_tiles) {
            const std::vector<unsigned char>& i420 = tile.frames.at(size_t(tile.next));
            tile.next = (tile.next + 1) % kFramesPerSource;
            const int luma = tile.width * tile.height;
            libyuv::I420ToARGB(i420.data(), tile.width, i420.data() + luma, tile.width / 2,
                               i420.data() + luma * 5 / 4, tile.width / 2, tile.image.bits(),
                               int(tile.image.bytesPerLine()), tile.width, tile.height);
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
                painter.drawImage(tile.rect, tile.image);
                ++drawn;
            }
        }
    }

private:
    void _addTile(const QRect& rect, int width, int height, int seed)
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
        tile.image = QImage(width, height, QImage::Format_RGB32);
        m_tiles.push_back(std::move(tile));
    }

    std::vector<Tile> m_tiles;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool content = arguments.size() > 1 && arguments.at(1) == QLatin1String("content");
    const int runMs = arguments.size() > 2 ? arguments.at(2).toInt() : 3000;
    Grid grid(content);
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
