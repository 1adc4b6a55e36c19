#include "app/ZkLaunchTextMask.h"

#include <QStringList>
#include <QUrl>

namespace {

const QString maskedValue = QStringLiteral("***");

} // namespace

QString ZkLaunchTextMask::mask(const QString& text)
{
    // Split the way a URL parser does: the fragment starts at the first "#", the
    // query at the first "?" before it. Items in the fragment are masked as well,
    // as sign-on callbacks put tokens there.
    const int fragmentStart = text.indexOf(QLatin1Char('#'));
    const int queryEnd = fragmentStart < 0 ? text.size() : fragmentStart;
    const int queryStart = text.leftRef(queryEnd).indexOf(QLatin1Char('?'));
    if (queryStart < 0 && fragmentStart < 0) {
        return text;
    }

    QString masked;
    if (queryStart < 0) {
        masked = text.left(queryEnd);
    } else {
        masked = text.left(queryStart + 1) + _maskItems(text.mid(queryStart + 1, queryEnd - queryStart - 1));
    }
    if (fragmentStart >= 0) {
        masked += QLatin1Char('#') + _maskItems(text.mid(fragmentStart + 1));
    }
    return masked;
}

QStringList ZkLaunchTextMask::secretValues(const QString& text)
{
    QStringList values;
    const int queryStart = text.indexOf(QLatin1Char('?'));
    const int fragmentStart = text.indexOf(QLatin1Char('#'));
    // Every stretch after a "?" or "#" is read as items: what mask() hides is among them.
    const int itemsStart = queryStart < 0 ? fragmentStart : (fragmentStart < 0 ? queryStart : qMin(queryStart, fragmentStart));
    if (itemsStart < 0)
        return values;
    QString items = text.mid(itemsStart + 1);
    items.replace(QLatin1Char('#'), QLatin1Char('&'));
    _maskItems(items, &values);
    values.removeDuplicates();
    return values;
}

QString ZkLaunchTextMask::_maskItems(const QString& items, QStringList* values)
{
    QStringList parts = items.split(QLatin1Char('&'));
    for (QString& part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
        if (equals < 0 || equals == part.size() - 1) {
            continue;
        }
        const QString key = QUrl::fromPercentEncoding(part.left(equals).toUtf8());
        if (_isSecretKey(key)) {
            if (values) {
                const QString value = part.mid(equals + 1);
                *values << value << QUrl::fromPercentEncoding(value.toUtf8());
            }
            part = part.left(equals + 1) + maskedValue;
        }
    }
    return parts.join(QLatin1Char('&'));
}

bool ZkLaunchTextMask::_isSecretKey(const QString& key)
{
    static const QStringList exactKeys = {
        QStringLiteral("param"), // Base64 JSON that carries passwords and tokens
        QStringLiteral("code"),  // verification or sign-on code
        QStringLiteral("authcode"), QStringLiteral("verifycode"), QStringLiteral("ticket"),
        QStringLiteral("securitykey"), QStringLiteral("sk"), // the account's key in web-page addresses
        QStringLiteral("externalid"), QStringLiteral("externaluserid"), // ids that sign in by themselves
    };
    static const QStringList keyParts = {
        QStringLiteral("pwd"),
        QStringLiteral("passw"),
        QStringLiteral("token"),
        QStringLiteral("secret"),
    };
    const QString normalised = key.trimmed().toLower();
    if (exactKeys.contains(normalised)) {
        return true;
    }
    for (const QString& part : keyParts) {
        if (normalised.contains(part)) {
            return true;
        }
    }
    return false;
}
