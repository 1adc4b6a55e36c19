#include "app/ZkLoopbackPeer.h"

#include <QFile>
#include <QHostAddress>
#include <QtEndian>

#include <unistd.h>

namespace {
// An endpoint as the table writes it: the address's bytes in network order
// read as one native number, then the port, both in hex ("0100007F:2711").
QByteArray endpointText(const QHostAddress& address, quint16 port)
{
    bool ok = false;
    const quint32 host = address.toIPv4Address(&ok);
    if (!ok)
        return QByteArray();
    return QByteArray::number(qToBigEndian(host), 16).rightJustified(8, '0').toUpper() + ':' +
           QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}
} // namespace

long long ZkLoopbackPeer::ownerUid(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local,
                                   quint16 localPort, const QString& table)
{
    const QByteArray peerText = endpointText(peer, peerPort);
    const QByteArray localText = endpointText(local, localPort);
    if (peerText.isEmpty() || localText.isEmpty())
        return -1;
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Columns: slot, local endpoint, remote endpoint, state, queues, timer,
    // retransmits, uid, ...
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 8)
            continue;
        if (fields.at(1) == peerText && fields.at(2) == localText) {
            bool ok = false;
            const long long uid = fields.at(7).toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
    return -1;
}

bool ZkLoopbackPeer::isOwnUser(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local,
                               quint16 localPort)
{
    return ownerUid(peer, peerPort, local, localPort) == static_cast<long long>(::geteuid());
}
