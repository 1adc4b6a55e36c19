/*
 * Searches for a free spot near a wanted rectangle. The caller names the occupied places with
 * take() and then asks place(), which tries the wanted spot first and afterwards spots just beside
 * whatever is in the way, round by round. Each candidate is pushed inside the area before it is
 * tested, so a clear result is clear where it will really stand.
 */
#include "meeting/MeetingSurfacePlacer.h"

namespace {
// Candidates are moves beside what a candidate covers; a few rounds reach a
// place past two or three neighbours, which is as crowded as the meeting gets.
constexpr int kRounds = 3;

int distance(const QRect& a, const QRect& b)
{
    return (a.topLeft() - b.topLeft()).manhattanLength();
}
} // namespace

MeetingSurfacePlacer::MeetingSurfacePlacer(const QRect& area, int gap, Moves moves)
    : m_area(area)
    , m_gap(gap)
    , m_moves(moves)
{
}

void MeetingSurfacePlacer::take(const QRect& taken)
{
    if (!taken.isEmpty())
        m_taken.append(taken);
}

QRect MeetingSurfacePlacer::place(const QRect& wanted) const
{
    const QRect start = _inside(wanted);
    if (_clear(start))
        return start;
    QVector<QRect> round{start};
    QRect best;
    for (int n = 0; n < kRounds; ++n) {
        QVector<QRect> next;
        for (const QRect& candidate : round) {
            for (const QRect& taken : m_taken) {
                if (!candidate.intersects(taken))
                    continue;
                QRect above = candidate;
                // QRect's bottom edge is inclusive, hence the extra 1. With the taken top at 100
                // and a gap of 8 the bottom goes to 91, which leaves rows 92 to 99 free.
                above.moveBottom(taken.top() - m_gap - 1);
                QRect below = candidate;
                below.moveTop(taken.bottom() + m_gap + 1);
                QRect left = candidate;
                left.moveRight(taken.left() - m_gap - 1);
                QRect right = candidate;
                right.moveLeft(taken.right() + m_gap + 1);
                QVector<QRect> moves{above, below};
                if (m_moves == AnyWay)
                    moves << left << right;
                for (const QRect& moved : moves) {
                    const QRect fitted = _inside(moved);
                    if (_clear(fitted)) {
                        if (best.isNull() || distance(fitted, wanted) < distance(best, wanted))
                            best = fitted;
                    } else {
                        // Still covers something, so it becomes a starting point for the next
                        // round.
                        next.append(fitted);
                    }
                }
            }
        }
        // Decided after the whole round, so the spot nearest to the wanted one wins and not the
        // first one found.
        if (!best.isNull())
            return best;
        round = next;
    }
    // Nowhere clear: the wanted place, inside the area.
    return start;
}

QRect MeetingSurfacePlacer::_inside(QRect rect) const
{
    if (m_area.isEmpty())
        return rect;
    if (rect.right() > m_area.right())
        rect.moveRight(m_area.right());
    if (rect.bottom() > m_area.bottom())
        rect.moveBottom(m_area.bottom());
    // Left and top are corrected last, so a rectangle larger than the area overhangs at the right
    // and bottom and keeps its top left corner inside.
    if (rect.left() < m_area.left())
        rect.moveLeft(m_area.left());
    if (rect.top() < m_area.top())
        rect.moveTop(m_area.top());
    return rect;
}

bool MeetingSurfacePlacer::_clear(const QRect& rect) const
{
    for (const QRect& taken : m_taken) {
        if (rect.intersects(taken))
            return false;
    }
    return true;
}
