/*
 * Bounds text by one shared cut before it is elided, isolated or escaped.
 */
#include "app/ZkPeerText.h"

#include <QFontMetrics>

QString ZkPeerText::shownPart(const QString& text)
{
    int length = qMin(text.size(), kMaxShownChars);
    // With 5,000 characters and a high surrogate at index 4,095, the result has 4,095 characters.
    if (length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString ZkPeerText::name(const QString& name)
{
    return shownPart(name);
}

QString ZkPeerText::isolate(const QString& text)
{
    if (text.isEmpty())
        return text;
    return kFirstStrongIsolate + shownPart(text) + kPopDirectionalIsolate;
}

QString ZkPeerText::elidedName(const QFontMetrics& metrics, const QString& name, int width)
{
    return metrics.elidedText(shownPart(name), Qt::ElideRight, width);
}

QString ZkPeerText::nameHtml(const QString& name)
{
    // Escaping comes last, so the cut cannot split an entity.
    return isolate(name).toHtmlEscaped();
}
