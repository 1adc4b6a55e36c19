#pragma once

#include <QImage>
#include <QSize>
#include <vector>

// Turns an I420 frame into the RGB32 picture a painter draws unscaled:
// scaled to the picture's size first, so that only the pixels shown are
// turned and converted, into buffers kept from frame to frame.
class ZkI420Picture
{
public:
    // Planes as the SDK lays them out: Y, then U and V of (width / 2) x
    // (height / 2). `size` is the picture as shown, after `rotation` quarter
    // turns clockwise; `mirror` flips it on screen after the turn. False (and
    // the picture unchanged) when there is nothing to draw.
    bool convert(const unsigned char* data, int width, int height, int rotation, bool mirror,
                 const QSize& size);

    const QImage& image() const { return m_image; }
    void clear() { m_image = QImage(); }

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

    QImage m_image;
    std::vector<unsigned char> m_scaled;
    std::vector<unsigned char> m_turned;
};
