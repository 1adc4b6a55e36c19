/*
 * Builds a complete QuickTime movie in memory, with uncompressed RGB pictures of a white bar
 * moving over a colour gradient. Each structure is a box with a size and a type, nested by joining
 * byte arrays. The pictures come before the index that describes them, so their offset does not
 * depend on the index size.
 */
#include "StandInMovie.h"

#include <QtEndian>

namespace {
QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray u16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray box(const char* type, const QByteArray& body)
{
    // The size counts its own eight header bytes: a 12-byte body gives 20. It has 32 bits, so all
    // pictures together must fit in that.
    return u32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}

// The identity matrix of movie and track headers.
QByteArray matrix()
{
    return u32(0x00010000) + u32(0) + u32(0) + u32(0) + u32(0x00010000) + u32(0) + u32(0) + u32(0) +
           u32(0x40000000);
}

QByteArray frame(int width, int height, int index, int frames)
{
    QByteArray rgb(width * height * 3, '\0');
    // The bar travels the width less its own, so it ends flush right. At width 160 and five frames
    // it starts at 0, 35, 70, 105 and 140. qMax avoids dividing by zero for a single frame.
    const int barLeft = (width - width / 8) * index / qMax(1, frames - 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char* pixel = rgb.data() + (y * width + x) * 3;
            const bool bar = x >= barLeft && x < barLeft + width / 8;
            pixel[0] = char(bar ? 0xFF : 0x20 + 0x60 * y / height);
            pixel[1] = char(bar ? 0xFF : 0x40);
            pixel[2] = char(bar ? 0xFF : 0x80 + 0x40 * x / width);
        }
    }
    return rgb;
}
} // namespace

QByteArray StandInMovie::write(int width, int height, int frames, int framesPerSecond)
{
    const quint32 frameBytes = quint32(width * height * 3);
    // The time scale is the frame rate and each picture lasts one unit, so the duration is the
    // frame count: 50 frames at 25 per second play for two seconds.
    const quint32 duration = quint32(frames);
    const QByteArray fileType = box("ftyp", QByteArray("qt  ", 4) + u32(0x20050300) + QByteArray("qt  ", 4));
    QByteArray pictures;
    for (int i = 0; i < frames; ++i)
        pictures += frame(width, height, i, frames);
    const QByteArray media = box("mdat", pictures);

    const QByteArray movieHeader = box("mvhd", u32(0) + u32(0) + u32(0) + u32(quint32(framesPerSecond)) +
                                                   u32(duration) + u32(0x00010000) + u16(0x0100) +
                                                   QByteArray(10, '\0') + matrix() + QByteArray(24, '\0') + u32(2));
    const QByteArray trackHeader =
        box("tkhd", u32(0x00000003) + u32(0) + u32(0) + u32(1) + u32(0) + u32(duration) + QByteArray(8, '\0') +
                        u16(0) + u16(0) + u16(0) + u16(0) + matrix() + u32(quint32(width) << 16) +
                        u32(quint32(height) << 16));
    const QByteArray mediaHeader =
        box("mdhd", u32(0) + u32(0) + u32(0) + u32(quint32(framesPerSecond)) + u32(duration) + u16(0x55C4) + u16(0));
    // Thirteen bytes take in the closing zero of the handler name.
    const QByteArray handler = box("hdlr", u32(0) + u32(0) + QByteArray("vide", 4) + u32(0) + u32(0) + u32(0) +
                                               QByteArray("VideoHandler", 13));
    const QByteArray videoHeader = box("vmhd", u32(0x00000001) + u16(0) + u16(0) + u16(0) + u16(0));
    const QByteArray dataInfo = box("dinf", box("dref", u32(0) + u32(1) + box("url ", u32(0x00000001))));
    // A fixed 32-byte field holding a length byte, the name and zero padding.
    QByteArray compressor(32, '\0');
    compressor[0] = char(3);
    compressor.replace(1, 3, "raw");
    const QByteArray sampleEntry =
        box("raw ", QByteArray(6, '\0') + u16(1) + u16(0) + u16(0) + u32(0) + u32(0) + u32(0) + u16(quint16(width)) +
                        u16(quint16(height)) + u32(0x00480000) + u32(0x00480000) + u32(0) + u16(1) + compressor +
                        u16(24) + u16(0xFFFF));
    // All pictures form one chunk and have one size, so single entries describe any number of
    // them. The file type box is 20 bytes long, which puts the first picture at offset 28.
    const QByteArray sampleTable =
        box("stbl", box("stsd", u32(0) + u32(1) + sampleEntry) +
                        box("stts", u32(0) + u32(1) + u32(quint32(frames)) + u32(1)) +
                        box("stsc", u32(0) + u32(1) + u32(1) + u32(quint32(frames)) + u32(1)) +
                        box("stsz", u32(0) + u32(frameBytes) + u32(quint32(frames))) +
                        // The one chunk starts right after the media box's header.
                        box("stco", u32(0) + u32(1) + u32(quint32(fileType.size() + 8))));
    const QByteArray track =
        box("trak", trackHeader + box("mdia", mediaHeader + handler +
                                                  box("minf", videoHeader + dataInfo + sampleTable)));
    return fileType + media + box("moov", movieHeader + track);
}
