#include "annotation/PaintUtil.h"

#include <QLine>
#include <QPainter>

namespace ZkUI {

QPoint PaintUtil::paint(QPainter& painter, const UILine& line, const QPoint& start)
{
    const QPoint none(-1, -1);
    if (line.type == 0 || line.points.isEmpty())
        return none;
    const QVector<QPoint>& points = line.points;
    const QPoint from = start.x() == -1 ? points.first() : start;
    QPoint last;
    if (points.size() == 1) {
        const QLine segment(from, points.first());
        painter.drawLines(&segment, 1);
        last = points.first();
    } else {
        // A continuing piece starts at the remembered point and skips its own
        // first point, which the previous piece already ended on.
        QLine segment(from, points.at(1));
        painter.drawLines(&segment, 1);
        for (int i = 1; i + 1 < points.size(); ++i) {
            segment = QLine(points.at(i), points.at(i + 1));
            painter.drawLines(&segment, 1);
        }
        last = points.last();
    }
    return line.isEnd ? none : last;
}

} // namespace ZkUI
