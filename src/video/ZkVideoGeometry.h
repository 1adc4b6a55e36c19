#pragma once

#include <QRect>
#include <QSizeF>

// How a frame sits in its renderer: the quad's texture corners for a rotation
// and mirror, and the letterboxed place of the picture in device pixels. Both
// renderers use it, so that OpenGL and the painter show the same picture at
// every scale factor.
class ZkVideoGeometry
{
public:
    ZkVideoGeometry() = delete;

    // Quarter turns 0 to 3; anything else counts as no turn.
    static int quarterTurns(int rotation);

    // Texture coordinates of the quad's bottom-left, bottom-right, top-left
    // and top-right corners (eight floats); texture (0, 0) is a plane's first byte.
    static const float* textureCorners(int rotation, bool mirror);

    // Width over height of the picture as shown: the frame's sides (exchanged
    // for quarter turns) times aspectNum / aspectDen. Factors of 0 or below
    // count as 1; a frame without sides has aspect 0.
    static double displayAspect(int width, int height, int rotation, int aspectNum, int aspectDen);

    // Half-extents of the picture in normalised device coordinates of a
    // viewport: 1 on the side it fills, less on the letterboxed side. A
    // picture of aspect 0 gets nothing.
    static QSizeF extents(double displayAspect, int viewportWidth, int viewportHeight);

    // The surface a widget of `logical` size is drawn on at `ratio` device
    // pixels per logical pixel, sized as Qt sizes a widget's backing.
    static QSize deviceSize(const QSize& logical, qreal ratio);

    // The same extents as a rectangle inside the viewport: the picture
    // letterboxed to its aspect and centred. Give it the surface in device
    // pixels, so that no scale factor moves or shrinks the picture.
    static QRect pictureRect(double displayAspect, const QSize& viewport);
};
