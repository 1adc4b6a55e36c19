/*
 * Builds a PNG file in memory as a signature followed by the IHDR, IDAT and IEND chunks.
 * encodeRgb() prepares the rows and the header, and chunk() frames each part with its length and
 * checksum.
 */
#include "StandInPng.h"

#include <QtEndian>
#include <cstdint>

namespace {
uint32_t crc32(const QByteArray& bytes)
{
    static uint32_t table[256] = {};
    // The static initialiser fills the table once, on the first call, before any lookup.
    static const bool filled = [] {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    Q_UNUSED(filled)
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ uint8_t(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    // The checksum covers the type and the data, while the length counts the data alone: 13 for
    // IHDR, 0 for IEND.
    const QByteArray body = QByteArray(type, 4) + data;
    return bigEndian(uint32_t(data.size())) + body + bigEndian(crc32(body));
}
} // namespace

QByteArray StandInPng::encodeRgb(int width, int height, const std::vector<unsigned char>& rgb)
{
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
        return QByteArray();
    QByteArray rows;
    // Each row takes one filter byte plus three per pixel, so a row of two pixels has 7 bytes.
    rows.reserve(height * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        rows.append('\0'); // no filter
        rows.append(reinterpret_cast<const char*>(rgb.data()) + size_t(y) * size_t(width) * 3, width * 3);
    }
    // qCompress puts the length in front of the zlib stream; PNG wants the stream only.
    const QByteArray zlibStream = qCompress(rows, 9).mid(4);

    QByteArray header = bigEndian(uint32_t(width)) + bigEndian(uint32_t(height));
    header.append(char(8)); // bits per sample
    header.append(char(2)); // RGB
    header.append(char(0)); // deflate
    header.append(char(0)); // adaptive filtering
    header.append(char(0)); // not interlaced
    // The explicit length 8 gives the signature's exact size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlibStream) +
           chunk("IEND", QByteArray());
}
