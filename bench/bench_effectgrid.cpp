// The virtual-background grid of the video-effects panel, painted twice with
// the built-in pictures and nine of the user's own 1280 x 720 pictures. The
// first paint makes each own picture's small tile picture and scales every
// picture to its tile; the second finds them made, so it should cost at most
// 0.3 times the first.

#include "BenchFigure.h"
#include "app/ZkCache.h"
#include "settings/VirtualBackgroundItem.h"
#include "settings/ZkAIVideoManager.h"
#include "settings/ZkEffectTilePainting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Times two identical paints and turns their ratio into the exit code. The main function fills a
// throwaway home with own pictures, lays the manager's items out in a model five to a row, and
// passes that model and one delegate to the timing function twice. What the first pass leaves
// prepared is what the second gains from, so nothing may paint these tiles earlier.
constexpr int kColumns = 5;
const QSize kTile(112, 63);
const QPoint kSpacing(4, 4);

double paintMs(VirtualBackgroundItem& delegate, QStandardItemModel& model)
{
    const QSize cell = delegate.sizeHint({}, {});
    QImage canvas(cell.width() * kColumns, cell.height() * (model.rowCount() + 1), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    // Started once the canvas is allocated and filled, so that cost stays out of the figure.
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&canvas);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint(column * cell.width(), row * cell.height()), cell);
            delegate.paint(&painter, option, model.index(row, column));
        }
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    // The environment is set before the application object and the singletons exist, so that paths
    // they take from it lead into the temporary folder.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZkCache::instance()->initWithUserId(7);

    ZkAIVideoManager* manager = ZkAIVideoManager::instance();
    QImage picture(1280, 720, QImage::Format_RGB32);
    const QString source = home.filePath(QStringLiteral("own.jpg"));
    for (int i = 0; i < ZkAIVideoManager::kMaxOwnImages; ++i) {
        // Nine pictures get the hues 0, 40 and so on to 320; a tenth would ask for 360, beyond the
        // 359 that fromHsv accepts.
        picture.fill(QColor::fromHsv(i * 40, 160, 200));
        // Each pass overwrites the same own.jpg, so the manager must have finished reading it when
        // addImageFile returns.
        if (!picture.save(source, "jpg") || !manager->addImageFile(source)) {
            std::fprintf(stderr, "cannot add picture %d\n", i);
            return 1;
        }
    }
    const QList<AIItem> items = manager->getVirtualBgItems();
    QStandardItemModel model;
    for (int i = 0; i < items.size(); ++i) {
        auto* cell = new QStandardItem(items.at(i).name);
        cell->setData(QVariant::fromValue(items.at(i)), ZkEffectTiles::kItemRole);
        // Item 7 goes to row 1, column 2 (7 / 5 and 7 % 5).
        model.setItem(i / kColumns, i % kColumns, cell);
    }
    VirtualBackgroundItem delegate(kTile, kSpacing, nullptr, true);
    const double first = paintMs(delegate, model);
    const double second = paintMs(delegate, model);
    std::printf("first paint: %.2f ms, second: %.2f ms, %d tiles\n", first, second, int(items.size()));
    // With 40 ms and then 10 ms the ratio is 0.25 and the exit code 0; 14 ms would give 0.35,
    // marked OVER, and exit code 1.
    return printFigure("background grid second paint / first", second / first, 0.3) ? 0 : 1;
}
