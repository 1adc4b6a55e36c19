/*
 * Chooses between the path itself and a short route through an open folder descriptor, leaving the
 * address empty if neither works.
 */
#include "app/ZkSocketAddress.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

ZkSocketAddress::ZkSocketAddress(const QString& path)
{
    if (QFile::encodeName(path).size() <= maxPathBytes()) {
        m_address = path;
        return;
    }
    const QFileInfo info(path);
    m_folder = ::open(QFile::encodeName(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    // The kernel resolves the descriptor's entry to the folder itself.
    const QString viaFolder = QStringLiteral("/proc/self/fd/%1/%2").arg(m_folder).arg(info.fileName());
    if (QFile::encodeName(viaFolder).size() <= maxPathBytes())
        m_address = viaFolder;
}

ZkSocketAddress::~ZkSocketAddress()
{
    // The short route stops resolving once the descriptor closes, so bind or connect while this
    // object lives.
    if (m_folder >= 0)
        ::close(m_folder);
}

int ZkSocketAddress::maxPathBytes()
{
    // One byte is left for the closing NUL: 108 on Linux gives 107.
    return int(sizeof(sockaddr_un::sun_path)) - 1;
}
