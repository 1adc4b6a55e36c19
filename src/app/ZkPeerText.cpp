#include "app/ZkPeerText.h"

#include <QFontMetrics>

namespace {
bool isExplicitBidi(uint code)
{
    // LRE RLE PDF LRO RLO, and LRI RLI FSI PDI.
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool isControl(uint code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}
} // namespace

QString ZkPeerText::cleanName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        const uint code = c.unicode();
        if (!isControl(code) && !isExplicitBidi(code))
            clean.append(c);
    }
    return clean;
}

QString ZkPeerText::isolate(const QString& text)
{
    if (text.isEmpty())
        return text;
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

QString ZkPeerText::shownPart(const QString& text)
{
    int length = qMin(text.size(), kMaxShownChars);
    if (length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString ZkPeerText::name(const QString& name)
{
    return isolate(cleanName(shownPart(name)));
}

QString ZkPeerText::elidedName(const QFontMetrics& metrics, const QString& name, int width)
{
    return isolate(metrics.elidedText(cleanName(shownPart(name)), Qt::ElideRight, width));
}

QString ZkPeerText::nameHtml(const QString& name)
{
    return ZkPeerText::name(name).toHtmlEscaped();
}
