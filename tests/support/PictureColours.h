#pragma once

#include <QColor>
#include <QImage>

namespace ZkTest {
// Colours read back from the screen, allowing for the small shifts of
// scaling and blending.
inline bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

inline int pixelsLike(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour) ? 1 : 0;
    return count;
}
} // namespace ZkTest
