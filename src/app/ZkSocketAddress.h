#pragma once

#include <QString>

// The address by which a local socket at `path` is bound or reached. A socket
// address holds about a hundred bytes of path; a longer path (a deep home) is
// reached through its folder, held open while this object lives, so the socket
// stays in the user's folder rather than moving to a shared one.
class ZkSocketAddress
{
public:
    explicit ZkSocketAddress(const QString& path);
    ~ZkSocketAddress();
    ZkSocketAddress(const ZkSocketAddress&) = delete;
    ZkSocketAddress& operator=(const ZkSocketAddress&) = delete;

    // What to bind or connect to; empty when the folder cannot be opened.
    QString address() const { return m_address; }

    // Bytes of path a socket address holds.
    static int maxPathBytes();

private:
    int m_folder = -1;
    QString m_address;
};
