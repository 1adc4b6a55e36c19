#pragma once

#include <QString>

// The texts from which the store ids, and with them the stores' encryption
// keys, are derived. An installation may set its own through the environment
// (ZK_CACHE_APP_TAG, ZK_CACHE_USER_TAG); without them the built-in texts are
// used, which every client version must keep, or the stores it wrote before
// would no longer open.
class ZkCacheTags
{
public:
    static QString appTag();
    static QString userTag();

private:
    static QString _fromEnvironment(const char* variable, const QString& builtIn);
};
