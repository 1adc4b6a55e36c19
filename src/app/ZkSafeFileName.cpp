#include "app/ZkSafeFileName.h"

#include <QDir>
#include <QFileInfo>

namespace {
// An extension longer than this is part of the name: it may be cut.
constexpr int kMaxExtensionBytes = 32;

// Marks that reorder the text around them: "Bob\u202Egnp.exe" would show as "Bobexe.png".
bool isBidiControl(uint code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

int nameBytes(const QString& text)
{
    return text.toUtf8().size();
}

// Leading dots would hide the file; blanks at either end are easily missed.
QString withoutEdges(QString text)
{
    text = text.trimmed();
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    return text.trimmed();
}

// The extension with its dot, when the name has one worth keeping.
QString keptExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return QString();
    const QString extension = name.mid(dot);
    return nameBytes(extension) <= kMaxExtensionBytes ? extension : QString();
}

// Separators replaced, control and bidirectional characters dropped.
QString replacedCharacters(const QString& name)
{
    QString result;
    result.reserve(name.size());
    const QVector<uint> codes = name.toUcs4();
    for (const uint code : codes) {
        if (code == '/' || code == '\\') {
            result += QLatin1Char('_');
            continue;
        }
        if (isBidiControl(code) || QChar::category(code) == QChar::Other_Control)
            continue;
        result += QString::fromUcs4(&code, 1);
    }
    return result;
}

// Only what is safe in one path component, before any length rule.
QString safeCharacters(const QString& name)
{
    return withoutEdges(replacedCharacters(name));
}

QString orPlaceholder(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("_") : name;
}
} // namespace

QString ZkSafeFileName::cutToBytes(const QString& text, int bytes)
{
    if (nameBytes(text) <= bytes)
        return text;
    QString result;
    int used = 0;
    const QVector<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        const QString character = QString::fromUcs4(&code, 1);
        const int size = nameBytes(character);
        if (used + size > bytes)
            break;
        used += size;
        result += character;
    }
    return result;
}

QString ZkSafeFileName::component(const QString& name)
{
    return withSuffix(name, QString());
}

QString ZkSafeFileName::withSuffix(const QString& name, const QString& suffix)
{
    const int room = qMax(1, kMaxBytes - nameBytes(suffix));
    return orPlaceholder(withoutEdges(cutToBytes(safeCharacters(name), room)));
}

QString ZkSafeFileName::prefix(const QString& name, const QString& suffix)
{
    return cutToBytes(replacedCharacters(name), qMax(1, kMaxBytes - nameBytes(suffix)));
}

QString ZkSafeFileName::fileName(const QString& name)
{
    QString text = name.trimmed();
    // A NUL cuts a quoted name short and leaves its opening quote alone.
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    text = safeCharacters(text);
    if (nameBytes(text) <= kMaxBytes)
        return orPlaceholder(text);
    const QString extension = keptExtension(text);
    return withSuffix(text.left(text.size() - extension.size()), extension) + extension;
}

QString ZkSafeFileName::uniquePng(const QString& folder, const QString& name, const QString& tail)
{
    const QDir dir(folder);
    const QString cleanTail = safeCharacters(tail);
    const QString png = cleanTail + QStringLiteral(".png");
    QString path = dir.filePath(withSuffix(name, png) + png);
    for (int n = 1; QFileInfo::exists(path); ++n) {
        const QString suffix = QStringLiteral("%1(%2).png").arg(cleanTail).arg(n);
        path = dir.filePath(withSuffix(name, suffix) + suffix);
    }
    return path;
}

QString ZkSafeFileName::uniquePath(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    const QString clean = ZkSafeFileName::fileName(fileName);
    QString path = dir.filePath(clean);
    const QString extension = keptExtension(clean);
    const QString base = clean.left(clean.size() - extension.size());
    for (int n = 1; QFileInfo::exists(path); ++n) {
        const QString suffix = QStringLiteral("(%1)%2").arg(n).arg(extension);
        path = dir.filePath(withSuffix(base, suffix) + suffix);
    }
    return path;
}
