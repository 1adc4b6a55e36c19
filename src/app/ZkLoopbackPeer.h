#pragma once

#include <QString>
#include <QStringList>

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

    // Who listens on the loopback or any-address TCP port, in a few words for
    // the log: this user's program by name and process where /proc tells it,
    // else another user's or the system's, else that no listener is listed.
    // `tables` and `processes` are the kernel's by default.
    static QString describeListener(quint16 port,
                                    const QStringList& tables = {QStringLiteral("/proc/net/tcp"),
                                                                 QStringLiteral("/proc/net/tcp6")},
                                    const QString& processes = QStringLiteral("/proc"));
};
