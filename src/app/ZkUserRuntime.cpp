#include "app/ZkUserRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
ZkUserRuntime::PathOwnerProbe& pathOwnerProbe()
{
    static ZkUserRuntime::PathOwnerProbe probe;
    return probe;
}

ZkUserRuntime::PeerProbe& peerProbe()
{
    static ZkUserRuntime::PeerProbe probe;
    return probe;
}

// A folder only the user can enter: owned by the user, nothing for group or others.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return ZkUserRuntime::isOwnPath(path) && (info.st_mode & 077) == 0;
}

// Creates (or closes to others) a folder of the user's; empty when it is not private.
QString ensurePrivateFolder(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // A folder left with wider rights by an older version is closed now.
    if (ZkUserRuntime::isOwnPath(path))
        ::chmod(encoded.constData(), 0700);
    return isPrivateFolder(path) ? path : QString();
}
} // namespace

QString ZkUserRuntime::privateFolderPath()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("mivolane-runtime"));
}

QString ZkUserRuntime::privateFolder()
{
    const QString folder = privateFolderPath();
    if (folder.isEmpty() || !QDir().mkpath(QFileInfo(folder).absolutePath()))
        return {};
    return ensurePrivateFolder(folder);
}

QString ZkUserRuntime::socketFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    // The session's runtime folder, also when the variable did not reach us.
    const QString session = QStringLiteral("/run/user/%1").arg(::getuid());
    if (isPrivateFolder(session))
        return session;
    return privateFolder();
}

bool ZkUserRuntime::isOwnPath(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    uid_t owner = info.st_uid;
    if (pathOwnerProbe())
        owner = pathOwnerProbe()(path, owner);
    return owner == ::getuid();
}

bool ZkUserRuntime::isOwnPeer(qintptr socketDescriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    uid_t peer = credentials.uid;
    if (peerProbe())
        peer = peerProbe()(socketDescriptor, peer);
    return peer == ::getuid();
}

void ZkUserRuntime::setProbesForTesting(PathOwnerProbe pathOwner, PeerProbe peer)
{
    pathOwnerProbe() = std::move(pathOwner);
    peerProbe() = std::move(peer);
}
