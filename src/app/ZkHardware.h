#pragma once

#include <QAbstractSocket>
#include <QMap>
#include <QNetworkInterface>
#include <QString>

class QNetworkProxy;

// Network facts of this machine: the system proxy and the local addresses.
class ZkHardware
{
public:
    ZkHardware() = delete;

    // True and `proxy` filled when the system names an HTTP proxy for web requests.
    static bool syncSystemProxy(QNetworkProxy& proxy);
    // Hardware address of the interface that holds `ip`; empty when none does.
    static QString getMac(const QString& ip);
    // One address of the protocol per interface type; a later interface of a
    // type replaces an earlier one.
    static QMap<QNetworkInterface::InterfaceType, QString>
    getIP(QAbstractSocket::NetworkLayerProtocol protocol);
};
