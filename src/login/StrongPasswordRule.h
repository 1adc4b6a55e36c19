#pragma once

#include <QString>

// The rule for a password chosen at registration or reset: 8 to 16
// characters with an upper-case letter, a lower-case letter and a digit, and,
// where the enterprise asks for it, one of a fixed set of symbols. Other
// characters are allowed and count towards the length.
class StrongPasswordRule
{
public:
    StrongPasswordRule() = delete;

    static bool strongPasswordAuthentication(const QString& password, bool symbolRequired);
};
