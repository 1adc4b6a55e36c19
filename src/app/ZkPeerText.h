#pragma once

#include <QString>

class QFontMetrics;

// Text another person chose (a name, a title, a file name, a chat line) as
// this client shows it: never markup, and never able to reorder the text
// around it. A label that shows such text is plain text; where a widget must
// stay rich (a line with our own colours) the text goes in escaped.
//
// A name is one line and its own direction only: control characters and the
// explicit bidirectional formatting characters (embeddings, overrides,
// isolates) are dropped, so "Bob\u202Egnp.exe" reads "Bobgnp.exe", and the
// rest is wrapped in FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, so that
// it takes its direction from its own first letter and leaves ours alone.
// No screen shows more than kMaxShownChars of a name: a longer one is cut
// there before it is measured or laid out.
class ZkPeerText
{
public:
    static constexpr QChar kFirstStrongIsolate = QChar(0x2068);
    static constexpr QChar kPopDirectionalIsolate = QChar(0x2069);
    static constexpr int kMaxShownChars = 512;

    // The name without control and explicit bidirectional characters.
    static QString cleanName(const QString& name);
    // text between FSI and PDI; empty stays empty.
    static QString isolate(const QString& text);
    // The first kMaxShownChars of text, never half a surrogate pair.
    static QString shownPart(const QString& text);
    // shownPart, cleanName, then isolate: a name to show alone or inside a line.
    static QString name(const QString& name);
    // The name elided to width, then isolated, so that eliding never cuts the
    // isolate's end off.
    static QString elidedName(const QFontMetrics& metrics, const QString& name, int width);
    // The same, escaped for a line of rich text.
    static QString nameHtml(const QString& name);
};
