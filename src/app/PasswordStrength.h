#pragma once

#include <QString>

// The two password rules of the login windows. Both want at least one a-z,
// one A-Z and one 0-9, and other characters count towards the length. They
// differ on purpose: a password chosen without being signed in (reset,
// registration) must fit the service's 8 to 16 characters and, where the
// enterprise asks for a symbol, one of its fixed set; a forced change of a
// signed-in account's password follows the account policy, 8 to 64 UTF-16
// units where any further character but a blank is a symbol.
class PasswordStrength
{
public:
    PasswordStrength() = delete;

    static constexpr int kMinimumLength = 8;
    static constexpr int kMaximumLength = 64;
    static constexpr int kSignedOutMaximumLength = 16;

    // The forced change's rule.
    static bool isStrong(const QString& password, bool symbolRequired);
    // The reset and registration rule.
    static bool strongPasswordAuthentication(const QString& password, bool symbolRequired);
};
