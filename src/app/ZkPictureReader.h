#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads a picture the client did not make (a downloaded avatar) without
// letting the file decide what it costs: the file is opened only when it is a
// plain file in its own name (never through a link), its dimensions are taken
// from its header before anything is decoded, a picture with more pixels than
// the cap is refused, and the rest is scaled as it is read.
//
// Any thread: it touches nothing shared.
class ZkPictureReader
{
public:
    enum Outcome {
        Decoded,
        Missing,     // no file of that name
        Unreadable,  // a link, not a plain file, or it cannot be opened
        TooLarge,    // over the pixel cap, or no dimensions in its header
        Undecodable, // not a picture, or a damaged one
    };

    struct Result
    {
        Outcome outcome = Missing;
        QImage image;
        // As the header gives them (TooLarge and after).
        QSize headerSize;
    };

    // `scaledSize` invalid: the picture at its own size.
    static Result read(const QString& path, const QSize& scaledSize, qint64 maxPixels);
};
