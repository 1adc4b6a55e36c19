#pragma once

#include <QString>

// The display name a speaking request carries: Base64 of UTF-8, cut at the
// first zero byte. The list's rows and its title read it alike.
class ApplySpeakName
{
public:
    static QString decode(const QString& base64);
};
