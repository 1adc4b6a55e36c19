/*
 * Checks the length, then sorts each UTF-16 unit into one of four classes in a single pass and
 * asks for the required ones at the end.
 */
#include "login/PasswordStrength.h"

bool PasswordStrength::isStrong(const QString& password, bool symbolRequired)
{
    if (password.size() < kMinimumLength || password.size() > kMaximumLength)
        return false;
    bool lower = false;
    bool upper = false;
    bool digit = false;
    bool symbol = false;
    for (const QChar unit : password) {
        const ushort code = unit.unicode();
        if (code >= 'a' && code <= 'z')
            lower = true;
        else if (code >= 'A' && code <= 'Z')
            upper = true;
        else if (code >= '0' && code <= '9')
            digit = true;
        else if (code != ' ')
            symbol = true;
    }
    // "Abcdefg1" passes when no symbol is required and fails when one is. A letter outside a-z and
    // A-Z, such as "é", counts as a symbol.
    return lower && upper && digit && (symbol || !symbolRequired);
}
