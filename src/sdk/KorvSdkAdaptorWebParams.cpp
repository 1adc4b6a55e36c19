// Parameters and addresses handed to the service's web pages. None of these
// calls the SDK, so they work before initialisation too.

#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/ZkServicePageCheck.h"
#include "sdk/ZkWebPageQuery.h"

#include <QUrl>
#include <QVariantMap>

using namespace KorvSDK;

namespace {
const char kClientType[] = "linux_qt";
// The device type the interactive-tool pages know this client by.
const char kQuizDeviceType[] = "5";

QString storedServerName()
{
    return ZkCache::instance()->getString(ZkCacheKey::serverName());
}

QString utf8(const ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}

QString hiddenUnless(ZkAbilityType ability)
{
    return ZkCapability::instance()->checkCapabilityState(ability) ? QStringLiteral("false")
                                                                   : QStringLiteral("true");
}
} // namespace

QString KorvSdkAdaptor::getApiGatewayParams()
{
    QVariantMap block;
    m_kept->read([&block](const KorvSdkKeptState::Values& kept) {
        block.insert(QStringLiteral("access_token"), QString::fromStdString(kept.apiAccessToken));
        block.insert(QStringLiteral("securityKey"), kept.securityKey);
        block.insert(QStringLiteral("signSecret"), QString::fromStdString(kept.apiSignSecret));
    });
    block.insert(QStringLiteral("clientId"), _clientId());
    block.insert(QStringLiteral("clientType"), QString::fromLatin1(kClientType));
    QString userAgent = QString::fromUtf8(m_userAgent);
    if (!userAgent.isEmpty())
        userAgent += QLatin1Char('&');
    block.insert(QStringLiteral("ua"), userAgent + QStringLiteral("ZkClientVersion=") + ZkApp::appVersion());

    const QString params = QString::fromLatin1(QtJson::serialize(block).toBase64());
    // Safe form: the block carries the access token, the signing secret and the
    // security key, readable by anyone who decodes it: only its size is logged.
    log(QStringLiteral("%1, length = %2").arg(QLatin1String(__func__)).arg(params.size()));
    return params;
}

QString KorvSdkAdaptor::getQuizH5UrlParam() const
{
    QString host = utf8(serverConfig().webServerHost);
    if (host.isEmpty())
        host = storedServerName();
    host.remove(QStringLiteral("https://")).remove(QStringLiteral("http://"));
    return QStringLiteral("h=%1&uid=%2&sk=%3&deviceId=%4&deviceType=%5&locale=%6&version=%7")
        .arg(host, QString::number(getUserId()), getSecurityKey(), m_signedIn.deviceId,
             QString::fromLatin1(kQuizDeviceType), m_locale, ZkApp::appVersion());
}

QString KorvSdkAdaptor::getIMH5Url() const
{
    const ZkServerConfig config = serverConfig();
    QString host = utf8(config.chatServer);
    if (!host.isEmpty())
        host.replace(QStringLiteral("wss://"), QStringLiteral("https://"));
    else
        host = utf8(config.webServerHost);
    if (host.isEmpty())
        host = storedServerName();
    return QStringLiteral("%1?h=%2&securityKey=%3&hideFile=%4&hideImage=%5")
        .arg(utf8(config.chatPageUrl), host, getSecurityKey(), hiddenUnless(ZkAbilityIMSendDocument),
             hiddenUnless(ZkAbilityIMSendImage));
}

QString KorvSdkAdaptor::convertUrlToCustomWithCK(const QString& url, bool hasQuery) const
{
    return ZkWebPageQuery::appendCustomerKey(url, hasQuery,
                                             ConfigurationManager::getInstance()->getCommonConfig()->customerId);
}

bool KorvSdkAdaptor::isServicePage(const QUrl& page) const
{
    ZkServicePageCheck check;
    // The chosen server serves its pages on its stored ports as well; a port
    // that is not a number (or not stored) adds nothing.
    check.addServiceAddress(storedServerName(),
                            ZkCache::instance()->getString(ZkCacheKey::serverHttpPort()).toInt(),
                            ZkCache::instance()->getString(ZkCacheKey::serverHttpsPort()).toInt());
    // Every page address the server configuration names: the meeting list,
    // address book, folder, live and notice pages, the chat page, the web host.
    const ZkServerConfig config = serverConfig();
    for (const ZkString* text : {&config.text1, &config.text2, &config.text3, &config.text4, &config.text5,
                                 &config.text6, &config.text7, &config.chatPageUrl, &config.chatServer,
                                 &config.text10, &config.text11, &config.webServerHost, &config.text13})
        check.addServiceAddress(utf8(*text));
    return check.accepts(page);
}

QString KorvSdkAdaptor::getLocalCalluri() const
{
    return m_signedIn.callUri;
}
