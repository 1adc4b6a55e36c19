/*
 * Cleans a typed name in two steps: white space is simplified first, then disallowed characters
 * go. A server list is turned into an expression that picks the characters to keep, while the
 * built-in pattern matches those to remove.
 */
#include "login/RegistrationNameFilter.h"

#include <QRegularExpression>

namespace {
const char kBuiltInNamePattern[] =
    "[^\\u0020-\\u007E\\u00A0-\\u00BE\\u2E80-\\uA4CF\\uFE30-\\uFE4F\\uFF00-\\uFFEF\\u2000-\\u201F\\r\\n]";

QString unescapeCodes(QString pattern)
{
    static const QRegularExpression escape(QStringLiteral("(\\\\u[0-9a-fA-F]{4})"));
    QRegularExpressionMatch match = escape.match(pattern);
    while (match.hasMatch()) {
        const QChar character(match.captured(1).mid(2).toUShort(nullptr, 16));
        pattern.replace(match.capturedStart(1), match.capturedLength(1), character);
        // The search resumes behind the inserted character, so a backslash produced by one escape
        // cannot start another.
        match = escape.match(pattern, match.capturedStart(1) + 1);
    }
    return pattern;
}

QString removeBuiltInMatches(const QString& text)
{
    static const QRegularExpression pattern(unescapeCodes(QString::fromLatin1(kBuiltInNamePattern)));
    QString result = text;
    return result.remove(pattern);
}
} // namespace

RegistrationNameFilter::Result RegistrationNameFilter::apply(const QString& text, const QString& serverCharacters)
{
    Result result;
    result.simplified = text.simplified();
    result.whileTyping = result.simplified;
    // "Ann " gives "Ann" as simplified and "Ann " as whileTyping; text of nothing but spaces stays
    // empty.
    if (!result.simplified.isEmpty() && !text.isEmpty() && text.back().isSpace())
        result.whileTyping += QLatin1Char(' ');
    if (serverCharacters.isEmpty()) {
        result.allowed = removeBuiltInMatches(result.simplified);
        return result;
    }
    QString list = serverCharacters;
    if (list.endsWith(QLatin1Char(';')))
        list.chop(1);
    // "a-z;0-9;" loses its last semicolon, becomes "a-z]|[0-9" here and "[a-z]|[0-9]" with the
    // outer brackets.
    list.replace(QLatin1Char(';'), QStringLiteral("]|["));
    const QRegularExpression allowed(unescapeCodes(QLatin1Char('[') + list + QLatin1Char(']')));
    // Fault mended: a list that makes no valid expression would keep nothing
    // and erase the typed name; the built-in pattern judges it instead.
    if (!allowed.isValid()) {
        result.allowed = removeBuiltInMatches(result.simplified);
        return result;
    }
    // The matches joined in order form the result; whatever lies between them is dropped.
    QRegularExpressionMatchIterator matches = allowed.globalMatch(result.simplified);
    while (matches.hasNext())
        result.allowed += matches.next().captured(0);
    return result;
}
