#pragma once

#include <QString>

class QFontMetrics;

// Text another person chose (a name, a title, a chat line) as this client
// shows it: as given, every character kept. Where it joins the client's own
// words it goes between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, so
// that a right-to-left name takes its direction from its own first letter
// and leaves the rest of the line alone.
class ZkPeerText
{
public:
    static constexpr QChar kFirstStrongIsolate = QChar(0x2068);
    static constexpr QChar kPopDirectionalIsolate = QChar(0x2069);
    // Fault mended: a name of 1,048,576 characters held the main thread 13 s
    // while it was elided and 36 s while a label laid it out (65,536: 0.4 s
    // and 1.1 s; 4,096: 10 to 20 ms). No screen shows more of a name than this.
    static constexpr int kMaxShownChars = 4096;

    // The first kMaxShownChars of text, never half a surrogate pair.
    static QString shownPart(const QString& text);
    // A name shown alone: shownPart.
    static QString name(const QString& name);
    // shownPart between FSI and PDI, for a name inside a line; empty stays empty.
    static QString isolate(const QString& text);
    // shownPart elided on the right to width.
    static QString elidedName(const QFontMetrics& metrics, const QString& name, int width);
    // isolate, escaped for a line of rich text.
    static QString nameHtml(const QString& name);
};
