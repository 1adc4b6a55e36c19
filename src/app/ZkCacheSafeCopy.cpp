#include "app/ZkCacheSafeCopy.h"

#include <MMKV.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// "ZKGOOD" and the format's version.
const QByteArray kMagic("ZKGOOD\x01", 7);
// Room for a key's and a value's length fields and the library's own framing.
constexpr size_t kFramingBytes = 64;
const QString kCheckSuffix = QStringLiteral(".crc");

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool readWhole(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Writes a new file of the user's alone, all of it or nothing under that name.
bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::close(fd);
            ::unlink(temporary.constData());
            return false;
        }
        at += written;
        left -= written;
    }
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
} // namespace

ZkCacheSafeCopy::ZkCacheSafeCopy(MMKV* store, const QString& folder, const std::string& id, const std::string& root)
    : m_store(store)
    , m_folder(folder)
    , m_id(id)
    , m_root(root)
    , m_copyPath(QDir(folder).filePath(QString::fromStdString(id) + QStringLiteral(".good")))
{
}

QString ZkCacheSafeCopy::_storePath() const
{
    return QDir(m_folder).filePath(QString::fromStdString(m_id));
}

bool ZkCacheSafeCopy::save()
{
    // The library writes through a shared mapping: the files hold what the
    // store holds once its last write returned.
    QByteArray data;
    QByteArray check;
    if (!readWhole(_storePath(), &data) || !readWhole(_storePath() + kCheckSuffix, &check))
        return false;
    QByteArray copy;
    QDataStream out(&copy, QIODevice::WriteOnly);
    out.writeRawData(kMagic.constData(), kMagic.size());
    out << data << check;
    copy += digestOf(copy);
    if (!writePrivateFile(m_copyPath, copy))
        return false;
    m_behind = false;
    return true;
}

bool ZkCacheSafeCopy::_readCopy(QByteArray* data, QByteArray* check) const
{
    QByteArray copy;
    if (!readWhole(m_copyPath, &copy))
        return false;
    const int digestSize = QCryptographicHash::hashLength(QCryptographicHash::Sha1);
    if (copy.size() < kMagic.size() + digestSize || !copy.startsWith(kMagic))
        return false;
    const QByteArray body = copy.left(copy.size() - digestSize);
    if (digestOf(body) != copy.right(digestSize))
        return false;
    QDataStream in(body);
    in.skipRawData(kMagic.size());
    in >> *data >> *check;
    return in.status() == QDataStream::Ok && in.atEnd() && !data->isEmpty() && !check->isEmpty();
}

bool ZkCacheSafeCopy::restore()
{
    QByteArray data;
    QByteArray check;
    if (!_readCopy(&data, &check))
        return false;
    // The library restores from a folder holding the store's two files, into
    // the open store, which then loads them.
    const QString staging = m_copyPath + QStringLiteral(".restore");
    QDir(staging).removeRecursively();
    if (!QDir().mkdir(staging) || !QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner))
        return false;
    const QString stagedStore = QDir(staging).filePath(QString::fromStdString(m_id));
    bool restored = writePrivateFile(stagedStore, data) && writePrivateFile(stagedStore + kCheckSuffix, check);
    if (restored) {
        restored = m_root.empty()
                       ? MMKV::restoreOneFromDirectory(m_id, staging.toStdString())
                       : MMKV::restoreOneFromDirectory(m_id, staging.toStdString(), &m_root);
    }
    QDir(staging).removeRecursively();
    return restored;
}

bool ZkCacheSafeCopy::mayRewrite(MMKV* store, size_t incomingBytes)
{
    // Each write is appended; the library rewrites the whole file when the
    // write does not fit in the room left, and on the first write to an
    // empty store.
    return store->count() == 0 || store->actualSize() + incomingBytes + kFramingBytes >= store->totalSize();
}
