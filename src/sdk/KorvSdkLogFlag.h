#pragma once

#include <QString>

// A switch as the adaptor's log lines show it: "1" or "0".
inline QString korvSdkLogFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
