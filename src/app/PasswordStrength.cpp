#include "app/PasswordStrength.h"

namespace {
// The symbols the reset and registration rule accepts, looked for in this order.
const QString& signedOutSymbols()
{
    static const QString symbols = QStringLiteral("-().&@?'\"#,/+!$%*~`^=_{}|[];:\\");
    return symbols;
}

// Whether the password holds a-z, A-Z and 0-9; `other` gets whether it holds
// anything else but a blank.
bool hasCasesAndDigit(const QString& password, bool& other)
{
    bool lower = false;
    bool upper = false;
    bool digit = false;
    other = false;
    for (const QChar unit : password) {
        const ushort code = unit.unicode();
        if (code >= 'a' && code <= 'z')
            lower = true;
        else if (code >= 'A' && code <= 'Z')
            upper = true;
        else if (code >= '0' && code <= '9')
            digit = true;
        else if (code != ' ')
            other = true;
    }
    return lower && upper && digit;
}
} // namespace

bool PasswordStrength::isStrong(const QString& password, bool symbolRequired)
{
    if (password.size() < kMinimumLength || password.size() > kMaximumLength)
        return false;
    bool symbol = false;
    return hasCasesAndDigit(password, symbol) && (symbol || !symbolRequired);
}

bool PasswordStrength::strongPasswordAuthentication(const QString& password, bool symbolRequired)
{
    if (password.size() < kMinimumLength || password.size() > kSignedOutMaximumLength)
        return false;
    bool other = false;
    if (!hasCasesAndDigit(password, other))
        return false;
    if (!symbolRequired)
        return true;
    for (const QChar symbol : signedOutSymbols()) {
        if (password.contains(symbol))
            return true;
    }
    return false;
}
