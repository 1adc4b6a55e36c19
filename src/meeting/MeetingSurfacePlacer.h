#pragma once

#include <QRect>
#include <QVector>

// Finds a place for a surface that stands over the meeting (a bubble, a menu,
// a dialog, the floating window) where it covers none of the places already
// taken (the title bar, the tool bar, another surface's controls) and stays
// inside its area. The surface keeps its size; it moves as little as it can.
class MeetingSurfacePlacer
{
public:
    enum Moves { AnyWay, UpOrDown };

    // UpOrDown keeps a surface whose arrow points at a button above or below it.
    explicit MeetingSurfacePlacer(const QRect& area, int gap = 8, Moves moves = AnyWay);

    // A place the surface must not cover.
    void take(const QRect& taken);
    // Where a surface that would like to stand at `wanted` goes.
    QRect place(const QRect& wanted) const;

private:
    QRect _inside(QRect rect) const;
    bool _clear(const QRect& rect) const;

    QRect m_area;
    int m_gap;
    Moves m_moves;
    QVector<QRect> m_taken;
};
