#include "SdkLogFile.h"

#include "app/ZkLogEscape.h"

#include <QDateTime>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SdkLogFile::SdkLogFile(qint64 maxBytes, int keptFiles)
    : m_maxBytes(maxBytes)
    , m_keptFiles(keptFiles)
{
}

bool SdkLogFile::open(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_path = path;
    return _openLocked();
}

bool SdkLogFile::_openLocked()
{
    // The log names the account, its server and contacts: it is the user's
    // alone from its creation on, and one left open by an older run is closed.
    // Only a plain file under this name is written: never through a link, a
    // second name of another file, or a pipe (O_NONBLOCK: opening a fifo
    // that nobody reads must not hang the start).
    const int fd = ::open(QFile::encodeName(m_path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    ::fchmod(fd, 0600);
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    m_size = info.st_size;
    return true;
}

void SdkLogFile::_rotateLocked()
{
    m_file.close();
    // rename() moves names, never follows them: a link planted under an old
    // name is replaced, not written through.
    for (int index = m_keptFiles - 1; index >= 1; --index) {
        const QByteArray from = QFile::encodeName(m_path + QLatin1Char('.') + QString::number(index));
        const QByteArray to = QFile::encodeName(m_path + QLatin1Char('.') + QString::number(index + 1));
        ::rename(from.constData(), to.constData());
    }
    if (m_keptFiles > 0)
        ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_path + QStringLiteral(".1")).constData());
    else
        ::unlink(QFile::encodeName(m_path).constData());
    _openLocked();
}

void SdkLogFile::write(const char* text)
{
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")).toLatin1();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    // One call, one line, whatever the text holds (names and addresses come from outside).
    const QByteArray line = stamp + ZkLogEscape::escaped(text) + '\n';
    m_file.write(line);
    m_file.flush();
    m_size += line.size();
    if (m_size >= m_maxBytes)
        _rotateLocked();
}

void SdkLogFile::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file.close();
}
