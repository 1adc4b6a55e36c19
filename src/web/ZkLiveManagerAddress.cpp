/*
 * Turns a live-chat address into a live-manager address by string work alone. build() takes the
 * part before the query from prefix(), picks the broadcast's values out of the old query with
 * lastValue(), and writes a new query ending in the result of serverAddress(). The prefix goes to
 * serverAddress() as well, because its scheme settles the scheme and port of a private deployment.
 */
#include "web/ZkLiveManagerAddress.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
const QLatin1String kChatPath("/nop/live/chat");

// The value of the last item named `key`, as the query writes it.
QString lastValue(const QList<QPair<QString, QString>>& items, const QString& key)
{
    // Stays null when no item has the key, so the parameter is still written, with nothing after
    // its "=". Of "liveId=1&liveId=2" the later item wins.
    QString value;
    for (const auto& item : items) {
        if (item.first == key)
            value = item.second;
    }
    return value;
}
} // namespace

QString ZkLiveManagerAddress::prefix(const QString& chatUrl)
{
    QString text = chatUrl.section(QLatin1Char('?'), 0, 0);
    const int chat = text.indexOf(kChatPath);
    if (chat >= 0)
        text.replace(chat, kChatPath.size(), QLatin1String("/nop/live/liveManage"));
    return text;
}

QString ZkLiveManagerAddress::serverAddress(const QString& prefix, const Inputs& inputs)
{
    QString server = inputs.serverName;
    const bool hasScheme = server.contains(QLatin1String("http://")) || server.contains(QLatin1String("https://"));
    if (!inputs.privateDeployment) {
        if (!hasScheme)
            server.prepend(QLatin1String("https://"));
        return server.replace(QLatin1String("zone"), QLatin1String("cloud"));
    }
    const QString scheme = prefix.section(QLatin1String("://"), 0, 0);
    if (!hasScheme)
        server.prepend(scheme + QLatin1String("://"));
    // port() is -1 where the address names no port; a port already there is kept.
    if (QUrl(server).port() < 0)
        server += QLatin1Char(':') + inputs.httpsPort;
    if (scheme == QLatin1String("http"))
        server.replace(inputs.httpsPort, inputs.httpPort);
    return server;
}

QString ZkLiveManagerAddress::build(const Inputs& inputs)
{
    const QString start = prefix(inputs.chatUrl);
    const QList<QPair<QString, QString>> items = QUrlQuery(QUrl(inputs.chatUrl)).queryItems();
    // One arg() call with all the strings fills the places in a single pass, so a "%2" inside a
    // value is not taken for a place.
    const QString first = QStringLiteral("%1?livingNo=%2&action=%3&liveId=%4&version=%5&customizedkey=%6&userInEnterprise=%7")
                              .arg(start, lastValue(items, QStringLiteral("conferenceNumber")), QStringLiteral("start"),
                                   lastValue(items, QStringLiteral("liveId")), lastValue(items, QStringLiteral("version")),
                                   QString(), lastValue(items, QStringLiteral("userInEnterprise")));
    // The random number is a query key of its own, so that no cache serves an older page.
    return QStringLiteral("%1&securityKey=%2&random%3=1&locale=%4&h=%5")
        .arg(first, inputs.securityKey, QString::number(inputs.random), inputs.language,
             serverAddress(start, inputs));
}
