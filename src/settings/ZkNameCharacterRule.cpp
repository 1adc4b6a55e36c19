/*
 * Filters a name by one of two routes. A rule from the service lists allowed characters and its
 * matches are collected, while the built-in rule matches the forbidden ones, which are removed.
 * Both pass through decodeEscapes first.
 */
#include "settings/ZkNameCharacterRule.h"

#include <QRegularExpression>

namespace {
// Everything outside the allowed ranges, written with \u escapes as the
// service writes its own rules.
const char kBuiltInRule[] =
    "[^\\u0020-\\u007E\\u00A0-\\u00BE\\u2E80-\\uA4CF\\uFE30-\\uFE4F\\uFF00-\\uFFEF\\u2000-\\u201f\r\n]";
} // namespace

QString ZkNameCharacterRule::decodeEscapes(const QString& rule)
{
    static const QRegularExpression escape(QStringLiteral("(\\\\u[0-9a-fA-F]{4})"));
    QString decoded = rule;
    int from = 0;
    QRegularExpressionMatch match = escape.match(decoded, from);
    while (match.hasMatch()) {
        const int at = match.capturedStart();
        const QChar character(match.captured().mid(2).toUShort(nullptr, 16));
        decoded.replace(at, match.capturedLength(), character);
        from = at + 1;
        match = escape.match(decoded, from);
    }
    return decoded;
}

QString ZkNameCharacterRule::_filterBuiltIn(const QString& text)
{
    static const QRegularExpression outside(decodeEscapes(QString::fromLatin1(kBuiltInRule)));
    QString kept = text;
    return kept.remove(outside);
}

QString ZkNameCharacterRule::filter(const QString& text, const QString& enterpriseRule,
                                    const QString& defaultRule)
{
    const QString rule = !enterpriseRule.isEmpty() ? enterpriseRule : defaultRule;
    if (rule.isEmpty())
        return _filterBuiltIn(text);

    QString classes = decodeEscapes(rule);
    // A final semicolon would end the pattern in "[]", which does not compile.
    if (classes.endsWith(QLatin1Char(';')))
        classes.chop(1);
    // "a-z;0-9" becomes "a-z]|[0-9", and the outer brackets complete it to "[a-z]|[0-9]".
    classes.replace(QLatin1Char(';'), QStringLiteral("]|["));
    const QRegularExpression allowed(QLatin1Char('[') + classes + QLatin1Char(']'));

    QString kept;
    QRegularExpressionMatchIterator matches = allowed.globalMatch(text);
    while (matches.hasNext())
        kept += matches.next().captured();
    return kept;
}
