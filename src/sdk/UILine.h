#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

namespace ZkUI {

// One stroke of the drawing surfaces, as drawn locally (widget pixels) and as
// exchanged with the SDK (0..1000 units of the drawer's widget).
struct UILine
{
    int tag = 0; // the SDK's first integer, copied; 0 for local strokes
    QString color = QStringLiteral("#00000000");
    QString lineId;
    QString sourceId;
    int width = 0;
    int type = 0; // 0 nothing to draw, 1 pencil, 2 highlighter, 3 eraser
    bool isEnd = false;
    QVector<QPoint> points;

    // Scales every point in place, truncating toward zero.
    // Safe form: a product outside int's range is clamped first: converting
    // it would be undefined, and the points come from peers.
    void mapping(float sx, float sy);
};

} // namespace ZkUI
