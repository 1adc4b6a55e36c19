#include "app/ZkLoopbackPeer.h"

#include <QCoreApplication>
#include <QDir>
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

// A listening socket on the port as the table lists it, bound to a loopback
// or the any address (IPv4, IPv6 or IPv4 mapped).
bool isLoopbackListener(const QByteArray& endpoint, const QByteArray& state, const QByteArray& portText)
{
    const int colon = endpoint.indexOf(':');
    if (state != "0A" || colon < 0 || endpoint.mid(colon + 1) != portText)
        return false;
    const QByteArray address = endpoint.left(colon);
    static const QList<QByteArray> loopbackOrAny{
        "0100007F", "00000000", "00000000000000000000000000000000", "00000000000000000000000001000000",
        "0000000000000000FFFF00000100007F"};
    return loopbackOrAny.contains(address);
}

// The process of this user holding the socket (by its inode), as
// "name (process N)"; empty when none of the folders readable here shows it.
QString holderOf(const QByteArray& inode, const QString& processes)
{
    const QString socketLink = QStringLiteral("socket:[%1]").arg(QString::fromLatin1(inode));
    const QDir root(processes);
    for (const QString& pid : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        const QDir descriptors(root.filePath(pid + QStringLiteral("/fd")));
        for (const QString& descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const QByteArray path = QFile::encodeName(descriptors.filePath(descriptor));
            const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
            if (length > 0 && socketLink == QLatin1String(target, int(length))) {
                QFile comm(root.filePath(pid + QStringLiteral("/comm")));
                QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.read(64)).trimmed() : QString();
                // Another program chose the name: printable characters only.
                for (QChar& c : name) {
                    if (!c.isPrint())
                        c = QLatin1Char('?');
                }
                if (pid.toLongLong() == QCoreApplication::applicationPid())
                    return QStringLiteral("this client itself");
                return QStringLiteral("\"%1\" (process %2) of this user").arg(name, pid);
            }
        }
    }
    return QString();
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

QString ZkLoopbackPeer::describeListener(quint16 port, const QStringList& tables, const QString& processes)
{
    const QByteArray portText = QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
    for (const QString& table : tables) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Columns: slot, local endpoint, remote endpoint, state, queues, timer,
        // retransmits, uid, time-out, inode, ...
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() < 10 || !isLoopbackListener(fields.at(1), fields.at(3), portText))
                continue;
            bool ok = false;
            const long long uid = fields.at(7).toLongLong(&ok);
            if (!ok)
                continue;
            if (uid == static_cast<long long>(::geteuid())) {
                const QString holder = holderOf(fields.at(9), processes);
                return holder.isEmpty() ? QStringLiteral("a program of this user") : holder;
            }
            if (uid == 0)
                return QStringLiteral("a program of the system (uid 0)");
            return QStringLiteral("a program of another user (uid %1)").arg(uid);
        }
    }
    return QStringLiteral("a program the socket tables do not list as listening on it");
}
