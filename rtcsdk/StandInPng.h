#pragma once

#include <QByteArray>
#include <vector>

// Writes pictures as PNG files with nothing but Qt Core: 8-bit RGB rows,
// compressed with zlib through qCompress.
class StandInPng
{
public:
    StandInPng() = delete;

    // `rgb` holds width * height * 3 bytes, row by row; empty for a size that
    // is not positive or a buffer of the wrong length.
    static QByteArray encodeRgb(int width, int height, const std::vector<unsigned char>& rgb);
};
