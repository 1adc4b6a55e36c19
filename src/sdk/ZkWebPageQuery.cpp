/*
 * Adds the customer key to a web page address as a query parameter.
 */
#include "sdk/ZkWebPageQuery.h"

QString ZkWebPageQuery::appendCustomerKey(const QString& url, bool hasQuery, const QString& customerId)
{
    if (customerId.isEmpty())
        return url;
    return url + QLatin1Char(hasQuery ? '&' : '?') + QStringLiteral("customizedkey=") + customerId;
}
