#pragma once

#include <QString>

// The customer key that the service's web pages take in their address.
class ZkWebPageQuery
{
public:
    // `url`, then "&" when it already has a query (else "?"), then
    // "customizedkey=" and the customer id; `url` unchanged without a customer id.
    static QString appendCustomerKey(const QString& url, bool hasQuery, const QString& customerId);
};
