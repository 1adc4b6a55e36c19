#pragma once

#include <QByteArray>

// A short QuickTime movie written with nothing but Qt Core: one video track
// of uncompressed 24-bit RGB frames (the "raw " codec), which players take
// without any decoder of their own. A bar sweeps across the picture, so the
// frames differ from one another.
class StandInMovie
{
public:
    StandInMovie() = delete;

    // `width` a multiple of 16, so that no player pads the rows.
    static QByteArray write(int width, int height, int frames, int framesPerSecond);
};
