/*
 * Turns a frame's size, pixel aspect, rotation and mirror flag into the numbers a renderer needs
 * to place it. displayAspect gives the shape of the turned picture, extents fits that shape into a
 * viewport, and pictureRect rounds the fit to whole pixels. No state is kept between calls.
 */
#include "video/ZkVideoGeometry.h"

#include <cmath>

namespace {
// Per rotation, then mirrored: bottom-left, bottom-right, top-left, top-right.
const float kVideoTextureCorners[8][8] = {
    {0, 1, 1, 1, 0, 0, 1, 0}, // 0
    {1, 1, 0, 1, 1, 0, 0, 0}, // 0 mirrored
    {1, 1, 1, 0, 0, 1, 0, 0}, // 90
    {1, 0, 1, 1, 0, 0, 0, 1}, // 90 mirrored
    {1, 0, 0, 0, 1, 1, 0, 1}, // 180
    {0, 0, 1, 0, 0, 1, 1, 1}, // 180 mirrored
    {0, 0, 0, 1, 1, 0, 1, 1}, // 270
    {0, 1, 0, 0, 1, 1, 1, 0}, // 270 mirrored
};
} // namespace

int ZkVideoGeometry::quarterTurns(int rotation)
{
    return rotation >= 0 && rotation <= 3 ? rotation : 0;
}

const float* ZkVideoGeometry::textureCorners(int rotation, bool mirror)
{
    // Each turn has two rows, plain before mirrored: rotation 1 with mirror reads row 3, and an
    // unknown rotation reads row 0 or 1.
    return kVideoTextureCorners[quarterTurns(rotation) * 2 + (mirror ? 1 : 0)];
}

double ZkVideoGeometry::displayAspect(int width, int height, int rotation, int aspectNum, int aspectDen)
{
    if (width <= 0 || height <= 0)
        return 0;
    const bool sideways = quarterTurns(rotation) % 2 == 1;
    // A 640 by 480 frame turned by 90 degrees is shown with aspect 480 / 640 = 0.75.
    const double base = sideways ? double(height) / width : double(width) / height;
    const double num = aspectNum > 0 ? aspectNum : 1;
    const double den = aspectDen > 0 ? aspectDen : 1;
    return base * num / den;
}

QSizeF ZkVideoGeometry::extents(double displayAspect, int viewportWidth, int viewportHeight)
{
    // The negated test also catches NaN, which "displayAspect <= 0" would let through.
    if (!(displayAspect > 0) || !std::isfinite(displayAspect))
        return QSizeF(0, 0);
    const float widgetAspect = float(double(qMax(1, viewportWidth)) / qMax(1, viewportHeight));
    const float ratio = float(displayAspect) / widgetAspect;
    if (ratio > 1)
        return QSizeF(1, 1 / ratio);
    return QSizeF(ratio, 1);
}

QSize ZkVideoGeometry::deviceSize(const QSize& logical, qreal ratio)
{
    return logical * (ratio > 0 ? ratio : 1);
}

QRect ZkVideoGeometry::pictureRect(double displayAspect, const QSize& viewport)
{
    const QSizeF half = extents(displayAspect, viewport.width(), viewport.height());
    const int width = int(std::lround(viewport.width() * half.width()));
    const int height = int(std::lround(viewport.height() * half.height()));
    // A 16:9 picture in a 400 by 400 viewport gets the full width and 400 * 0.5625 = 225 rows; the
    // integer division puts its top at row 87.
    return QRect((viewport.width() - width) / 2, (viewport.height() - height) / 2, width, height);
}
