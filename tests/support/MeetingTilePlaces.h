#pragma once

#include "support/X11Tools.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QtGlobal>
#include <cmath>

// Where the meeting window's tiles belong, worked out apart from the client,
// for tests that look at its screen. The window keeps its first size
// (960 x 628 logical pixels); its video area lies inside its 1 px edge at the
// left and top, below the 32 px title bar and above the 56 px toolbar. The
// stand-in places every stream at fractions of the largest 16:9 rectangle that
// fits there, centred.
namespace ZkTiles {

// The video area in the window's logical pixels.
inline QRect videoArea()
{
    return QRect(1, 33, 959, 539);
}

// The stand-in's speaker view of `count` streams: the stream at `index` 0
// large on top, the others in a centred row below it (seven at most, each a
// fifth of the width at most).
inline QRectF speakerView(int index, int count)
{
    if (index == 0)
        return QRectF(0.0, 0.0, 1.0, 0.8);
    const int row = qMin(count - 1, 7);
    const double width = qMin(0.2, 1.0 / row);
    const double left = (1.0 - width * row) / 2.0;
    return QRectF(left + (index - 1) * width, 0.8, width, 0.2);
}

// The tile at `fractions` of the 16:9 rectangle, in the window's logical pixels.
inline QRect slot(const QRectF& fractions)
{
    const QRect area = videoArea();
    const QSize fitted = QSize(16, 9).scaled(area.size(), Qt::KeepAspectRatio);
    const QRect available(area.x() + (area.width() - fitted.width()) / 2,
                          area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    const auto part = [](int length, double fraction) { return int(std::lround(length * fraction)); };
    return QRect(available.x() + part(available.width(), fractions.x()),
                 available.y() + part(available.height(), fractions.y()), part(available.width(), fractions.width()),
                 part(available.height(), fractions.height()));
}

// Where a picture of `aspect` shows in a tile: as large as fits, centred.
inline QRect letterboxed(const QRect& tile, double aspect)
{
    double width = tile.width();
    double height = width / aspect;
    if (height > tile.height()) {
        height = tile.height();
        width = height * aspect;
    }
    return QRect(int(std::lround(tile.x() + (tile.width() - width) / 2)),
                 int(std::lround(tile.y() + (tile.height() - height) / 2)), int(std::lround(width)),
                 int(std::lround(height)));
}

// A rectangle of the window's logical pixels on the screen, for a window at
// `windowAt` drawn at `scale`.
inline QRect onScreen(const QRect& logical, const QPoint& windowAt, double scale)
{
    const auto device = [scale](int value) { return int(std::lround(value * scale)); };
    return QRect(QPoint(windowAt.x() + device(logical.left()), windowAt.y() + device(logical.top())),
                 QPoint(windowAt.x() + device(logical.left() + logical.width()) - 1,
                        windowAt.y() + device(logical.top() + logical.height()) - 1));
}

// The part of a stand-in picture that holds nothing but its source's colour:
// its bottom third, right of the name strip and clear of a speaker's frame.
inline QRect plainPart(const QRect& picture)
{
    return QRect(QPoint(picture.left() + picture.width() * 55 / 100, picture.top() + picture.height() * 72 / 100),
                 QPoint(picture.left() + picture.width() * 94 / 100, picture.top() + picture.height() * 94 / 100));
}

// Whether `picture` (screen pixels) is a stand-in picture of `colour`, as
// either renderer shows it: nine in ten samples of its plain part in that colour.
inline bool showsColour(const QImage& screen, const QRect& picture, const QColor& colour)
{
    const QRect part = plainPart(picture).intersected(screen.rect());
    if (part.isEmpty())
        return false;
    const int samples = ((part.width() + 1) / 2) * ((part.height() + 1) / 2);
    const int seen = qMax(ZkX11::pixelsNear(screen, part, colour, 24),
                          ZkX11::pixelsNear(screen, part, ZkX11::shownThroughI420(colour), 24));
    return seen * 10 >= samples * 9;
}

} // namespace ZkTiles
