#pragma once

#include <QString>

class QHostAddress;

// Who is on the other end of a loopback TCP connection: the kernel's socket
// table names the owner of every socket. A local listener answers only its
// own user, so another account on the machine cannot drive the client.
class ZkLoopbackPeer
{
public:
    // The uid owning the IPv4 socket bound to `peer`:`peerPort` and connected
    // to `local`:`localPort`, read from `table` (the kernel's /proc/net/tcp
    // by default); -1 when no such socket is listed.
    static long long ownerUid(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local,
                              quint16 localPort, const QString& table = QStringLiteral("/proc/net/tcp"));
    // True when that owner is this process's user.
    static bool isOwnUser(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local, quint16 localPort);
};
