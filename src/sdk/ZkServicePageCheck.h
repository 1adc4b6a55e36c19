#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class QUrl;

// Tells whether a web page is served by one of the service's own hosts, so
// that only such a page is handed the user's credentials. A host matches
// exactly (letter case aside): no sub-domains, no look-alikes, no addresses
// with user information. A page is accepted only on a port configured for its
// host and scheme: another port of the same host may be another server.
class ZkServicePageCheck
{
public:
    // A host name, "host:port" or a full address; a text without a scheme
    // counts as https. Empty or unusable texts add nothing. An address allows
    // its scheme on its port (443 for https, 80 for http when it names none);
    // `httpPort` and `httpsPort`, when not 0, allow http and https on those
    // ports of the host as well.
    void addServiceAddress(const QString& address, int httpPort = 0, int httpsPort = 0);

    bool accepts(const QUrl& page) const;

private:
    QHash<QString, QSet<int>> m_httpsPorts;
    QHash<QString, QSet<int>> m_httpPorts;
};
