#include "web/ZkTcpHelper.h"

#include "app/UILog.h"
#include "app/ZkLoopbackPeer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

ZkTcpHelper::ZkTcpHelper(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ZkTcpHelper::State>("ZkTcpHelper::State");
    qRegisterMetaType<ZkTcpHelper::EpType>("ZkTcpHelper::EpType");
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &ZkTcpHelper::_retryListen);
}

ZkTcpHelper::~ZkTcpHelper()
{
    stop();
    delete m_server;
}

void ZkTcpHelper::listenLocalhost(int port)
{
    m_listenRetries = 0;
    m_port = port;
    m_retryTimer->stop();
    if (listen(port)) {
        emit stateChanged(Server, Succeeded);
        return;
    }
    // Taken now, perhaps by a client that is closing: try again in a moment.
    m_retryTimer->start(m_retryPauseMs);
}

bool ZkTcpHelper::listen(int port)
{
    if (!m_server) {
        m_server = new QTcpServer;
        connect(m_server, &QTcpServer::newConnection, this, &ZkTcpHelper::newConnection);
    }
    if (m_server->isListening())
        return true;
    if (!m_server->listen(QHostAddress::LocalHost, quint16(port))) {
        _logRefusedListen(port);
        return false;
    }
    m_listenRetries = 0;
    return true;
}

void ZkTcpHelper::_logRefusedListen(int port)
{
    if (m_server->serverError() != QAbstractSocket::AddressInUseError) {
        UILogImpl("UI", 1, "AddIn => cannot listen on port %d: %s", port, m_server->errorString().toUtf8().constData());
        return;
    }
    // Which program holds it tells a second client of this user from another
    // user's client or an unrelated service.
    UILogImpl("UI", 1, "AddIn => port %d is taken by %s", port,
              ZkLoopbackPeer::describeListener(quint16(port)).toUtf8().constData());
}

void ZkTcpHelper::_retryListen()
{
    if (listen(m_port)) {
        emit stateChanged(Server, Succeeded);
        return;
    }
    if (++m_listenRetries < kListenRetries) {
        m_retryTimer->start(m_retryPauseMs);
        return;
    }
    emit stateChanged(Server, Failed, m_server->errorString());
}

bool ZkTcpHelper::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 ZkTcpHelper::serverPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void ZkTcpHelper::_logRefusedPeer(quint16 peerPort)
{
    // Another user can connect without end: the first few refusals are
    // logged, then only their count, at each power of ten.
    ++m_refusedPeers;
    if (m_refusedPeers <= kLoggedRefusals) {
        UILogImpl("UI", 1, "Outlook => connection from another user refused, port %d", int(peerPort));
        if (m_refusedPeers == kLoggedRefusals)
            UILogImpl("UI", 1, "Outlook => further refused connections are only counted");
        return;
    }
    qint64 power = 10;
    while (power < m_refusedPeers)
        power *= 10;
    if (power == m_refusedPeers)
        UILogImpl("UI", 1, "Outlook => %lld connections from another user refused", m_refusedPeers);
}

void ZkTcpHelper::newConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Another user's program on this machine is not our add-in.
        if (!ZkLoopbackPeer::isOwnUser(socket->peerAddress(), socket->peerPort(), socket->localAddress(),
                                       socket->localPort())) {
            _logRefusedPeer(socket->peerPort());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // One add-in at a time: a new one replaces the last.
        _dropClient();
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this, &ZkTcpHelper::readyRead);
        connect(socket, &QTcpSocket::disconnected, this, &ZkTcpHelper::clientDisconnected);
    }
}

void ZkTcpHelper::_dropClient(bool discard)
{
    m_reader.clear();
    if (!m_client)
        return;
    QTcpSocket* old = m_client;
    m_client = nullptr;
    disconnect(old, nullptr, this, nullptr);
    // A closing socket keeps its unsent bytes until the peer reads them.
    if (discard)
        old->abort();
    else
        old->close();
    old->deleteLater();
}

void ZkTcpHelper::readyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != m_client)
        return;
    if (!m_reader.append(socket->readAll())) {
        UILogImpl("UI", 1, "Outlook => request over %d bytes, link dropped", ZkAddInRequestReader::kMaxPending);
        _dropClient();
        return;
    }
    for (const QByteArray& request : m_reader.takeRequests()) {
        // Text up to a NUL, as the add-in writes C strings.
        const int nul = request.indexOf('\0');
        emit recvMsg(QString::fromUtf8(nul < 0 ? request : request.left(nul)));
    }
}

void ZkTcpHelper::clientDisconnected()
{
    emit stateChanged(Client, Disconnected);
}

void ZkTcpHelper::sendMsg(const QString& msg)
{
    sendDataMsg(msg.toUtf8());
}

void ZkTcpHelper::sendDataMsg(const QByteArray& data)
{
    if (!m_client || m_client->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 unsent = m_client->bytesToWrite();
    if (unsent + data.size() > kMaxUnsent) {
        UILogImpl("UI", 1, "Outlook => add-in reads no answers (%lld bytes unsent), link dropped", unsent);
        _dropClient(true);
        return;
    }
    m_client->write(data);
}

void ZkTcpHelper::stop()
{
    m_retryTimer->stop();
    _dropClient();
    if (m_server)
        m_server->close();
}
