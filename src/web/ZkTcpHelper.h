#pragma once

#include <QAbstractSocket>
#include <QObject>

class QTcpServer;
class QTcpSocket;

// The calendar add-in's local link: a TCP server on 127.0.0.1 serving one
// add-in at a time; each arrival of bytes is one request text.
class ZkTcpHelper : public QObject
{
    Q_OBJECT

public:
    enum EpType
    {
        Client = 0,
        Server = 1,
    };
    Q_ENUM(EpType)
    enum State
    {
        Succeeded = 0,
        Failed = 1,
        Disconnected = 2,
    };
    Q_ENUM(State)

    explicit ZkTcpHelper(QObject* parent);
    ~ZkTcpHelper() override;

    void listenLocalhost(int port);
    bool listen(int port);
    void sendMsg(const QString& msg);
    void sendDataMsg(const QByteArray& data);
    void stop();

    // The most one arrival may hand over: the socket reads no further ahead.
    static constexpr qint64 kMaxArrival = 64 * 1024;

signals:
    void stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, QString error = QString());
    void recvMsg(QString msg);

private slots:
    void newConnection();
    void acceptError(QAbstractSocket::SocketError socketError);
    void readyRead();
    void clientError(QAbstractSocket::SocketError);
    void clientConnected();
    void clientDisconnected();

private:
    QTcpServer* server = nullptr;
    QTcpSocket* client = nullptr;
    int listenRetries = 0;
};
