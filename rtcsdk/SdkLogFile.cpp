#include "SdkLogFile.h"

#include "app/ZkLogEscape.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool SdkLogFile::open(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
    // The log names the account, its server and contacts: it is the user's
    // alone from its creation on, and one left open by an older run is closed.
    // Only a plain file under this name is written: never through a link, a
    // second name of another file, or a pipe (O_NONBLOCK: opening a fifo
    // that nobody reads must not hang the start).
    const int fd = ::open(QFile::encodeName(path).constData(),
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
    return true;
}

void SdkLogFile::write(const char* text)
{
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")).toLatin1();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write(stamp);
    // One call, one line, whatever the text holds (names and addresses come from outside).
    m_file.write(ZkLogEscape::escaped(text));
    m_file.write("\n");
    m_file.flush();
}

void SdkLogFile::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file.close();
}
