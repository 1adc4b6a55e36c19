#pragma once

#include <QString>

// The texts from which the store ids, and with them the stores' encryption
// keys, are derived. Every client version must keep them, or the stores it
// wrote before would no longer open.
class ZkCacheTags
{
public:
    static QString appTag();
    static QString userTag();
};
