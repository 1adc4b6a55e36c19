#include "app/QtJson.h"

#include <QByteArrayList>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QtMath>
#include <charconv>

namespace QtJson {

namespace {

bool prettySerialize = false;
QString dateFormat;
QString dateTimeFormat;

// ---- Reading --------------------------------------------------------------

enum Token
{
    TokenNone,
    TokenCurlyOpen,
    TokenCurlyClose,
    TokenSquaredOpen,
    TokenSquaredClose,
    TokenColon,
    TokenComma,
    TokenString,
    TokenNumber,
    TokenTrue,
    TokenFalse,
    TokenNull
};

struct Cursor
{
    const QString& text;
    int index = 0;
    int depth = 0;
    bool success = true;

    bool atEnd() const { return index >= text.size(); }
    QChar current() const { return text.at(index); }
};

bool isBlank(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') ||
           ch == QLatin1Char('\r');
}

void eatWhitespace(Cursor& c)
{
    while (!c.atEnd() && isBlank(c.current()))
        ++c.index;
}

bool startsWithWord(const Cursor& c, QLatin1String word)
{
    return QStringView(c.text).mid(c.index).startsWith(word);
}

Token punctuationToken(ushort ch)
{
    switch (ch) {
    case '{':
        return TokenCurlyOpen;
    case '}':
        return TokenCurlyClose;
    case '[':
        return TokenSquaredOpen;
    case ']':
        return TokenSquaredClose;
    case ':':
        return TokenColon;
    case ',':
        return TokenComma;
    case '"':
        return TokenString;
    default:
        return (ch == '-' || (ch >= '0' && ch <= '9')) ? TokenNumber : TokenNone;
    }
}

Token nextToken(Cursor& c)
{
    eatWhitespace(c);
    if (c.atEnd())
        return TokenNone;

    const Token single = punctuationToken(c.current().unicode());
    if (single != TokenNone) {
        ++c.index;
        return single;
    }

    // A word is recognised by its letters alone; what follows it is the next token's business.
    static const struct
    {
        QLatin1String word;
        Token token;
    } words[] = {
        {QLatin1String("true"), TokenTrue},
        {QLatin1String("false"), TokenFalse},
        {QLatin1String("null"), TokenNull},
    };
    for (const auto& entry : words) {
        if (startsWithWord(c, entry.word)) {
            c.index += entry.word.size();
            return entry.token;
        }
    }
    return TokenNone;
}

Token lookAhead(Cursor& c)
{
    const int saved = c.index;
    const Token token = nextToken(c);
    c.index = saved;
    return token;
}

QVariant fail(Cursor& c, const QVariant& failureValue)
{
    c.success = false;
    return failureValue;
}

int hexValue(ushort ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Four hex digits as one UTF-16 code unit; anything that is no hex number gives 0.
ushort parseHex4(QStringView digits)
{
    int value = 0;
    for (const QChar ch : digits) {
        const int digit = hexValue(ch.unicode());
        if (digit < 0)
            return 0;
        value = value * 16 + digit;
    }
    return ushort(value);
}

// The character at the start (normally the opening quote) is passed over unseen.
QString parseString(Cursor& c)
{
    eatWhitespace(c);
    ++c.index;

    QString result;
    for (;;) {
        if (c.atEnd()) {
            c.success = false;
            return QString();
        }
        const QChar ch = c.text.at(c.index++);
        if (ch == QLatin1Char('"'))
            return result;
        if (ch != QLatin1Char('\\')) {
            result += ch;
            continue;
        }

        if (c.atEnd()) {
            c.success = false;
            return QString();
        }
        const ushort escaped = c.text.at(c.index++).unicode();
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
            result += QChar(escaped);
            break;
        case 'b':
            result += QChar(0x08);
            break;
        case 'f':
            result += QChar(0x0C);
            break;
        case 'n':
            result += QChar(0x0A);
            break;
        case 'r':
            result += QChar(0x0D);
            break;
        case 't':
            result += QChar(0x09);
            break;
        case 'u':
            if (c.text.size() - c.index < 4) {
                c.success = false;
                return QString();
            }
            // One code unit per escape, so a surrogate pair written as two escapes joins up.
            result += QChar(parseHex4(QStringView(c.text).mid(c.index, 4)));
            c.index += 4;
            break;
        default:
            // An unknown escape drops both characters.
            break;
        }
    }
}

QVariant parseNumber(Cursor& c)
{
    eatWhitespace(c);
    static const QString numberChars = QStringLiteral("0123456789+-.eE");
    const int start = c.index;
    while (!c.atEnd() && numberChars.contains(c.current()))
        ++c.index;
    const QStringRef run = c.text.midRef(start, c.index - start);

    bool ok = false;
    if (run.contains(QLatin1Char('.'))) {
        const double value = run.toDouble(&ok);
        // Overflow gives an infinity with ok false; keep that rather than a silent 0.
        return (ok || qIsInf(value)) ? value : 0.0;
    }
    if (run.startsWith(QLatin1Char('-'))) {
        const int asInt = run.toInt(&ok);
        if (ok)
            return asInt;
        const qlonglong asLongLong = run.toLongLong(&ok);
        if (ok)
            return asLongLong;
        return run.toString();
    }
    const uint asUInt = run.toUInt(&ok);
    if (ok)
        return asUInt;
    const qulonglong asULongLong = run.toULongLong(&ok);
    if (ok)
        return asULongLong;
    return run.toString();
}

QVariant parseValue(Cursor& c);

QVariant parseObject(Cursor& c)
{
    nextToken(c);
    QVariantMap map;
    for (;;) {
        const Token token = lookAhead(c);
        if (token == TokenNone)
            return fail(c, QVariantMap());
        if (token == TokenComma) {
            nextToken(c);
            continue;
        }
        if (token == TokenCurlyClose) {
            nextToken(c);
            return map;
        }

        const QString key = parseString(c);
        if (!c.success)
            return QVariantMap();
        if (nextToken(c) != TokenColon)
            return fail(c, QVariantMap());
        const QVariant value = parseValue(c);
        if (!c.success)
            return QVariantMap();
        map.insert(key, value);
    }
}

QVariant parseArray(Cursor& c)
{
    nextToken(c);
    QVariantList list;
    for (;;) {
        const Token token = lookAhead(c);
        if (token == TokenNone)
            return fail(c, QVariantList());
        if (token == TokenComma) {
            nextToken(c);
            continue;
        }
        if (token == TokenSquaredClose) {
            nextToken(c);
            return list;
        }

        const QVariant value = parseValue(c);
        if (!c.success)
            return QVariantList();
        list.append(value);
    }
}

// Objects and arrays recurse; the depth bound keeps hostile input off the stack's end.
template <typename Parser> QVariant parseNested(Cursor& c, Parser parser, const QVariant& failureValue)
{
    if (c.depth >= maxNestingDepth)
        return fail(c, failureValue);
    ++c.depth;
    const QVariant value = parser(c);
    --c.depth;
    return value;
}

QVariant parseValue(Cursor& c)
{
    switch (lookAhead(c)) {
    case TokenCurlyOpen:
        return parseNested(c, parseObject, QVariantMap());
    case TokenSquaredOpen:
        return parseNested(c, parseArray, QVariantList());
    case TokenString: {
        const QString text = parseString(c);
        return c.success ? QVariant(text) : QVariant();
    }
    case TokenNumber:
        return parseNumber(c);
    case TokenTrue:
        nextToken(c);
        return true;
    case TokenFalse:
        nextToken(c);
        return false;
    case TokenNull:
        nextToken(c);
        return QVariant();
    case TokenNone:
    case TokenCurlyClose:
    case TokenSquaredClose:
    case TokenColon:
    case TokenComma:
        break;
    }
    return fail(c, QVariant());
}

// ---- Writing --------------------------------------------------------------

void appendUnicodeEscape(QString& out, ushort unit)
{
    out += QLatin1String("\\u");
    out += QString::number(unit, 16).rightJustified(4, QLatin1Char('0'));
}

// Quotes and escapes a text so the result is always valid JSON: every control
// character is escaped, and so is a lone surrogate, which UTF-8 cannot carry.
QByteArray sanitizeString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        const ushort unit = ch.unicode();
        switch (unit) {
        case '\\':
            out += QLatin1String("\\\\");
            continue;
        case '"':
            out += QLatin1String("\\\"");
            continue;
        case 0x08:
            out += QLatin1String("\\b");
            continue;
        case 0x0C:
            out += QLatin1String("\\f");
            continue;
        case 0x0A:
            out += QLatin1String("\\n");
            continue;
        case 0x0D:
            out += QLatin1String("\\r");
            continue;
        case 0x09:
            out += QLatin1String("\\t");
            continue;
        default:
            break;
        }
        if (unit < 0x20) {
            appendUnicodeEscape(out, unit);
        } else if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
        } else if (ch.isSurrogate()) {
            appendUnicodeEscape(out, unit);
        } else {
            out += ch;
        }
    }
    out += QLatin1Char('"');
    return out.toUtf8();
}

// The shortest text that reads back as the same number, always with a decimal
// point so the reader takes it as a double again. JSON has no infinity or NaN.
template <typename Floating> QByteArray formatDouble(Floating value)
{
    if (!qIsFinite(value))
        return QByteArrayLiteral("null");
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, int(result.ptr - buffer));
    if (!text.contains('.')) {
        const int exponent = text.indexOf('e');
        if (exponent < 0)
            text += ".0";
        else
            text.insert(exponent, ".0");
    }
    return text;
}

struct Layout
{
    QByteArray lineBreak;
    QByteArray ownIndent;
    QByteArray elementIndent;
    QByteArray keySeparator = ":";

    explicit Layout(int level)
    {
        if (!prettySerialize)
            return;
        lineBreak = "\n";
        ownIndent = QByteArray(4 * level, ' ');
        elementIndent = QByteArray(4 * (level + 1), ' ');
        keySeparator = ": ";
    }

    QByteArray wrap(char open, const QByteArrayList& entries, char close) const
    {
        return open + lineBreak + entries.join("," + lineBreak) + lineBreak + ownIndent + close;
    }
};

QByteArray serializeList(const QVariantList& list, bool& success, int level)
{
    if (list.isEmpty())
        return QByteArrayLiteral("[]");
    const Layout layout(level);
    QByteArrayList entries;
    entries.reserve(list.size());
    for (const QVariant& element : list) {
        bool elementSuccess = true;
        const QByteArray text = serialize(element, elementSuccess, level + 1);
        if (text.isNull()) {
            success = false;
            return QByteArray();
        }
        entries.append(layout.elementIndent + text);
    }
    return layout.wrap('[', entries, ']');
}

QByteArray serializeMap(const QVariantMap& map, bool& success, int level)
{
    if (map.isEmpty())
        return QByteArrayLiteral("{}");
    const Layout layout(level);
    QByteArrayList entries;
    entries.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        bool valueSuccess = true;
        const QByteArray text = serialize(it.value(), valueSuccess, level + 1);
        if (text.isNull()) {
            success = false;
            return QByteArray();
        }
        entries.append(layout.elementIndent + sanitizeString(it.key()) + layout.keySeparator + text);
    }
    return layout.wrap('{', entries, '}');
}

QByteArray serializeDateTime(const QVariant& data)
{
    const QDateTime value = data.toDateTime();
    return sanitizeString(dateTimeFormat.isEmpty() ? value.toString(Qt::TextDate)
                                                   : value.toString(dateTimeFormat));
}

QByteArray serializeDate(const QVariant& data)
{
    const QDate value = data.toDate();
    return sanitizeString(dateFormat.isEmpty() ? value.toString(Qt::TextDate) : value.toString(dateFormat));
}

} // namespace

QVariant parse(const QString& json)
{
    bool success = true;
    return parse(json, success);
}

QVariant parse(const QString& json, bool& success)
{
    success = true;
    if (json.isNull())
        return QVariant();
    Cursor cursor{json};
    const QVariant value = parseValue(cursor);
    success = cursor.success;
    return value;
}

QByteArray serialize(const QVariant& data)
{
    bool success = true;
    return serialize(data, success, 0);
}

QByteArray serialize(const QVariant& data, bool& success, int level)
{
    success = true;
    QByteArray text;
    switch (data.userType()) {
    case QMetaType::UnknownType:
        return QByteArrayLiteral("null");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        text = serializeList(data.toList(), success, level);
        break;
    case QMetaType::QVariantHash:
    // A hash is written as the map it converts to, so its keys come out ascending too.
    case QMetaType::QVariantMap:
        text = serializeMap(data.toMap(), success, level);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        text = sanitizeString(data.toString());
        break;
    case QMetaType::Double:
        text = formatDouble(data.toDouble());
        break;
    case QMetaType::Float:
        // Written in its own precision: as a double, 0.1f would print as 0.10000000149011612.
        text = formatDouble(data.toFloat());
        break;
    case QMetaType::Bool:
        text = data.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
        break;
    case QMetaType::ULongLong:
        text = QByteArray::number(data.toULongLong());
        break;
    case QMetaType::QDateTime:
        text = serializeDateTime(data);
        break;
    case QMetaType::QDate:
        text = serializeDate(data);
        break;
    default:
        if (data.canConvert(QMetaType::LongLong))
            text = QByteArray::number(data.value<qlonglong>());
        else if (data.canConvert(QMetaType::Long))
            text = QString::number(data.value<long>()).toUtf8();
        else if (data.canConvert(QMetaType::QString))
            text = sanitizeString(data.toString());
        else
            success = false;
        break;
    }
    return success ? text : QByteArray();
}

QString serializeStr(const QVariant& data)
{
    bool success = true;
    return serializeStr(data, success);
}

QString serializeStr(const QVariant& data, bool& success)
{
    const QByteArray text = serialize(data, success, 0);
    return text.isNull() ? QString() : QString::fromUtf8(text);
}

void setPrettySerialize(bool enabled)
{
    prettySerialize = enabled;
}

bool isPrettySerialize()
{
    return prettySerialize;
}

void setDateFormat(const QString& format)
{
    dateFormat = format;
}

QString getDateFormat()
{
    return dateFormat;
}

void setDateTimeFormat(const QString& format)
{
    dateTimeFormat = format;
}

QString getDateTimeFormat()
{
    return dateTimeFormat;
}

QVariant clone(const QVariant& data)
{
    switch (data.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // The copy is built entry by entry: an empty container gives no value.
        QVariant result;
        const QVariantMap map = data.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            insert(result, it.key(), it.value());
        return result;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariant result;
        for (const QVariant& element : data.toList())
            append(result, element);
        return result;
    }
    default:
        return data;
    }
}

void insert(QVariant& v, const QString& key, const QVariant& value)
{
    QVariantMap map = v.canConvert<QVariantMap>() ? v.toMap() : QVariantMap();
    v.clear(); // drop v's share so the insert below does not copy the whole map
    map.insert(key, clone(value));
    v = map;
}

void append(QVariant& v, const QVariant& value)
{
    QVariantList list = v.canConvert<QVariantList>() ? v.toList() : QVariantList();
    v.clear(); // drop v's share so the append below does not copy the whole list
    list.append(value);
    v = list;
}

BuilderJsonObject::BuilderJsonObject(const QVariantMap& map) : m_map(map) {}

BuilderJsonObject& BuilderJsonObject::set(const QString& key, const QVariant& value)
{
    m_map.insert(key, value);
    return *this;
}

BuilderJsonObject& BuilderJsonObject::set(const QString& key, const BuilderJsonObject& other)
{
    return set(key, QVariant(other.create()));
}

BuilderJsonObject& BuilderJsonObject::set(const QString& key, const BuilderJsonArray& other)
{
    return set(key, QVariant(other.create()));
}

QVariantMap BuilderJsonObject::create() const
{
    return m_map;
}

BuilderJsonArray::BuilderJsonArray(const QVariantList& list) : m_list(list) {}

BuilderJsonArray& BuilderJsonArray::add(const QVariant& value)
{
    m_list.append(value);
    return *this;
}

BuilderJsonArray& BuilderJsonArray::add(const BuilderJsonObject& other)
{
    return add(QVariant(other.create()));
}

BuilderJsonArray& BuilderJsonArray::add(const BuilderJsonArray& other)
{
    return add(QVariant(other.create()));
}

QVariantList BuilderJsonArray::create() const
{
    return m_list;
}

BuilderJsonObject objectBuilder()
{
    return BuilderJsonObject();
}

BuilderJsonObject objectBuilder(const QVariantMap& map)
{
    return BuilderJsonObject(map);
}

BuilderJsonArray arrayBuilder()
{
    return BuilderJsonArray();
}

BuilderJsonArray arrayBuilder(const QVariantList& list)
{
    return BuilderJsonArray(list);
}

} // namespace QtJson
