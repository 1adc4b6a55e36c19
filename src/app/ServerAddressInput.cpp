#include "app/ServerAddressInput.h"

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
    result.status = isValidHost(result.host) ? Valid : InvalidHost;
    return result;
}

bool ServerAddressInput::isValidHost(const QString& host)
{
    // \z rather than $: "$" would also match before a trailing line break.
    static const QRegularExpression pattern(QStringLiteral(
        "\\A(?=.{3,255}\\z)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+\\z"));
    return pattern.match(host).hasMatch();
}
