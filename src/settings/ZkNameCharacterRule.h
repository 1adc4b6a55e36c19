#pragma once

#include <QString>

// Which characters a display name may hold. The service may send a rule of its
// own for the enterprise or a default one: character classes separated by ";"
// ("a-z;0-9;"), characters possibly written as \uXXXX. Without either, or when
// a rule does not make a valid expression, the built-in rule applies: printable
// ASCII, CJK, full-width forms and general punctuation.
class ZkNameCharacterRule
{
public:
    ZkNameCharacterRule() = delete;

    // The text with every character the rule does not allow left out.
    static QString filter(const QString& text, const QString& enterpriseRule, const QString& defaultRule);
    // Replaces each \uXXXX by its character.
    static QString decodeEscapes(const QString& rule);

private:
    static QString _filterBuiltIn(const QString& text);
};
