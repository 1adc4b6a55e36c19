#include "web/ZkLiveManagerAddress.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
QString lastValue(const QUrlQuery& query, const QString& key)
{
    const QStringList values = query.allQueryItemValues(key, QUrl::FullyDecoded);
    return values.isEmpty() ? QString() : values.last();
}
} // namespace

QString ZkLiveManagerAddress::serverAddress(const QString& prefix, const Inputs& inputs)
{
    QString server = inputs.serverName;
    const bool hasScheme = server.contains(QLatin1String("http://")) || server.contains(QLatin1String("https://"));
    if (!inputs.privateDeployment) {
        if (!hasScheme)
            server.prepend(QLatin1String("https://"));
        return server.replace(QLatin1String("zone"), QLatin1String("cloud"));
    }
    const int separator = prefix.indexOf(QLatin1String("://"));
    const QString scheme = separator < 0 ? prefix : prefix.left(separator);
    if (!hasScheme)
        server.prepend(scheme + QLatin1String("://"));
    QUrl url(server);
    if (url.port() < 0) {
        server += QLatin1Char(':') + inputs.httpsPort;
        url = QUrl(server);
    }
    // Only the address's port moves to the http port: the same digits inside
    // the host name stay as they are.
    if (scheme == QLatin1String("http") && url.isValid() && url.port() >= 0 &&
        QString::number(url.port()) == inputs.httpsPort && inputs.httpPort.toInt() > 0) {
        url.setPort(inputs.httpPort.toInt());
        server = url.toString();
    }
    return server;
}

QString ZkLiveManagerAddress::build(const Inputs& inputs)
{
    const int question = inputs.chatUrl.indexOf(QLatin1Char('?'));
    QString prefix = question < 0 ? inputs.chatUrl : inputs.chatUrl.left(question);
    const int chat = prefix.indexOf(QLatin1String("/nop/live/chat"));
    if (chat >= 0)
        prefix.replace(chat, 14, QLatin1String("/nop/live/liveManage"));

    const QUrlQuery chatQuery(QUrl(inputs.chatUrl).query());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("livingNo"), lastValue(chatQuery, QStringLiteral("conferenceNumber")));
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("start"));
    query.addQueryItem(QStringLiteral("liveId"), lastValue(chatQuery, QStringLiteral("liveId")));
    query.addQueryItem(QStringLiteral("version"), lastValue(chatQuery, QStringLiteral("version")));
    query.addQueryItem(QStringLiteral("customizedkey"), QString());
    query.addQueryItem(QStringLiteral("userInEnterprise"), lastValue(chatQuery, QStringLiteral("userInEnterprise")));
    query.addQueryItem(QStringLiteral("securityKey"), inputs.securityKey);
    // A query key of its own, so that no cache serves an older page.
    query.addQueryItem(QStringLiteral("random%1").arg(inputs.random), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("locale"), inputs.language);
    query.addQueryItem(QStringLiteral("h"), serverAddress(prefix, inputs));
    QUrl address(prefix);
    address.setQuery(query);
    return address.toString(QUrl::FullyEncoded);
}
