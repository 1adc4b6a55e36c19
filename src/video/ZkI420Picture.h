#pragma once

#include "video/ZkPlaneScaler.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

// An I420 frame made ready for a painter: scaled to the picture's size first,
// so that only the pixels shown are turned and converted, into buffers kept
// from frame to frame. The RGB pixels are made when painted, straight into
// the surface painted on where it allows, else into an image of its own.
class ZkI420Picture
{
public:
    // Planes as the SDK lays them out: Y, then U and V of (width / 2) x
    // (height / 2). `size` is the picture as shown, after `rotation` quarter
    // turns clockwise; `mirror` flips it on screen after the turn. The frame
    // is copied: the caller may reuse its buffer at once. False (and the
    // picture unchanged) when there is nothing to draw.
    bool take(const unsigned char* data, int width, int height, int rotation, bool mirror, const QSize& size);

    // Scales the picture held to `size`, for a tile resized between a pull
    // and its paint; false when there is nothing to scale.
    bool rescale(const QSize& size);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    void clear();

    // Writes the picture as 32-bit pixels (0xffRRGGBB) at `pixels`, the
    // picture's top left, `bytesPerLine` apart.
    void convertInto(unsigned char* pixels, int bytesPerLine) const;
    // The same for `part` of the picture only, written at `pixels` + its
    // place: the pixels around it stay untouched.
    void convertPartInto(unsigned char* pixels, int bytesPerLine, const QRect& part);
    // The picture as an RGB32 image, made on the first call after a take.
    const QImage& image();
    // Lets the image go: a picture converted straight into the surface does
    // not need it, and at a speaker's size it is megabytes.
    void releaseImage();

private:
    struct Planes
    {
        unsigned char* y = nullptr;
        unsigned char* u = nullptr;
        unsigned char* v = nullptr;
        int width = 0;
        int height = 0;
        int chromaStride() const { return (width + 1) / 2; }
    };

    static Planes _planesIn(std::vector<unsigned char>& store, int width, int height);
    // Scales the three planes bilinearly, halving first what shrinks by more
    // than half.
    void _scale(const Planes& from, int lumaStride, int chromaStride, const Planes& to);

    QSize m_size;
    Planes m_shown;
    ZkPlaneScaler m_lumaScaler;
    ZkPlaneScaler m_chromaScaler;
    std::vector<unsigned char> m_scaled;
    std::vector<unsigned char> m_turned;
    // A part starting on an odd column or row, converted from the chroma
    // sample it shares with its neighbour.
    std::vector<unsigned char> m_partPixels;
    QImage m_image;
    bool m_imageCurrent = false;
};
