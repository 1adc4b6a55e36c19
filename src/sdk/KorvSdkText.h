#pragma once

#include "sdk/KorvSdkTypes.h"

#include <QString>

// Text the SDK hands over, as the client shows it: UTF-8 up to its first NUL.
inline QString korvText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}
