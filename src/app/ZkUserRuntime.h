#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

// What belongs to the user running the client: the folder for its local
// channels, and whether a file or the peer of a local socket is the user's own.
// Another account must neither receive what the client sends through such a
// channel nor send it anything.
class ZkUserRuntime
{
public:
    // The user's own folder for the instance lock and, failing a runtime
    // folder, for the local sockets: "mivolane-runtime" in the user's cache,
    // created with mode 0700. Empty when it cannot be made private.
    static QString privateFolder();
    // Where privateFolder() is, whether or not it exists; empty without a cache location.
    static QString privateFolderPath();
    // Where the client's local sockets live: $XDG_RUNTIME_DIR, else
    // /run/user/<uid>, when it is the user's own and closed to others; else
    // privateFolder(). Never a folder others share; a path too long for a
    // socket address is reached through ZkSocketAddress.
    static QString socketFolder();

    // The file exists and belongs to the user (a link is judged by itself).
    static bool isOwnPath(const QString& path);
    // The other end of a connected local socket runs as the user.
    static bool isOwnPeer(qintptr socketDescriptor);

    // Tests stand in for another account: the given probes replace the user
    // ids read from files and peers. Null probes restore the real ones.
    using PathOwnerProbe = std::function<uid_t(const QString& path, uid_t realOwner)>;
    using PeerProbe = std::function<uid_t(qintptr socketDescriptor, uid_t realPeer)>;
    static void setProbesForTesting(PathOwnerProbe pathOwner, PeerProbe peer);
};
