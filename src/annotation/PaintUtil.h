#pragma once

#include "sdk/UILine.h"

class QPainter;

namespace ZkUI {

// Draws line records piece by piece, joining the pieces of one line.
class PaintUtil
{
public:
    PaintUtil() = delete;

    // Draws one record with the painter's pen from start (or from its own
    // first point when start.x is -1); returns where the line's next piece
    // continues, (-1, -1) when this piece ended the line or drew nothing.
    static QPoint paint(QPainter& painter, const UILine& line, const QPoint& start);
};

} // namespace ZkUI
