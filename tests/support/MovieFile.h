#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace ZkTest {

// What a player needs of an ISO / QuickTime movie, read from its boxes: the
// first video track's codec, picture size and samples, each sample checked
// to lie inside the file and the track's sizes to add up.
struct MovieFile
{
    QString problem; // empty: the file plays
    QByteArray codec;
    int width = 0;
    int height = 0;
    int samples = 0;
    quint32 sampleBytes = 0;

    static MovieFile read(const QByteArray& bytes)
    {
        MovieFile movie;
        movie._parse(bytes);
        return movie;
    }

private:
    static quint32 _u32(const QByteArray& bytes, int at)
    {
        return at >= 0 && at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0;
    }
    static quint16 _u16(const QByteArray& bytes, int at)
    {
        return at >= 0 && at + 2 <= bytes.size() ? qFromBigEndian<quint16>(bytes.constData() + at) : 0;
    }

    // The body of the first box of `type` among the boxes in [from, to), or an empty range.
    static bool _find(const QByteArray& bytes, int from, int to, const char* type, int& begin, int& end)
    {
        for (int at = from; at + 8 <= to;) {
            const quint32 size = _u32(bytes, at);
            if (size < 8 || qint64(at) + size > to)
                return false;
            if (bytes.mid(at + 4, 4) == QByteArray(type, 4)) {
                begin = at + 8;
                end = at + int(size);
                return true;
            }
            at += int(size);
        }
        return false;
    }

    // Follows `path` ("moov/trak/...") down from the file's top level.
    static bool _path(const QByteArray& bytes, const QList<QByteArray>& path, int& begin, int& end)
    {
        begin = 0;
        end = bytes.size();
        for (const QByteArray& type : path)
            if (!_find(bytes, begin, end, type.constData(), begin, end))
                return false;
        return true;
    }

    void _parse(const QByteArray& bytes)
    {
        int begin = 0;
        int end = 0;
        if (!_find(bytes, 0, bytes.size(), "ftyp", begin, end) || begin != 8) {
            problem = QStringLiteral("no file-type box first");
            return;
        }
        int media = 0;
        int mediaEnd = 0;
        if (!_find(bytes, 0, bytes.size(), "mdat", media, mediaEnd)) {
            problem = QStringLiteral("no media box");
            return;
        }
        if (!_path(bytes, {"moov", "trak", "mdia", "hdlr"}, begin, end) || bytes.mid(begin + 8, 4) != "vide") {
            problem = QStringLiteral("no video track");
            return;
        }
        const QList<QByteArray> table{"moov", "trak", "mdia", "minf", "stbl"};
        if (!_path(bytes, table + QList<QByteArray>{"stsd"}, begin, end) || _u32(bytes, begin + 4) != 1) {
            problem = QStringLiteral("no sample description");
            return;
        }
        codec = bytes.mid(begin + 12, 4);
        width = _u16(bytes, begin + 8 + 32);
        height = _u16(bytes, begin + 8 + 34);
        if (!_path(bytes, table + QList<QByteArray>{"stsz"}, begin, end)) {
            problem = QStringLiteral("no sample sizes");
            return;
        }
        sampleBytes = _u32(bytes, begin + 4);
        samples = int(_u32(bytes, begin + 8));
        if (!_path(bytes, table + QList<QByteArray>{"stts"}, begin, end) || _u32(bytes, begin + 4) != 1 ||
            int(_u32(bytes, begin + 8)) != samples || _u32(bytes, begin + 12) == 0) {
            problem = QStringLiteral("sample times do not cover the samples");
            return;
        }
        if (!_path(bytes, table + QList<QByteArray>{"stco"}, begin, end) || _u32(bytes, begin + 4) != 1) {
            problem = QStringLiteral("not one chunk");
            return;
        }
        const qint64 chunk = _u32(bytes, begin + 8);
        if (samples <= 0 || sampleBytes == 0 || chunk < media || chunk + qint64(samples) * sampleBytes > mediaEnd) {
            problem = QStringLiteral("samples lie outside the media");
            return;
        }
        // Uncompressed RGB: each sample is one whole picture.
        if (codec == "raw " && sampleBytes != quint32(width * height * 3))
            problem = QStringLiteral("a sample is not one picture");
    }
};

} // namespace ZkTest
