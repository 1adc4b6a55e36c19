/*
 * Restores the stored proxy choices by reading a JSON record from the cache and passing its parts
 * on to the SDK adaptor. One record can carry an HTTP proxy, a media proxy and a SOCKS5 proxy,
 * each behind a type field of its own, so several can apply at once. Customized builds also get
 * the HTTP part as Qt's application-wide proxy.
 */
#include "login/ProxyDialog.h"

#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkTypes.h"

#include <QNetworkProxy>

namespace {
// HTTP proxy kinds: set by hand, or taken from the default browser.
bool isHttpProxyType(int type)
{
    return type == 1 || type == 2;
}
} // namespace

void ProxyDialog::setProxyFormCache()
{
    const QString text = ZkCache::instance()->getString(ZkCacheKey::proxy());
    if (text.isEmpty())
        return;
    bool ok = false;
    const QVariantMap record = QtJson::parse(text, ok).toMap();
    // Text that does not parse is dropped before any setter runs, so the proxies stay as they are.
    if (!ok)
        return;
    applyProxyRecord(record);
}

void ProxyDialog::applyProxyRecord(const QVariantMap& record)
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // A missing key reads as 0, so a record without "type" counts as having no HTTP proxy.
    const bool httpProxy = isHttpProxyType(record.value(QStringLiteral("type")).toInt());
    const QString host = record.value(QStringLiteral("host")).toString();
    const int port = record.value(QStringLiteral("port")).toInt();
    if (httpProxy) {
        KorvSDK::ZkNetProxy proxy;
        proxy.host = KorvSDK::ZkString(host.toUtf8().constData());
        proxy.port = port;
        adaptor->setProxy(KorvSDK::ZkProxyTypeHttp, proxy);
    }
    if (record.value(QStringLiteral("udpType")).toInt() == 1) {
        adaptor->setMediaProxy(record.value(QStringLiteral("udpHost")).toString(),
                               record.value(QStringLiteral("udpPort")).toString());
    }
    if (record.value(QStringLiteral("socks5Type")).toInt() == 1) {
        adaptor->setSocksProxyParam(record.value(QStringLiteral("socks5Host")).toString(),
                                    record.value(QStringLiteral("socks5Port")).toString(),
                                    record.value(QStringLiteral("username")).toString(),
                                    record.value(QStringLiteral("password")).toString());
    }
    if (ConfigurationManager::getInstance()->isVelkiCustomized()) {
        // Clearing comes first so that a record without an HTTP proxy also removes one set
        // earlier: type 2 ends with the HTTP proxy in force, type 0 with none.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        if (httpProxy)
            QNetworkProxy::setApplicationProxy(
                QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port)));
    }
}
