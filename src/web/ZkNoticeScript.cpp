/*
 * Prepares notice records for a page script in two independent steps. mapped() parses the record,
 * flattens its picture list and writes it out as JSON again; call() wraps a text in a script
 * statement and relies on singleQuoted() for the escaping. No state is kept.
 */
#include "web/ZkNoticeScript.h"

#include "app/QtJson.h"

#include <QStringList>
#include <QVariantMap>

namespace {
QVariantMap noticeMapOf(const QString& text)
{
    return QtJson::parse(text).toMap();
}
} // namespace

QString ZkNoticeScript::mapped(const QString& record, int unreadNum)
{
    QVariantMap notice = noticeMapOf(record);
    // An empty JSON object ends here too, and so passes without an unread count.
    if (notice.isEmpty())
        return record;
    // "extra" is a string that itself holds JSON, hence the second parse.
    const QVariantMap extra = noticeMapOf(notice.value(QStringLiteral("extra")).toString());
    if (extra.contains(QStringLiteral("imgUrls"))) {
        QStringList addresses;
        for (const QVariant& address : extra.value(QStringLiteral("imgUrls")).toList())
            addresses << address.toString();
        notice.insert(QStringLiteral("imgUrls"), addresses.join(QLatin1Char(',')));
    }
    // Dropped even when it held no pictures.
    notice.remove(QStringLiteral("extra"));
    notice.insert(QStringLiteral("unreadNum"), unreadNum);
    return QtJson::serializeStr(notice);
}

QString ZkNoticeScript::call(const QString& text)
{
    return QStringLiteral("window.recvMessage('") + singleQuoted(text) + QStringLiteral("');");
}

// Quotes, backslashes and line ends in a service text must not end the
// literal or break the script.
QString ZkNoticeScript::singleQuoted(const QString& text)
{
    // A single pass, so the backslash added before a quote is not escaped again: it's becomes
    // it\'s.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\'':
            escaped += QLatin1String("\\'");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        // U+2028 and U+2029 count as line ends in older JavaScript, even inside a string literal.
        case 0x2028:
            escaped += QLatin1String("\\u2028");
            break;
        case 0x2029:
            escaped += QLatin1String("\\u2029");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}
