#pragma once

#include <QString>

// The strength rule every new account password must pass: 8 to 64 UTF-16
// units with at least one a-z, one A-Z and one 0-9. When the enterprise's
// policy asks for a symbol, one further character that is neither of those
// nor a blank is required too. Other characters are allowed either way.
class PasswordStrength
{
public:
    PasswordStrength() = delete;

    static constexpr int kMinimumLength = 8;
    static constexpr int kMaximumLength = 64;

    static bool isStrong(const QString& password, bool symbolRequired);
};
