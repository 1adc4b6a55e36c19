#pragma once

#include <QString>

// Which settings store a key URL selects, by the URL's host.
class ZkCacheHost
{
public:
    enum Store
    {
        NoStore,
        AppStore,
        UserStore
    };

    static Store storeOf(const QString& key);

private:
    static bool _startsWith(const QString& key, const QString& prefix);
    static Store _storeOfHost(const QString& host);
};
