/*
 * Keeps two maps from lower-case host name to allowed ports, one for https and one for http.
 * addServiceAddress fills them from configured addresses, and accepts looks up a page's host and
 * port in them without changing them. Until an address has been added, no page is accepted.
 */
#include "sdk/ZkServicePageCheck.h"

#include <QUrl>

namespace {
const QLatin1String kHttps("https");
const QLatin1String kHttp("http");
const QLatin1String kSchemeSeparator("://");
constexpr int kHttpsDefaultPort = 443;
constexpr int kHttpDefaultPort = 80;
} // namespace

void ZkServicePageCheck::addServiceAddress(const QString& address, int httpPort, int httpsPort)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    // The scheme is added before parsing, because QUrl would take the host in "room:8443" for a
    // scheme.
    const QUrl url(text.contains(kSchemeSeparator) ? text : QStringLiteral("https://") + text,
                   QUrl::StrictMode);
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty() || !url.userInfo().isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    if (scheme != kHttps && scheme != kHttp)
        return;
    if (scheme == kHttps)
        m_httpsPorts[host].insert(url.port(kHttpsDefaultPort));
    else
        m_httpPorts[host].insert(url.port(kHttpDefaultPort));
    // "Room:8443" with httpPort 8080 ends up as https 8443 and http 8080 for "room".
    if (httpPort > 0)
        m_httpPorts[host].insert(httpPort);
    if (httpsPort > 0)
        m_httpsPorts[host].insert(httpsPort);
}

bool ZkServicePageCheck::accepts(const QUrl& page) const
{
    if (!page.isValid() || page.isRelative() || !page.userInfo().isEmpty())
        return false;
    const QString host = page.host().toLower();
    if (host.isEmpty())
        return false;
    const QString scheme = page.scheme().toLower();
    // An unknown host yields an empty set, so it is refused.
    if (scheme == kHttps)
        return m_httpsPorts.value(host).contains(page.port(kHttpsDefaultPort));
    return scheme == kHttp && m_httpPorts.value(host).contains(page.port(kHttpDefaultPort));
}
