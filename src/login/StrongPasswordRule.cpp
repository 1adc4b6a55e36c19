/*
 * Returns false at the first test that fails; the symbol scan comes last and runs only when asked
 * for.
 */
#include "login/StrongPasswordRule.h"

#include <QRegularExpression>

namespace {
const QString& strongPasswordSymbols()
{
    static const QString symbols = QStringLiteral("-().&@?'\"#,/+!$%*~`^=_{}|[];:\\");
    return symbols;
}
} // namespace

bool StrongPasswordRule::strongPasswordAuthentication(const QString& password, bool symbolRequired)
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, takes
    // two of the 16.
    if (password.size() < 8 || password.size() > 16)
        return false;
    // The ranges are plain ASCII: an accented capital does not count as upper case.
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!password.contains(upper) || !password.contains(lower) || !password.contains(digit))
        return false;
    if (!symbolRequired)
        return true;
    for (const QChar symbol : strongPasswordSymbols()) {
        if (password.contains(symbol))
            return true;
    }
    return false;
}
