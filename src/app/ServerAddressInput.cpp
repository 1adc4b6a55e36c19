#include "app/ServerAddressInput.h"

#include "app/ZkTools.h"

#include <QRegularExpression>
#include <QStringList>

ServerAddressInput::Result ServerAddressInput::parse(const QString& text)
{
    Result result;
    if (text.isEmpty())
        return result;

    // Host before the first colon, port after the last; anything between is dropped.
    const QStringList parts = text.split(QLatin1Char(':'));
    result.host = parts.first();
    result.port = parts.size() > 1 ? parts.last() : QString();
    if (!isValidHost(result.host))
        result.status = InvalidHost;
    else if (!result.port.isEmpty() && !isValidPort(result.port))
        result.status = InvalidPort;
    else
        result.status = Valid;
    return result;
}

bool ServerAddressInput::isValidHost(const QString& host)
{
    // \z rather than $: "$" would also match before a trailing line break.
    static const QRegularExpression pattern(QStringLiteral(
        "\\A(?=.{3,255}\\z)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+\\z"));
    // The settings refuse some texts the pattern lets through ("a-.b",
    // "999.1.1.1"); what they would not store must not pass as valid here.
    return pattern.match(host).hasMatch() && ZkTools::isValidServerHost(host);
}

bool ServerAddressInput::isValidPort(const QString& port)
{
    return ZkTools::isValidServerPort(port);
}
