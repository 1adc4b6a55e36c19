/*
 * Paints the synthetic test frames straight into a caller's I420 or ARGB buffer. draw() lays out a
 * frame in coordinates as the viewer sees it, and Canvas converts each rectangle to the turned and
 * mirrored position in the buffer before writing pixels. drawOver() reaches the same result from
 * the preceding frame by erasing and repainting the bar and the counter. Both take their positions
 * from Layout and barLeft(), so what one paints the other can find again. The caller provides a
 * buffer of bytesFor() bytes, with no padding between rows.
 */
#include "StandInPicture.h"

#include "StandInFont.h"

#include <QString>
#include <QVector>
#include <algorithm>
#include <cstring>

using namespace KorvSDK;

namespace {
struct Rgb
{
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

const Rgb kWhite{255, 255, 255};

// One frame buffer of either format, painted in rectangles given where they
// are seen: a camera that is turned `rotation` quarter turns or mirrored sends
// the upright picture turned back and flipped, and the client's turn (quarter
// turns clockwise, then mirrored) brings it upright again.
class Canvas
{
public:
    // A rotation outside 0 to 3 is treated as no turn. `width` and `height` are the sides of the
    // buffer, not of the picture as seen.
    Canvas(unsigned char* pixels, ZkVideoFormat format, int width, int height, int rotation, bool mirror)
        : m_pixels(pixels), m_format(format), m_width(width), m_height(height),
          m_rotation(rotation >= 0 && rotation <= 3 ? rotation : 0), m_mirror(mirror)
    {
    }

    // The picture's sides as seen.
    int seenWidth() const { return m_rotation % 2 == 1 ? m_height : m_width; }
    int seenHeight() const { return m_rotation % 2 == 1 ? m_width : m_height; }

    void fill(int x, int y, int width, int height, Rgb colour)
    {
        const int seenW = seenWidth();
        const int seenH = seenHeight();
        x = std::max(0, x);
        y = std::max(0, y);
        // Crops at the right edge: on a 640 wide picture a 40 wide bar at 624 keeps 16 columns. A
        // rectangle that starts beyond the edge gets a size of zero or less and is dropped.
        width = std::min(seenW, x + width) - x;
        height = std::min(seenH, y + height) - y;
        if (width <= 0 || height <= 0)
            return;
        // The client turns first and mirrors last, so undoing it here goes the other way round:
        // mirror first, then turn back. The cropped width is needed for the flip.
        if (m_mirror)
            x = seenW - x - width;
        switch (m_rotation) {
        // Example: a 640x480 buffer turned once is seen as 480x640. A 10x20 rectangle at the seen
        // top left goes to x 0, y 470 in the buffer, 20 wide and 10 high; the clockwise turn
        // brings that bottom left corner to the top left.
        case 1:
            _fillSent(y, seenW - x - width, height, width, colour);
            break;
        case 2:
            _fillSent(seenW - x - width, seenH - y - height, width, height, colour);
            break;
        case 3:
            _fillSent(seenH - y - height, x, height, width, colour);
            break;
        default:
            _fillSent(x, y, width, height, colour);
        }
    }

private:
    // Takes buffer coordinates and limits them to the buffer's sides. `right` and `bottom` are
    // exclusive from here on.
    void _fillSent(int x, int y, int width, int height, Rgb colour)
    {
        const int left = std::max(0, x);
        const int top = std::max(0, y);
        const int right = std::min(m_width, x + width);
        const int bottom = std::min(m_height, y + height);
        if (left >= right || top >= bottom)
            return;
        if (m_format == ZkVideoFormatArgb)
            _fillArgb(left, top, right, bottom, colour);
        else
            _fillI420(left, top, right, bottom, colour);
    }

    void _fillArgb(int left, int top, int right, int bottom, Rgb colour)
    {
        // Alpha is always 0xFF, fully opaque. The pixel is written as one 32-bit word, so its byte
        // order in memory is the machine's.
        const uint32_t value = 0xFF000000u | uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 | colour.blue;
        for (int row = top; row < bottom; ++row) {
            uint32_t* line = reinterpret_cast<uint32_t*>(m_pixels) + size_t(row) * size_t(m_width);
            std::fill(line + left, line + right, value);
        }
    }

    // BT.601, studio range, as video pipelines carry it.
    void _fillI420(int left, int top, int right, int bottom, Rgb colour)
    {
        const int r = colour.red;
        const int g = colour.green;
        const int b = colour.blue;
        // The added 128 rounds before the shift by 8. White gives 235, 128, 128 and pure red 82,
        // 90, 240. The sums for u and v can be negative and rely on a right shift that keeps the
        // sign.
        const auto y = uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        const auto u = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
        const auto v = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        for (int row = top; row < bottom; ++row)
            std::memset(m_pixels + size_t(row) * size_t(m_width) + size_t(left), y, size_t(right - left));

        // The planes follow one another: at 640x480 the U plane starts at byte 307200 and the V
        // plane at 384000.
        const int chromaWidth = m_width / 2;
        unsigned char* uPlane = m_pixels + size_t(m_width) * size_t(m_height);
        unsigned char* vPlane = uPlane + size_t(chromaWidth) * size_t(m_height / 2);
        // One chroma sample covers 2x2 pixels, so the left edge rounds down and the right edge up.
        // Columns 3 to 5 touch samples 1 and 2, which also tint column 2; neighbouring parts
        // therefore need some distance.
        const int chromaLeft = left / 2;
        const int chromaRight = std::min(chromaWidth, (right + 1) / 2);
        const int chromaBottom = std::min(m_height / 2, (bottom + 1) / 2);
        for (int row = top / 2; row < chromaBottom; ++row) {
            const size_t offset = size_t(row) * size_t(chromaWidth) + size_t(chromaLeft);
            std::memset(uPlane + offset, u, size_t(chromaRight - chromaLeft));
            std::memset(vPlane + offset, v, size_t(chromaRight - chromaLeft));
        }
    }

    unsigned char* m_pixels;
    ZkVideoFormat m_format;
    int m_width;
    int m_height;
    int m_rotation;
    bool m_mirror;
};

// `maxWidth` is the x position the text must not pass, not a length counted from `x`. The first
// character that would cross it ends the text, so no glyph is cut.
void drawText(Canvas& canvas, int x, int y, int scale, int maxWidth, const QString& text)
{
    const QVector<uint> characters = text.toUcs4();
    for (uint character : characters) {
        if (x + StandInFont::kWidth * scale > maxWidth)
            return;
        const uint8_t* rows = StandInFont::glyph(char32_t(character));
        for (int row = 0; row < StandInFont::kHeight; ++row) {
            for (int column = 0; column < StandInFont::kWidth; ++column) {
                // Bit 0x10 is the leftmost column: a row value of 0x18 paints columns 0 and 1.
                if (rows[row] & (0x10 >> column))
                    canvas.fill(x + column * scale, y + row * scale, scale, scale, kWhite);
            }
        }
        x += StandInFont::kAdvance * scale;
    }
}
} // namespace

int64_t StandInPicture::bytesFor(ZkVideoFormat format, int width, int height)
{
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
        return -1;
    // Widened before multiplying, so large sizes do not overflow an int. 640x480 takes 460800
    // bytes in I420 and 1228800 in ARGB.
    const int64_t pixels = int64_t(width) * height;
    switch (format) {
    case ZkVideoFormatI420:
        return pixels * 3 / 2;
    case ZkVideoFormatArgb:
        return pixels * 4;
    }
    return -1;
}

// `width` must be positive. At 640 the step is 12: frame 53 puts the bar at 636, and frame 54
// wraps to 8, as 648 modulo 640.
int StandInPicture::barLeft(int width, uint64_t counter)
{
    const int step = std::max(2, width / 50);
    return int((counter * uint64_t(step)) % uint64_t(width));
}

namespace {
// Where the parts of a frame lie, on a picture width x height as seen.
struct Layout
{
    // For 640x480 this gives a third of 160 rows, a bar 40 wide, scale 5 and margin 10. The lower
    // limits keep the bar and the text visible on tiny pictures.
    Layout(int width, int height)
        : third(height / 3), barWidth(std::max(2, width / 16)), scale(std::max(1, height / 90)),
          margin(2 * scale), counterTop(margin + (StandInFont::kHeight + 2) * scale)
    {
    }

    // Whether the counter, the label and the bar lie at least two rows apart,
    // so that no chroma sample of one is also another's.
    bool partsApart() const { return counterTop + StandInFont::kHeight * scale + 2 <= third; }

    // The order of these members matters: they are initialised as declared, and `margin` needs
    // `scale`, `counterTop` needs both.
    int third;
    int barWidth;
    int scale;
    int margin;
    int counterTop;
};

QString counterText(uint64_t counter)
{
    return QStringLiteral("#%1").arg(counter);
}
} // namespace

void StandInPicture::draw(unsigned char* pixels, ZkVideoFormat format, int width, int height, const Look& look,
                          uint64_t counter, int rotation, bool mirror)
{
    Canvas canvas(pixels, format, width, height, rotation, mirror);
    // From here on the sides are those of the picture as seen; the canvas keeps the buffer's own.
    width = canvas.seenWidth();
    height = canvas.seenHeight();
    const Layout layout(width, height);
    canvas.fill(0, 0, width, height, Rgb{look.red, look.green, look.blue});
    canvas.fill(barLeft(width, counter), layout.third, layout.barWidth, layout.third, kWhite);
    drawText(canvas, layout.margin, layout.margin, layout.scale, width - layout.margin,
             QString::fromStdString(look.label));
    drawText(canvas, layout.margin, layout.counterTop, layout.scale, width - layout.margin, counterText(counter));
}

void StandInPicture::drawOver(unsigned char* pixels, ZkVideoFormat format, int width, int height, const Look& look,
                              uint64_t previous, uint64_t counter, int rotation, bool mirror)
{
    Canvas canvas(pixels, format, width, height, rotation, mirror);
    const Layout layout(canvas.seenWidth(), canvas.seenHeight());
    // `width` and `height` must still be the buffer's sides here, since draw() applies the turn
    // itself.
    if (!layout.partsApart()) {
        draw(pixels, format, width, height, look, counter, rotation, mirror);
        return;
    }
    width = canvas.seenWidth();
    const Rgb colour{look.red, look.green, look.blue};
    // The old bar and the old counter give way to the source's colour first.
    canvas.fill(barLeft(width, previous), layout.third, layout.barWidth, layout.third, colour);
    // The strip reaches as far as drawText() may write, so an old counter of any length is gone.
    canvas.fill(layout.margin, layout.counterTop, width - 2 * layout.margin, StandInFont::kHeight * layout.scale,
                colour);
    // Painted after the erasing because the old and new bars overlap: at 640 the bar is 40 wide
    // but moves by 12.
    canvas.fill(barLeft(width, counter), layout.third, layout.barWidth, layout.third, kWhite);
    drawText(canvas, layout.margin, layout.counterTop, layout.scale, width - layout.margin, counterText(counter));
}
