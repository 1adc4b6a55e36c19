/*
 * Holds the last captured picture as packed, opaque 32-bit pixels and hands out copies as ARGB or
 * I420. The capture side prepares a new picture on its own and takes the mutex just to swap it in,
 * while a reader holds the mutex for its whole copy or conversion. Pixels and size therefore
 * change together.
 */
#include "StandInCapturedContent.h"

#include <cstring>

using namespace KorvSDK;

void StandInCapturedContent::store(const StandInXScreen::Image& image)
{
    // Clearing the lowest bit rounds down to even: 1367 x 769 becomes 1366 x 768, losing the last
    // column and row.
    const int width = image.width & ~1;
    const int height = image.height & ~1;
    if (width < 2 || height < 2 || image.stride < 4 * image.width
        || image.pixels.size() < size_t(image.stride) * size_t(image.height)) {
        // clear() takes the same non-recursive mutex, so it has to be called before this method
        // locks it.
        clear();
        return;
    }
    std::vector<uint32_t> argb(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = image.pixels.data() + size_t(row) * size_t(image.stride);
        uint32_t* out = argb.data() + size_t(row) * size_t(width);
        std::memcpy(out, in, size_t(width) * 4);
        // X leaves the fourth byte undefined: the picture is opaque.
        for (int column = 0; column < width; ++column)
            out[column] |= 0xff000000u;
    }
    // The old pixels leave with the local vector, which is freed after the lock is released.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_argb.swap(argb);
    m_width = width;
    m_height = height;
}

void StandInCapturedContent::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_argb.clear();
    m_width = 0;
    m_height = 0;
}

bool StandInCapturedContent::hasPicture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_argb.empty();
}

bool StandInCapturedContent::copy(ZkVideoFormat format, std::vector<unsigned char>& pixels, int& width,
                                  int& height) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_argb.empty() || (format != ZkVideoFormatArgb && format != ZkVideoFormatI420))
        return false;
    width = m_width;
    height = m_height;
    const size_t count = size_t(m_width) * size_t(m_height);
    if (format == ZkVideoFormatArgb) {
        pixels.resize(count * 4);
        std::memcpy(pixels.data(), m_argb.data(), count * 4);
        return true;
    }
    // BT.601, studio range, chroma from the top-left pixel of each 2 x 2 block.
    pixels.resize(count + count / 2);
    // The three planes lie back to back: a 4 x 2 picture has 8 bytes of Y, 2 of U from offset 8
    // and 2 of V from offset 10.
    unsigned char* yPlane = pixels.data();
    unsigned char* uPlane = yPlane + count;
    unsigned char* vPlane = uPlane + count / 4;
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const uint32_t pixel = m_argb[size_t(row) * size_t(m_width) + size_t(column)];
            const int r = int((pixel >> 16) & 0xff);
            const int g = int((pixel >> 8) & 0xff);
            const int b = int(pixel & 0xff);
            // White gives (56100 + 128) >> 8 = 219, plus 16 is 235; black gives 16. Adding 128
            // before the shift rounds to nearest.
            yPlane[size_t(row) * size_t(m_width) + size_t(column)] =
                uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            if ((row & 1) == 0 && (column & 1) == 0) {
                const size_t chroma = size_t(row / 2) * size_t(m_width / 2) + size_t(column / 2);
                uPlane[chroma] = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                vPlane[chroma] = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
            }
        }
    }
    return true;
}
