#pragma once

#include <QByteArray>
#include <QString>

// The language fonts are chosen for follows the client's own language, not the
// system's. With the Chinese interface on a system set to another language
// (C, English, Japanese), fontconfig puts Latin faces first and every Chinese
// glyph walks past them, in each size the windows use, before it reaches a
// Chinese face, which may be a Japanese one drawing the other glyph forms.
//
// Fontconfig reads its default language once, from FC_LANG: it is set for that
// read and taken out again, so that programs the client starts keep the
// system's. Call before any other thread starts; a FC_LANG the user set stands.
class ZkFontLanguage
{
public:
    // The fontconfig language for an interface language ("zh_CN" gives
    // "zh-cn"); empty where the system's choice is kept (every language but
    // Chinese).
    static QByteArray fontLanguageFor(const QString& interfaceLanguage);

    static void apply(const QString& interfaceLanguage);
};
