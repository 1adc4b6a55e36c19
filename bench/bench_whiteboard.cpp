// The whiteboard receiving everybody's strokes: 10,000 received strokes
// (joined pieces of 5 points each, as peers send them) through the board's
// slot, against drawing the same segments with the same pens on a bare
// QPainter over an image of the canvas's size. Prints the ratio of the two
// times, best of five runs each, with its limit. Runs offscreen.

#include "BenchFigure.h"
#include "annotation/whiteboard.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

namespace {

const int kStrokes = 10000;
const int kRuns = 5;

QVector<ZkUI::UILine> strokes()
{
    QRandomGenerator random(7);
    QVector<ZkUI::UILine> lines;
    const char* colors[] = {"#181818ff", "#2081bfff", "#ff6666ff", "#ffc766ff"};
    const int widths[] = {2, 15, 25};
    for (int i = 0; i < kStrokes; ++i) {
        ZkUI::UILine line;
        line.lineId = QStringLiteral("line%1").arg(i / 4);
        line.width = widths[i % 3];
        line.color = QLatin1String(colors[i % 4]);
        line.type = line.color.contains(QLatin1String("#0")) ? 3 : 2;
        line.isEnd = i % 4 == 3;
        for (int p = 0; p < 5; ++p)
            line.points << QPoint(random.bounded(1000), random.bounded(1000));
        lines << line;
    }
    return lines;
}

qint64 throughBoard(whiteboard& board, const QVector<ZkUI::UILine>& lines)
{
    QElapsedTimer timer;
    timer.start();
    for (const ZkUI::UILine& line : lines)
        board.onWhiteboardRecvLine(line);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

qint64 bare(const QSize& canvas, const QSize& window, const QVector<ZkUI::UILine>& lines)
{
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(QColor(235, 235, 235));
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const float sx = window.width() / 1000.0f;
    const float sy = window.height() / 1000.0f;
    QPen pen;
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    for (const ZkUI::UILine& line : lines) {
        pen.setWidthF(line.width);
        pen.setColor(line.width == 25 ? QColor(235, 235, 235) : QColor(line.color.left(7)));
        painter.setPen(pen);
        for (int i = 0; i + 1 < line.points.size(); ++i)
            painter.drawLine(QPoint(int(line.points[i].x() * sx), int(line.points[i].y() * sy)),
                             QPoint(int(line.points[i + 1].x() * sx), int(line.points[i + 1].y() * sy)));
    }
    painter.end();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KorvSDK::NeutralKorvSDK sdk;
    KorvSdkAdaptor::setSdkInstanceForTesting(&sdk);
    KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());

    const QVector<ZkUI::UILine> lines = strokes();
    whiteboard board(QStringLiteral("bench"));
    board.show();
    // The board takes strokes once it has asked for the existing ones.
    QElapsedTimer wait;
    wait.start();
    while (!board.receiving() && wait.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 50);

    qint64 bestBoard = std::numeric_limits<qint64>::max();
    qint64 bestBare = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        bestBoard = qMin(bestBoard, throughBoard(board, lines));
        bestBare = qMin(bestBare, bare(board.canvas().size(), board.size(), lines));
    }
    std::printf("whiteboard %d strokes: %.1f ms, bare QPainter: %.1f ms\n", kStrokes, bestBoard / 1e6, bestBare / 1e6);
    const bool kept = printFigure("whiteboard receive and paint / bare QPainter", double(bestBoard) / double(bestBare), 1.5);
    return kept ? 0 : 1;
}
