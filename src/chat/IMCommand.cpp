/*
 * Makes chat commands from a key and a value or from a received map, and builds the address the
 * chat page is loaded from. Of the commands made from a key, only load and count carry content; a
 * load's content is the address _makeLoadURL() puts together from the configuration.
 */
#include "chat/IMCommand.h"

#include "app/ZkApplicationObserver.h"

IMCommand IMCommandHandler::commandFrom(IMCommandKey key, const QVariant& value)
{
    IMCommand command(key);
    if (key == IMCommandLoad)
        command.setContent(_makeLoadURL(value));
    else if (key == IMCommandCount)
        command.setContent(value.toString());
    return command;
}

IMCommand IMCommandHandler::commandFrom(const QVariantMap& map)
{
    const QVariantMap action = map.value(QStringLiteral("ActionValue")).toMap();
    // A missing or unreadable key becomes 0, which is none of the named commands.
    IMCommand command(IMCommandKey(action.value(QStringLiteral("commandKey")).toInt()));
    command.setContent(action.value(QStringLiteral("content")).toString());
    return command;
}

QString IMCommandHandler::_makeLoadURL(const QVariant& value)
{
    // Text holding JSON is no configuration.
    if (!value.canConvert<QVariantMap>())
        return QString();
    const QVariantMap config = value.toMap();
    auto text = [&config](const char* key) { return config.value(QLatin1String(key)).toString(); };
    QString locale = ZkApplicationObserver::instance()->currentLanguage();
    locale.replace(QLatin1Char('-'), QLatin1Char('_'));
    // All parts are joined with "&", so the configured url must already hold its "?". A key absent
    // from the configuration leaves an empty value, as in "&isHold=".
    QString url = QStringLiteral("%1&isHost=%2&id=%3&meetingNumber=%4&meetingId=%5&platform=windows&locale=%6"
                                 "&isHold=%7&version=%8")
                      .arg(text("url"), text("isHost"), text("id"), text("meetingNumber"), text("meetingId"), locale,
                           text("isHold"), text("version"));
    const QString mpvc = text("mpvc");
    if (!mpvc.isEmpty())
        url += QStringLiteral("&mpvc=%1").arg(mpvc);
    return url;
}
