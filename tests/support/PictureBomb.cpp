/*
 * Writes a valid PNG whose decoded size is far larger than its file, and reads this process's
 * memory figures from /proc so that a test can see what loading it costs. The picture is
 * compressed row by row from one reused buffer, so making it needs no memory for the whole image.
 * For a peak reading that belongs to one action, the peak is reset first, then the action runs,
 * then the peak is read.
 */
#include "support/PictureBomb.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <vector>

#include <zlib.h>

namespace {
void appendChunk(QFile& file, const char* type, const QByteArray& data)
{
    QByteArray chunk;
    chunk.resize(4);
    qToBigEndian(quint32(data.size()), chunk.data());
    // The checksum covers the type and the data but not the length, so these two are joined first.
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    QByteArray crc(4, 0);
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                 crc.data());
    chunk += crc;
    file.write(chunk);
}

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   1234 kB" is cut to "1234 kB" and gives 1234.
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
} // namespace

bool ZkTest::writePictureBomb(const QString& path, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("\x89PNG\r\n\x1a\n", 8);
    // The last three bytes stay zero: standard compression, standard filtering and no interlacing.
    QByteArray header(13, 0);
    qToBigEndian(quint32(side), header.data());
    qToBigEndian(quint32(side), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    appendChunk(file, "IHDR", header);

    z_stream stream {};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // Each row: filter byte 0, then black pixels; all of it zeros.
    std::vector<Bytef> row(size_t(side) * 3 + 1, 0);
    std::vector<Bytef> out(1 << 16);
    QByteArray idat;
    // One pass more than there are rows: with side 2, passes 0 and 1 feed a row each and pass 2
    // only finishes the stream.
    for (int y = 0; y <= side; ++y) {
        const bool last = y == side;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        int state = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            state = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(out.data()), int(out.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (last && state != Z_STREAM_END));
    }
    deflateEnd(&stream);
    appendChunk(file, "IDAT", idat);
    appendChunk(file, "IEND", QByteArray());
    return file.error() == QFileDevice::NoError;
}

qint64 ZkTest::residentBytes()
{
    // A figure that cannot be read comes back as -1, so the result is then -1024.
    return statusKiB("VmRSS") * 1024;
}

qint64 ZkTest::peakResidentBytes()
{
    return statusKiB("VmHWM") * 1024;
}

void ZkTest::resetPeakResident()
{
    // "5" resets the peak resident size to the current one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
