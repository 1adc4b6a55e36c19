#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class QUrl;

// Tells whether a web page is served by one of the service's own hosts, so
// that only such a page is handed the user's credentials. A host matches
// exactly (letter case aside): no sub-domains, no look-alikes, no addresses
// with user information. https pages are accepted on any port; http pages only
// on a port configured for that host.
class ZkServicePageCheck
{
public:
    // A host name, "host:port" or a full address; a text without a scheme
    // counts as https. Empty or unusable texts add nothing. An http address
    // allows http on its port (80 when it names none); `httpPort`, when not 0,
    // allows http on that port of the host as well.
    void addServiceAddress(const QString& address, int httpPort = 0);

    bool accepts(const QUrl& page) const;

private:
    QSet<QString> m_hosts;
    QHash<QString, QSet<int>> m_httpPorts;
};
