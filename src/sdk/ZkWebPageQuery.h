#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// Query texts for the service's web pages. Values come from the server, the
// settings and the user, so each is percent-encoded: a value can never add a
// parameter, cut the address at a "#" or turn into something else when the page
// decodes it. Plain hosts and addresses (letters, digits, ":" and "/") are left
// as they are.
class ZkWebPageQuery
{
public:
    using Items = QVector<QPair<QString, QString>>;

    // "name=value" pairs in the given order, joined by "&".
    static QString build(const Items& items);
    // `url`, then "&" when it already has a query (else "?"), then
    // "customizedkey=" and the customer id; `url` unchanged without a customer id.
    static QString appendCustomerKey(const QString& url, bool hasQuery, const QString& customerId);
};
