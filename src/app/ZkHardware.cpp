/*
 * Answers each question by asking Qt afresh and keeps no state, so a result holds only for the
 * moment of the call. The two address lookups walk the interfaces and their entries alike, one
 * from address to interface, the other from interface type to address.
 */
#include "app/ZkHardware.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

namespace {

// Any public plain-HTTP address will do: only the proxy chosen for it matters.
const char kProxyProbeUrl[] = "http://www.example.com/";

} // namespace

bool ZkHardware::syncSystemProxy(QNetworkProxy& proxy)
{
    const QNetworkProxyQuery query(QUrl(QString::fromLatin1(kProxyProbeUrl)), QNetworkProxyQuery::UrlRequest);
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(query);
    // Candidates come in order of preference: the first HTTP one wins, and without one `proxy`
    // keeps the caller's value.
    for (const QNetworkProxy& candidate : proxies) {
        if (candidate.type() == QNetworkProxy::HttpProxy) {
            proxy = candidate;
            return true;
        }
    }
    return false;
}

QString ZkHardware::getMac(const QString& ip)
{
    const QHostAddress address(ip);
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            // Compares parsed addresses, so another spelling of the same IPv6 address still
            // matches.
            if (entry.ip() == address)
                return networkInterface.hardwareAddress();
        }
    }
    return QString();
}

QMap<QNetworkInterface::InterfaceType, QString>
ZkHardware::getIP(QAbstractSocket::NetworkLayerProtocol protocol)
{
    QMap<QNetworkInterface::InterfaceType, QString> addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            // Entries of unknown eligibility are left out too. Of two matching addresses on one
            // interface, the last stays.
            if (entry.dnsEligibility() == QNetworkAddressEntry::DnsEligible &&
                entry.ip().protocol() == protocol)
                addresses.insert(networkInterface.type(), entry.ip().toString());
        }
    }
    return addresses;
}
