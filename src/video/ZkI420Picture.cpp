#include "video/ZkI420Picture.h"

#include "video/ZkVideoGeometry.h"

#include <cstring>
#include <libyuv.h>

namespace {
// A frame that fits in a core's cache beside the picture made from it.
constexpr size_t kPrefetchedFrameBytes = 512 * 1024;
constexpr size_t kCacheLineBytes = 64;

// Asks for every line of the frame at once. Scaled down by half or more, a
// frame is read every other row or further apart, which the processor's own
// prefetching does not follow: fetched from memory a row at a time, it cost
// more than its conversion.
void prefetchFrame(const unsigned char* data, size_t bytes)
{
    for (size_t offset = 0; offset < bytes; offset += kCacheLineBytes)
        __builtin_prefetch(data + offset);
}
} // namespace

ZkI420Picture::Planes ZkI420Picture::_planesIn(std::vector<unsigned char>& store, int width, int height)
{
    const size_t luma = size_t(width) * height;
    const size_t chroma = size_t((width + 1) / 2) * ((height + 1) / 2);
    // Grows only: a tile keeps its size for many frames.
    if (store.size() < luma + 2 * chroma)
        store.resize(luma + 2 * chroma);
    Planes planes;
    planes.y = store.data();
    planes.u = planes.y + luma;
    planes.v = planes.u + chroma;
    planes.width = width;
    planes.height = height;
    return planes;
}

void ZkI420Picture::_scale(const Planes& from, int lumaStride, int chromaStride, const Planes& to)
{
    const int fromChromaWidth = from.chromaStride();
    const int fromChromaHeight = (from.height + 1) / 2;
    if (!ZkPlaneScaler::handles(from.width, from.height, to.width, to.height) ||
        !ZkPlaneScaler::handles(fromChromaWidth, fromChromaHeight, to.chromaStride(), (to.height + 1) / 2)) {
        // A picture squeezed out of its shape, or a few pixels small.
        libyuv::I420Scale(from.y, lumaStride, from.u, chromaStride, from.v, chromaStride, from.width, from.height,
                          to.y, to.width, to.u, to.chromaStride(), to.v, to.chromaStride(), to.width, to.height,
                          libyuv::kFilterBilinear);
        return;
    }
    m_lumaScaler.scale(from.y, lumaStride, from.width, from.height, to.y, to.width, to.width, to.height);
    m_chromaScaler.scale(from.u, chromaStride, fromChromaWidth, fromChromaHeight, to.u, to.chromaStride(),
                         to.chromaStride(), (to.height + 1) / 2);
    m_chromaScaler.scale(from.v, chromaStride, fromChromaWidth, fromChromaHeight, to.v, to.chromaStride(),
                         to.chromaStride(), (to.height + 1) / 2);
}

bool ZkI420Picture::take(const unsigned char* data, int width, int height, int rotation, bool mirror,
                         const QSize& size)
{
    // An odd last column or row has no chroma of its own in the SDK's layout.
    const int sourceWidth = width & ~1;
    const int sourceHeight = height & ~1;
    if (!data || sourceWidth <= 0 || sourceHeight <= 0 || size.isEmpty())
        return false;
    const int turns = ZkVideoGeometry::quarterTurns(rotation);
    const bool sideways = turns % 2 == 1;
    const int scaledWidth = sideways ? size.height() : size.width();
    const int scaledHeight = sideways ? size.width() : size.height();

    const int sourceChroma = width / 2;
    const unsigned char* sourceU = data + width * height;
    const unsigned char* sourceV = sourceU + sourceChroma * (height / 2);
    const size_t frameBytes = size_t(width) * height + 2 * size_t(sourceChroma) * (height / 2);
    if (scaledHeight * 2 <= sourceHeight && frameBytes <= kPrefetchedFrameBytes)
        prefetchFrame(data, frameBytes);
    static const libyuv::RotationMode kModes[4] = {libyuv::kRotate0, libyuv::kRotate90, libyuv::kRotate180,
                                                   libyuv::kRotate270};
    Planes source;
    source.y = const_cast<unsigned char*>(data);
    source.u = const_cast<unsigned char*>(sourceU);
    source.v = const_cast<unsigned char*>(sourceV);
    source.width = sourceWidth;
    source.height = sourceHeight;
    Planes shown;
    // A picture larger than its frame is turned before it is scaled: the turn
    // then moves the frame's fewer pixels.
    if (turns != 0 && int64_t(size.width()) * size.height() > int64_t(sourceWidth) * sourceHeight) {
        const Planes turned = _planesIn(m_turned, sideways ? sourceHeight : sourceWidth,
                                        sideways ? sourceWidth : sourceHeight);
        libyuv::I420Rotate(data, width, sourceU, sourceChroma, sourceV, sourceChroma, turned.y, turned.width,
                           turned.u, turned.chromaStride(), turned.v, turned.chromaStride(), sourceWidth,
                           sourceHeight, kModes[turns]);
        shown = _planesIn(m_scaled, size.width(), size.height());
        _scale(turned, turned.width, turned.chromaStride(), shown);
    } else {
        const Planes scaled = _planesIn(m_scaled, scaledWidth, scaledHeight);
        // A frame already of the picture's size is copied as it is: the scaler
        // would filter it for nothing.
        if (scaledWidth == sourceWidth && scaledHeight == sourceHeight) {
            libyuv::I420Copy(data, width, sourceU, sourceChroma, sourceV, sourceChroma, scaled.y, scaled.width,
                             scaled.u, scaled.chromaStride(), scaled.v, scaled.chromaStride(), scaled.width,
                             scaled.height);
        } else {
            _scale(source, width, sourceChroma, scaled);
        }
        shown = scaled;
        if (turns != 0) {
            shown = _planesIn(m_turned, size.width(), size.height());
            libyuv::I420Rotate(scaled.y, scaled.width, scaled.u, scaled.chromaStride(), scaled.v,
                               scaled.chromaStride(), shown.y, shown.width, shown.u, shown.chromaStride(), shown.v,
                               shown.chromaStride(), scaled.width, scaled.height, kModes[turns]);
        }
    }
    if (mirror) {
        // Turned first, then flipped on screen, into whichever buffer is free.
        const Planes flipped =
            _planesIn(shown.y == m_scaled.data() ? m_turned : m_scaled, size.width(), size.height());
        libyuv::I420Mirror(shown.y, shown.width, shown.u, shown.chromaStride(), shown.v, shown.chromaStride(),
                           flipped.y, flipped.width, flipped.u, flipped.chromaStride(), flipped.v,
                           flipped.chromaStride(), shown.width, shown.height);
        shown = flipped;
    }
    m_shown = shown;
    m_size = size;
    m_imageCurrent = false;
    return true;
}

bool ZkI420Picture::rescale(const QSize& size)
{
    if (isNull() || size.isEmpty())
        return false;
    if (size == m_size)
        return true;
    // Into whichever buffer the picture is not in.
    std::vector<unsigned char>& free = m_shown.y == m_scaled.data() ? m_turned : m_scaled;
    const Planes scaled = _planesIn(free, size.width(), size.height());
    _scale(m_shown, m_shown.width, m_shown.chromaStride(), scaled);
    m_shown = scaled;
    m_size = size;
    m_imageCurrent = false;
    return true;
}

void ZkI420Picture::clear()
{
    m_size = QSize();
    m_shown = Planes();
    m_image = QImage();
    m_imageCurrent = false;
}

void ZkI420Picture::convertInto(unsigned char* pixels, int bytesPerLine) const
{
    if (isNull())
        return;
    // Full-range BT.601, as the OpenGL renderer's shader.
    libyuv::J420ToARGB(m_shown.y, m_shown.width, m_shown.u, m_shown.chromaStride(), m_shown.v,
                       m_shown.chromaStride(), pixels, bytesPerLine, m_shown.width, m_shown.height);
}

void ZkI420Picture::convertPartInto(unsigned char* pixels, int bytesPerLine, const QRect& part)
{
    const QRect shown = part.intersected(QRect(QPoint(0, 0), m_size));
    if (isNull() || shown.isEmpty())
        return;
    // Chroma pairs start on even columns and rows.
    const QRect paired(QPoint(shown.left() & ~1, shown.top() & ~1), shown.bottomRight());
    const auto convert = [this, &paired](unsigned char* out, int outBytesPerLine) {
        const int chromaOffset = (paired.top() / 2) * m_shown.chromaStride() + paired.left() / 2;
        libyuv::J420ToARGB(m_shown.y + paired.top() * m_shown.width + paired.left(), m_shown.width,
                           m_shown.u + chromaOffset, m_shown.chromaStride(), m_shown.v + chromaOffset,
                           m_shown.chromaStride(), out, outBytesPerLine, paired.width(), paired.height());
    };
    if (paired == shown) {
        convert(pixels + shown.top() * bytesPerLine + shown.left() * 4, bytesPerLine);
        return;
    }
    const int partBytesPerLine = paired.width() * 4;
    if (m_partPixels.size() < size_t(partBytesPerLine) * paired.height())
        m_partPixels.resize(size_t(partBytesPerLine) * paired.height());
    convert(m_partPixels.data(), partBytesPerLine);
    const int skipX = shown.left() - paired.left();
    const int skipY = shown.top() - paired.top();
    for (int row = 0; row < shown.height(); ++row)
        std::memcpy(pixels + (shown.top() + row) * bytesPerLine + shown.left() * 4,
                    m_partPixels.data() + (skipY + row) * partBytesPerLine + skipX * 4, size_t(shown.width()) * 4);
}

const QImage& ZkI420Picture::image()
{
    if (isNull()) {
        m_image = QImage();
        return m_image;
    }
    if (m_imageCurrent)
        return m_image;
    if (m_image.size() != m_size)
        // Video is opaque: drawn as RGB32, Qt blits it without blending.
        m_image = QImage(m_size, QImage::Format_RGB32);
    if (!m_image.isNull()) {
        convertInto(m_image.bits(), int(m_image.bytesPerLine()));
        m_imageCurrent = true;
    }
    return m_image;
}

void ZkI420Picture::releaseImage()
{
    m_image = QImage();
    m_imageCurrent = false;
}
