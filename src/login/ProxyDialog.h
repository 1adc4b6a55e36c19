#pragma once

#include <QVariantMap>

// Proxy settings of the login window. At start-up the stored choices are handed
// to the SDK before it first connects.
class ProxyDialog
{
public:
    static void setProxyFormCache();
    // Applies one stored proxy record (the JSON object kept under the proxy key).
    static void applyProxyRecord(const QVariantMap& record);
};
