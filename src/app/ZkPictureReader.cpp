#include "app/ZkPictureReader.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZkPictureReader::Result ZkPictureReader::read(const QString& path, const QSize& scaledSize, qint64 maxPixels)
{
    Result result;
    // Safe form: the file is named after an address another person chose; a
    // link there would read a file elsewhere, and a fifo planted under the
    // name would hold the reader for good. Only a plain file is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.outcome = errno == ENOENT ? Missing : Unreadable;
        return result;
    }
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.outcome = Unreadable;
        return result;
    }
    QImageReader reader(&file);
    // Fault mended: a small file can unpack into gigabytes and end the
    // process; the header's size is read before a single pixel, and a
    // picture that gives none is not decoded.
    result.headerSize = reader.size();
    if (!result.headerSize.isValid()) {
        result.outcome = reader.canRead() ? TooLarge : Undecodable;
        return result;
    }
    if (qint64(result.headerSize.width()) * result.headerSize.height() > maxPixels) {
        result.outcome = TooLarge;
        return result;
    }
    if (scaledSize.isValid() && !scaledSize.isEmpty())
        reader.setScaledSize(scaledSize);
    result.image = reader.read();
    result.outcome = result.image.isNull() ? Undecodable : Decoded;
    return result;
}
