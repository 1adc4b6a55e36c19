#include "web/ZkTcpHelper.h"

#include "app/ZkLoopbackPeer.h"
#include "web/ZkAddInRequest.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ZkTcpHelper::ZkTcpHelper(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ZkTcpHelper::State>("ZkTcpHelper::State");
    qRegisterMetaType<ZkTcpHelper::EpType>("ZkTcpHelper::EpType");
}

ZkTcpHelper::~ZkTcpHelper()
{
    if (server) {
        server->close();
        server->deleteLater();
        server = nullptr;
    }
}

void ZkTcpHelper::listenLocalhost(int port)
{
    listenRetries = 0;
    const bool listening = listen(port);
    emit stateChanged(Server, listening ? Succeeded : Failed, QString());
}

bool ZkTcpHelper::listen(int port)
{
    if (!server) {
        server = new QTcpServer;
        connect(server, &QTcpServer::newConnection, this, &ZkTcpHelper::newConnection);
        connect(server, &QTcpServer::acceptError, this, &ZkTcpHelper::acceptError);
    }
    // Loopback only: no other machine reaches the add-in's link.
    while (!server->listen(QHostAddress(QHostAddress::LocalHost), quint16(port))) {
        if (listenRetries >= 3)
            return false;
        ++listenRetries;
    }
    listenRetries = 0;
    return true;
}

void ZkTcpHelper::newConnection()
{
    QTcpSocket* socket = server->nextPendingConnection();
    if (!socket)
        return;
    // Safe form: the add-in runs as this user. Another account's program on
    // this machine would otherwise create, cancel and read this user's
    // meetings; its connection is closed unread and the add-in connected
    // before stays.
    if (!ZkLoopbackPeer::isOwnUser(socket->peerAddress(), socket->peerPort(), socket->localAddress(),
                                   socket->localPort())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // One add-in at a time: a new one replaces the last.
    if (client) {
        client->close();
        disconnect(client, nullptr, this, nullptr);
        client->deleteLater();
    }
    client = socket;
    // Safe form: one arrival is at most this many bytes; more waits in the
    // kernel for the next read, so a local program cannot make the client
    // hold an unbounded text. Nothing is kept between reads.
    client->setReadBufferSize(kMaxArrival);
    connect(client, &QTcpSocket::readyRead, this, &ZkTcpHelper::readyRead);
    connect(client, &QTcpSocket::connected, this, &ZkTcpHelper::clientConnected);
    connect(client, &QTcpSocket::disconnected, this, &ZkTcpHelper::clientDisconnected);
    connect(client, &QAbstractSocket::errorOccurred, this, &ZkTcpHelper::clientError);
}

void ZkTcpHelper::acceptError(QAbstractSocket::SocketError) {}

void ZkTcpHelper::readyRead()
{
    if (!client)
        return;
    const QByteArray bytes = client->readAll();
    if (bytes.isEmpty())
        return;
    emit recvMsg(ZkAddInRequest::textOf(bytes));
}

void ZkTcpHelper::clientError(QAbstractSocket::SocketError) {}

void ZkTcpHelper::clientConnected() {}

void ZkTcpHelper::clientDisconnected()
{
    emit stateChanged(Client, Disconnected, QString());
}

void ZkTcpHelper::sendMsg(const QString& msg)
{
    sendDataMsg(msg.toUtf8());
}

void ZkTcpHelper::sendDataMsg(const QByteArray& data)
{
    // A socket that has disconnected takes nothing, without a word.
    if (client && client->isOpen())
        client->write(data);
}

void ZkTcpHelper::stop()
{
    if (server)
        server->close();
}
