#include "sdk/ZkServicePageCheck.h"

#include <QUrl>

namespace {
const QLatin1String kHttps("https");
const QLatin1String kHttp("http");
const QLatin1String kSchemeSeparator("://");
} // namespace

void ZkServicePageCheck::addServiceAddress(const QString& address, int httpPort)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    const QUrl url(text.contains(kSchemeSeparator) ? text : QStringLiteral("https://") + text,
                   QUrl::StrictMode);
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty() || !url.userInfo().isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    if (scheme != kHttps && scheme != kHttp)
        return;
    m_hosts.insert(host);
    if (scheme == kHttp)
        m_httpPorts[host].insert(url.port(80));
    if (httpPort > 0)
        m_httpPorts[host].insert(httpPort);
}

bool ZkServicePageCheck::accepts(const QUrl& page) const
{
    if (!page.isValid() || page.isRelative() || !page.userInfo().isEmpty())
        return false;
    const QString host = page.host().toLower();
    if (host.isEmpty() || !m_hosts.contains(host))
        return false;
    const QString scheme = page.scheme().toLower();
    if (scheme == kHttps)
        return true;
    return scheme == kHttp && m_httpPorts.value(host).contains(page.port(80));
}
