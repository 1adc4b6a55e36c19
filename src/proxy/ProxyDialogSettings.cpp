// The stored proxy set: its JSON form, the start-up application and the
// dialog's reading and writing of it.
#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkHardware.h"
#include "proxy/ProxyDialog.h"
#include "vault/ProxyPasswordVault.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"

#include <QNetworkProxy>

namespace {
// These names are the stored format: fromMap reads by them and toJson writes by them. Renaming one
// makes the value in existing records read as missing, so the field silently falls back to its
// default.
const QString kType = QStringLiteral("type");
const QString kHost = QStringLiteral("host");
const QString kPort = QStringLiteral("port");
const QString kUdpType = QStringLiteral("udpType");
const QString kUdpHost = QStringLiteral("udpHost");
const QString kUdpPort = QStringLiteral("udpPort");
const QString kSocks5Type = QStringLiteral("socks5Type");
const QString kSocks5Host = QStringLiteral("socks5Host");
const QString kSocks5Port = QStringLiteral("socks5Port");
const QString kUsername = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kAuthChecked = QStringLiteral("authChecked");
const QString kDisplayName = QStringLiteral("displayName");

// Decides only about the application's own proxy; the SDK calls in this file don't depend on it.
bool isVelki()
{
    return ConfigurationManager::getInstance()->isVelkiCustomized();
}
} // namespace

ProxyDialog::ProxySetting ProxyDialog::ProxySetting::fromJson(const QString& text)
{
    if (text.isEmpty())
        return ProxySetting();
    bool ok = false;
    const QVariant value = QtJson::parse(text, ok);
    // Valid JSON need not be an object: an array such as [1] can parse and still has no members to
    // read, so the kind of the value is checked besides ok.
    if (!ok || value.type() != QVariant::Map)
        return ProxySetting();
    return fromMap(value.toMap());
}

ProxyDialog::ProxySetting ProxyDialog::ProxySetting::fromMap(const QVariantMap& map)
{
    ProxySetting setting;
    // QVariant converts leniently: a port stored as the text "8080" still reads as 8080, while
    // "abc" gives 0. No range is checked here.
    setting.type = map.value(kType).toInt();
    setting.host = map.value(kHost).toString();
    setting.port = map.value(kPort).toInt();
    setting.udpType = map.value(kUdpType).toInt();
    setting.udpHost = map.value(kUdpHost).toString();
    setting.udpPort = map.value(kUdpPort).toInt();
    setting.socks5Type = map.value(kSocks5Type).toInt();
    setting.socks5Host = map.value(kSocks5Host).toString();
    setting.socks5Port = map.value(kSocks5Port).toInt();
    setting.username = map.value(kUsername).toString();
    setting.password = map.value(kPassword).toString();
    setting.authChecked = map.value(kAuthChecked).toBool();
    setting.displayName = map.value(kDisplayName).toString();
    return setting;
}

// Writes the password member as it stands, so a caller that stores the result clears the password
// on a copy first.
QString ProxyDialog::ProxySetting::toJson() const
{
    QVariantMap map;
    map.insert(kType, type);
    map.insert(kHost, host);
    map.insert(kPort, port);
    map.insert(kUdpType, udpType);
    map.insert(kUdpHost, udpHost);
    map.insert(kUdpPort, udpPort);
    map.insert(kSocks5Type, socks5Type);
    map.insert(kSocks5Host, socks5Host);
    map.insert(kSocks5Port, socks5Port);
    map.insert(kUsername, username);
    map.insert(kPassword, password);
    map.insert(kAuthChecked, authChecked);
    map.insert(kDisplayName, displayName);
    return QString::fromUtf8(QtJson::serialize(map).constData());
}

void ProxyDialog::setProxyFormCache()
{
    // This edition's web pages must never go through a proxy.
    if (isVelki()) {
        // There is no return here: a stored set still goes on to the SDK below, and
        // _setApplicationProxy then repeats NoProxy. With nothing stored, this is the call that
        // sets it at start-up.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        UILogImpl("UI", 2, "%s set webengineView proxy no proxy", __func__);
    }
    // Looks at the raw text first, so with no record the vault is not read and no SDK proxy call
    // is made.
    if (ZkCache::instance()->getString(ZkCacheKey::proxy()).isEmpty())
        return;
    applyProxySetting(readStoredSetting());
}

ProxyDialog::ProxySetting ProxyDialog::readStoredSetting()
{
    const QString text = ZkCache::instance()->getString(ZkCacheKey::proxy());
    ProxySetting setting = ProxySetting::fromJson(text);
    ProxyPasswordVault vault;
    if (!setting.password.isEmpty()) {
        // Written into the record by an earlier run: it moves into the vault.
        if (vault.store(setting.password)) {
            // The record loses its password only after the vault reports success. If storing
            // fails, the text stays as it was and the next read tries the move again.
            ProxySetting withoutPassword = setting;
            withoutPassword.password.clear();
            ZkCache::instance()->set(withoutPassword.toJson(), ZkCacheKey::proxy());
        }
        // The untouched original goes back, so the caller gets the password whether or not the
        // move worked.
        return setting;
    }
    // An empty member is the normal state of a record saved by _setCacheForProxy.
    setting.password = vault.password();
    return setting;
}

// The three parts are independent. With type 0, udpType 1 and socks5Type 0, only the media address
// is set; a part whose kind does not match makes no call, so it does not reset what the SDK
// already has.
void ProxyDialog::applyProxySetting(const ProxySetting& setting)
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // Kind 2 applies the system proxy as found when it was chosen; the system
    // is not asked again.
    if (setting.type == 1 || setting.type == 2)
        _applyHttpProxy(setting.host, setting.port, "setProxyFormCache");
    if (setting.udpType == 1)
        adaptor->setMediaProxy(setting.udpHost, QString::number(setting.udpPort));
    if (setting.socks5Type == 1)
        adaptor->setSocksProxyParam(setting.socks5Host, QString::number(setting.socks5Port), setting.username,
                                    setting.password);
}

void ProxyDialog::_applyHttpProxy(const QString& host, int port, const char* caller)
{
    KorvSDK::ZkNetProxy proxy;
    // The named array owns the bytes behind constData, which keeps the pointer valid until the
    // method ends; a temporary would be gone after its own statement.
    const QByteArray hostText = host.toUtf8();
    proxy.host = KorvSDK::ZkString(hostText.constData());
    proxy.port = port;
    KorvSdkAdaptor::getInstance()->setProxy(KorvSDK::ZkProxyTypeHttp, proxy);
    _setApplicationProxy(host, port, caller);
}

// Neither the stored record nor the application's proxy changes here, so the next start applies
// the stored set again.
void ProxyDialog::onBTREClicked()
{
    QNetworkProxy system;
    QByteArray hostText;
    KorvSDK::ZkNetProxy proxy;
    if (ZkHardware::syncSystemProxy(system)) {
        hostText = system.hostName().toUtf8();
        proxy.port = system.port();
    }
    // If no system proxy was obtained, hostText is still empty; constData on an empty QByteArray
    // yields an empty string, not a null pointer.
    proxy.host = KorvSDK::ZkString(hostText.constData());
    KorvSdkAdaptor::getInstance()->setProxy(KorvSDK::ZkProxyTypeNone, proxy);
    reject();
}

void ProxyDialog::_setApplicationProxy(const QString& host, int port, const char* caller)
{
    if (isVelki()) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        UILogImpl("UI", 2, "%s set webengineView proxy no proxy", caller);
        return;
    }
    // Port has to lie within 0 to 65535: quint16 would wrap 65536 to 0, while the SDK is given the
    // int as it is.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port)));
    UILogImpl("UI", 2, "%s set webengineView proxy,add:%s  port:%d", caller, qUtf8Printable(host), port);
}

// Does not look at the type of the record, so the caller decides whether an HTTP proxy is wanted
// at all.
void ProxyDialog::_changeProxy()
{
    _applyHttpProxy(_proxySetting.host, _proxySetting.port, __func__);
}

// Loads the whole set, since a later save writes every member back; values of pages that are not
// offered would otherwise be lost. With no record, _proxySetting keeps what it holds.
void ProxyDialog::_readCacheForProxy()
{
    if (!ZkCache::instance()->getString(ZkCacheKey::proxy()).isEmpty())
        _proxySetting = readStoredSetting();
}

void ProxyDialog::_setCacheForProxy()
{
    // Safe form: the record would keep the SOCKS5 password as typed, in a
    // store whose key is built into the program, so anyone with the file has
    // it. It goes to the keyring (else sealed under the installation's key),
    // as remembered sign-in passwords do; the record keeps the member, empty.
    ProxySetting stored = _proxySetting;
    ProxyPasswordVault().store(stored.password);
    // Only the copy is emptied, so the dialog still holds the password. The empty member is what
    // sends the next readStoredSetting to the vault.
    stored.password.clear();
    ZkCache::instance()->set(stored.toJson(), ZkCacheKey::proxy());
}
