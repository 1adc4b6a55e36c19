/*
 * Reads a scenario file and hands out its JSON objects, reporting failure through the return value
 * and an `error` text. readObject goes through readRoot to readBytes and then picks one member
 * with objectIn. The bytes come from disk on each read, while the parsed root is shared in `last`,
 * under `guard`, and replaced when path or bytes differ; forget empties it.
 */
#include "StandInScenarioFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StandInScenarioFile {

namespace {

// Every part reads the same file, most of them as the SDK starts: the last
// file parsed is kept while its bytes stay the same, so a test that rewrites
// the scenario is read afresh.
struct ParsedFile
{
    QString path;
    QByteArray bytes;
    QJsonObject root;
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QMutex guard;
ParsedFile last;

} // namespace

bool readBytes(const QString& path, QByteArray& bytes, QString& error)
{
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        error = systemError();
    } else if (!S_ISREG(info.st_mode)) {
        error = QStringLiteral("not a regular file");
    } else if (info.st_size > kMaxBytes) {
        error = QStringLiteral("larger than %1 bytes").arg(kMaxBytes);
    } else {
        // One byte over the size seen, to notice a file that grows meanwhile.
        bytes.resize(int(info.st_size) + 1);
        qint64 filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            // A 100-byte file is asked for 101 bytes: the read that returns 0 at its end leaves
            // `filled` at 100, while 101 shows that the file grew.
            if (got <= 0)
                break;
            filled += got;
        }
        if (filled > info.st_size)
            error = QStringLiteral("changed while it was read");
        bytes.resize(int(filled));
    }
    ::close(fd);
    // The branches above report through `error` alone, so callers must pass it in empty; text left
    // from an earlier call would turn a good read into a failure.
    if (!error.isEmpty()) {
        bytes.clear();
        return false;
    }
    return true;
}

bool readRoot(const QString& path, QJsonObject& root, QString& error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    // Taken after the disk read, so a slow file does not hold up other readers; comparing, parsing
    // and copying `last` must stay under it.
    const QMutexLocker locked(&guard);
    if (last.path != path || last.bytes != bytes) {
        last.root = QJsonDocument::fromJson(bytes).object();
        last.path = path;
        last.bytes = bytes;
    }
    root = last.root;
    return true;
}

void forget()
{
    const QMutexLocker locked(&guard);
    last = ParsedFile();
}

Found objectIn(const QJsonObject& root, const char* name, QJsonObject& object, QString& error)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (value.isUndefined())
        return Absent;
    if (!value.isObject()) {
        error = QStringLiteral("\"%1\" is not an object").arg(QLatin1String(name));
        return Malformed;
    }
    object = value.toObject();
    return Present;
}

Found readObject(const QString& path, const char* name, QJsonObject& object, QString& error)
{
    QJsonObject root;
    if (!readRoot(path, root, error))
        return Unreadable;
    return objectIn(root, name, object, error);
}

} // namespace StandInScenarioFile
