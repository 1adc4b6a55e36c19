#include "sdk/ZkWebPageQuery.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
// QUrlQuery alone would leave "+" (a blank to many pages) and "%41"-like
// sequences (decoded) as they are; encoding the value first keeps it exact.
QString encodedValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(":/")));
}
} // namespace

QString ZkWebPageQuery::build(const Items& items)
{
    QUrlQuery query;
    for (const QPair<QString, QString>& item : items)
        query.addQueryItem(item.first, encodedValue(item.second));
    return query.query(QUrl::FullyEncoded);
}

QString ZkWebPageQuery::appendCustomerKey(const QString& url, bool hasQuery, const QString& customerId)
{
    if (customerId.isEmpty())
        return url;
    return url + QLatin1Char(hasQuery ? '&' : '?') +
           build({qMakePair(QStringLiteral("customizedkey"), customerId)});
}
