#include "app/ZkCacheTags.h"

#include <QtGlobal>
#include <algorithm>

QString ZkCacheTags::appTag()
{
    return _fromEnvironment("ZK_CACHE_APP_TAG", QStringLiteral("kestroAppData"));
}

QString ZkCacheTags::userTag()
{
    return _fromEnvironment("ZK_CACHE_USER_TAG", QStringLiteral("kestroUserData"));
}

QString ZkCacheTags::_fromEnvironment(const char* variable, const QString& builtIn)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty()) {
        return builtIn;
    }
    // The ids are digests of the Latin-1 bytes: other characters would all
    // collapse to '?', so only printable ASCII is taken.
    const bool printableAscii = std::all_of(
        value.cbegin(), value.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    if (!printableAscii) {
        qWarning("%s holds characters other than printable ASCII; the built-in value is used", variable);
        return builtIn;
    }
    return value;
}
