/*
 * Reads JSON text into QVariant trees and writes such trees back as UTF-8 JSON, with helpers that
 * build trees step by step. Reading passes one cursor through functions that call each other:
 * parseValue looks at the next token without using it up and hands over to the parser for that
 * kind, and a failure sets a flag on the cursor that ends the levels above too. Writing appends to
 * one buffer in the same recursive way. The pretty and date settings are shared by all calls in
 * the process. Builders are freed by the next builder of their kind, after create() has queued
 * them.
 */
#include "app/QtJson.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QtMath>
#include <charconv>
#include <cstring>

namespace QtJson {

namespace {

// These three settings are read without a lock, so set them before other threads start to
// serialize.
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

// The reading position shared by the parse functions. The text is held by reference and must
// outlive the cursor; success is cleared on failure and not set again; depth counts the objects
// and arrays open at this moment.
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

// For a quote, a digit or a minus sign the result only names the kind of token that begins here;
// the token itself is read by parseString or parseNumber.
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
        // Steps over one character even for strings and numbers, so their parsers must be entered
        // from lookAhead, which puts the index back.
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
    // The end of the text and an unknown character give the same answer; callers treat both as an
    // error.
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

// Four characters read as a hexadecimal number (0 when they are none), taken as one UTF-16 code unit.
ushort parseHex4(QStringView digits)
{
    return ushort(digits.toString().toInt(nullptr, 16));
}

// The character at the start (normally the opening quote) is passed over unseen.
QString parseString(Cursor& c)
{
    eatWhitespace(c);
    ++c.index;

    QString result;
    for (;;) {
        // A text without its closing quote fails, and what was read so far is dropped.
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
    // The run is collected loosely, and the conversions below decide what it is: "1-2" is taken
    // whole, fits no number type and comes back as text.
    static const QString numberChars = QStringLiteral("0123456789+-.eE");
    const int start = c.index;
    while (!c.atEnd() && numberChars.contains(c.current()))
        ++c.index;
    const QStringRef run = c.text.midRef(start, c.index - start);

    bool ok = false;
    if (run.contains(QLatin1Char('.'))) {
        return run.toDouble();
    }
    // The narrowest type that holds the value wins, signed only behind a minus: -5 is an int, 5 a
    // uint, 4294967296 a qulonglong. Beyond 64 bits the digits are kept as text instead of being
    // rounded.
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
        // Commas are passed over wherever a key could stand, so repeated, leading and trailing
        // ones are accepted, and two entries may also follow each other without one.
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
        // A key that occurs twice keeps its last value.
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
    // With maxNestingDepth levels open, the next bracket fails.
    if (c.depth >= maxNestingDepth)
        return fail(c, failureValue);
    ++c.depth;
    const QVariant value = parser(c);
    // Leaving a level gives it back, so siblings do not add up: [[],[]] goes no deeper than 2.
    --c.depth;
    return value;
}

QVariant parseValue(Cursor& c)
{
    // The token is only looked at, because each parser below has to read its token from the first
    // character on.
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
        // The invalid QVariant stands for null and is also what a failure can return, so only the
        // success flag tells them apart.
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
//
// Everything is appended to one buffer, reserved ahead, so writing grows
// linearly with the input: no part is built apart and copied in again.

// Appends a text quoted, escaped and encoded as UTF-8 in one pass, straight
// into the buffer. Only the quote, the backslash and the five named control
// characters are escaped; other control characters go out as their raw byte.
void appendString(QByteArray& out, const QString& text)
{
    const int size = text.size();
    const ushort* units = reinterpret_cast<const ushort*>(text.constData());
    // Kept as an offset, since the resize may move the buffer; pointers are taken only afterwards.
    const int start = out.size();
    // Room for the worst case (six bytes a unit, \uXXXX); resizing grows the
    // buffer geometrically and the unused end is cut off below.
    out.resize(start + size * 6 + 2);
    char* const begin = out.data();
    char* p = begin + start;
    *p++ = '"';
    for (int i = 0; i < size; ++i) {
        // The size of the unit picks the encoding: é (0xE9) takes the two-byte branch and gives
        // 0xC3 0xA9, and € (0x20AC) the three-byte one at the end, giving 0xE2 0x82 0xAC.
        const ushort unit = units[i];
        if (unit >= 0x20 && unit < 0x80) {
            if (unit == '"' || unit == '\\')
                *p++ = '\\';
            *p++ = char(unit);
        } else if (unit < 0x20) {
            *p++ = '\\';
            switch (unit) {
            case 0x08:
                *p++ = 'b';
                break;
            case 0x0C:
                *p++ = 'f';
                break;
            case 0x0A:
                *p++ = 'n';
                break;
            case 0x0D:
                *p++ = 'r';
                break;
            case 0x09:
                *p++ = 't';
                break;
            default:
                // Puts the raw character over the backslash written before the switch.
                p[-1] = char(unit);
                break;
            }
        } else if (unit < 0x800) {
            *p++ = char(0xc0 | (unit >> 6));
            *p++ = char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            // The increment uses up the low half as well, so the pair gives one four-byte
            // character: D83D DE00 is U+1F600 and goes out as F0 9F 98 80.
            const uint code = QChar::surrogateToUcs4(unit, units[++i]);
            *p++ = char(0xf0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3f));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate has no UTF-8 form: Qt's encoder writes its replacement.
            const QByteArray replaced = QString(QChar(unit)).toUtf8();
            std::memcpy(p, replaced.constData(), size_t(replaced.size()));
            p += replaced.size();
        } else {
            *p++ = char(0xe0 | (unit >> 12));
            *p++ = char(0x80 | ((unit >> 6) & 0x3f));
            *p++ = char(0x80 | (unit & 0x3f));
        }
    }
    *p++ = '"';
    out.resize(int(p - begin));
}

template <typename Integer> void appendInteger(QByteArray& out, Integer value)
{
    // Enough for 64 bits, whose longest texts have 20 characters. to_chars writes no terminating
    // zero, so the length is taken from its end pointer.
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, int(result.ptr - buffer));
}

// Six significant digits, with ".0" added where the text has neither a point
// nor an exponent, so the reader takes it as a double again.
template <typename Floating> void appendDouble(QByteArray& out, Floating value)
{
    // Fault mended: JSON has no infinity or NaN; written as "inf" or "nan"
    // they made the whole text unreadable to every reader of it.
    if (!qIsFinite(value)) {
        out.append("null", 4);
        return;
    }
    // 0.1234567 goes out as 0.123457, and 3.0 first becomes "3" and then "3.0".
    const QByteArray text = QByteArray::number(double(value), 'g', 6);
    out.append(text);
    if (!text.contains('.') && !text.contains('e'))
        out.append(".0", 2);
}

struct Layout
{
    // Read once when the layout is made, so one serialize call keeps the same layout throughout,
    // whatever is set meanwhile.
    bool pretty = prettySerialize;

    // A line break and the indentation of nesting level `level`.
    void newLine(QByteArray& out, int level) const
    {
        if (!pretty)
            return;
        out.append('\n');
        out.append(QByteArray::size_type(4 * level), ' ');
    }
};

bool appendValue(QByteArray& out, const QVariant& data, int level, const Layout& layout);

bool appendList(QByteArray& out, const QVariantList& list, int level, const Layout& layout)
{
    if (list.isEmpty()) {
        out.append("[]", 2);
        return true;
    }
    out.append('[');
    bool first = true;
    for (const QVariant& element : list) {
        if (!first)
            out.append(',');
        first = false;
        layout.newLine(out, level + 1);
        // A failure leaves half a text in the buffer; serialize() throws it away.
        if (!appendValue(out, element, level + 1, layout))
            return false;
    }
    layout.newLine(out, level);
    out.append(']');
    return true;
}

// Serves both QVariantMap and QVariantHash. A map is written in key order, while the order of a
// hash is not fixed, so the same data can give different texts.
template <typename Container>
bool appendMap(QByteArray& out, const Container& map, int level, const Layout& layout)
{
    if (map.isEmpty()) {
        out.append("{}", 2);
        return true;
    }
    out.append('{');
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!first)
            out.append(',');
        first = false;
        layout.newLine(out, level + 1);
        appendString(out, it.key());
        if (layout.pretty)
            out.append(": ", 2);
        else
            out.append(':');
        if (!appendValue(out, it.value(), level + 1, layout))
            return false;
    }
    layout.newLine(out, level);
    out.append('}');
    return true;
}

bool appendValue(QByteArray& out, const QVariant& data, int level, const Layout& layout)
{
    // The exact type picks the case, which is what makes the casts of constData() below valid;
    // they spare a copy of the container or text.
    switch (data.userType()) {
    case QMetaType::UnknownType:
        out.append("null", 4);
        return true;
    case QMetaType::QVariantList:
        return appendList(out, *static_cast<const QVariantList*>(data.constData()), level, layout);
    case QMetaType::QStringList:
        return appendList(out, data.toList(), level, layout);
    case QMetaType::QVariantMap:
        return appendMap(out, *static_cast<const QVariantMap*>(data.constData()), level, layout);
    case QMetaType::QVariantHash:
        return appendMap(out, *static_cast<const QVariantHash*>(data.constData()), level, layout);
    case QMetaType::QString:
        appendString(out, *static_cast<const QString*>(data.constData()));
        return true;
    case QMetaType::QByteArray:
        appendString(out, data.toString());
        return true;
    case QMetaType::Double:
        appendDouble(out, data.toDouble());
        return true;
    case QMetaType::Float:
        // Fault mended: a float taken as an integer lost its fraction (0.5f
        // was written as 1); it is written as a double is.
        appendDouble(out, data.toFloat());
        return true;
    case QMetaType::Bool:
        if (data.toBool())
            out.append("true", 4);
        else
            out.append("false", 5);
        return true;
    case QMetaType::Int:
        appendInteger(out, data.toInt());
        return true;
    case QMetaType::UInt:
        appendInteger(out, data.toUInt());
        return true;
    case QMetaType::LongLong:
        appendInteger(out, data.toLongLong());
        return true;
    case QMetaType::ULongLong:
        appendInteger(out, data.toULongLong());
        return true;
    case QMetaType::QDateTime: {
        const QDateTime value = data.toDateTime();
        appendString(out, dateTimeFormat.isEmpty() ? value.toString(Qt::TextDate) : value.toString(dateTimeFormat));
        return true;
    }
    case QMetaType::QDate: {
        const QDate value = data.toDate();
        appendString(out, dateFormat.isEmpty() ? value.toString(Qt::TextDate) : value.toString(dateFormat));
        return true;
    }
    default:
        break;
    }
    // Types without a case of their own, such as short, are written as a number if they convert to
    // one, otherwise as text. A type that does neither makes the whole serialize call fail.
    if (data.canConvert(QMetaType::LongLong))
        appendInteger(out, data.value<qlonglong>());
    else if (data.canConvert(QMetaType::Long))
        appendInteger(out, data.value<long>());
    else if (data.canConvert(QMetaType::QString))
        appendString(out, data.toString());
    else
        return false;
    return true;
}

} // namespace

// Drops the success flag, so the caller cannot tell a failed parse from a JSON null or an empty
// container.
QVariant parse(const QString& json)
{
    bool success = true;
    return parse(json, success);
}

QVariant parse(const QString& json, bool& success)
{
    success = true;
    // A null QString counts as success without a value, while an empty one that is not null goes
    // on to parseValue and fails there.
    if (json.isNull())
        return QVariant();
    Cursor cursor{json};
    // One value is read; whatever follows it is not looked at.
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
    QByteArray text;
    text.reserve(256);
    // level is the nesting level the text starts at and matters only in the pretty form: at 1, the
    // closing bracket is indented by 4 and the elements by 8.
    success = appendValue(text, data, level, Layout());
    // A null array marks the failure, which serializeStr() passes on as a null QString.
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
    // Fault mended: decoded up to the first NUL byte, a U+0000 in a string cut
    // off the rest of the text, closing quotes and brackets too.
    return text.isNull() ? QString() : QString::fromUtf8(text.constData(), text.size());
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

// Hashes come back as maps and string lists as lists of QVariant. insert() clones each value in
// turn, so maps inside maps are rebuilt as well: {"a": {}} ends up with an invalid value under
// "a".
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
    // A value that cannot be turned into a map is given up and a new map started; an existing key
    // gets the new value.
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

// Builders whose create() has run wait here for deletion. Objects and arrays have separate queues,
// each emptied when the next builder of its kind is constructed.
QQueue<BuilderJsonObject*> BuilderJsonObject::created_list;
QQueue<BuilderJsonArray*> BuilderJsonArray::created_list;

namespace {
template <typename Builder> void deleteCreated(QQueue<Builder*>& queue)
{
    while (!queue.isEmpty())
        delete queue.dequeue();
}
} // namespace

BuilderJsonObject::BuilderJsonObject()
{
    deleteCreated(created_list);
}

BuilderJsonObject::BuilderJsonObject(QVariantMap& map)
{
    deleteCreated(created_list);
    obj = map;
}

BuilderJsonObject* BuilderJsonObject::set(const QString& key, const QVariant& value)
{
    // Overwrites a value already stored under the key; returning this lets calls be chained.
    obj[key] = value;
    return this;
}

BuilderJsonObject* BuilderJsonObject::set(const QString& key, BuilderJsonObject* other)
{
    // create() queues the inner builder for deletion, so it must not be used after this call.
    return set(key, QVariant(other->create()));
}

BuilderJsonObject* BuilderJsonObject::set(const QString& key, BuilderJsonArray* other)
{
    return set(key, QVariant(other->create()));
}

QVariantMap BuilderJsonObject::create()
{
    // Queued rather than deleted, because obj is still read below. Call this once per builder and
    // as its last step: the pointer is dead as soon as another object builder is constructed.
    created_list.enqueue(this);
    return obj;
}

BuilderJsonArray::BuilderJsonArray()
{
    deleteCreated(created_list);
}

BuilderJsonArray::BuilderJsonArray(QVariantList& list)
{
    deleteCreated(created_list);
    array = list;
}

BuilderJsonArray* BuilderJsonArray::add(const QVariant& value)
{
    array.append(value);
    return this;
}

BuilderJsonArray* BuilderJsonArray::add(BuilderJsonObject* other)
{
    return add(QVariant(other->create()));
}

BuilderJsonArray* BuilderJsonArray::add(BuilderJsonArray* other)
{
    return add(QVariant(other->create()));
}

QVariantList BuilderJsonArray::create()
{
    created_list.enqueue(this);
    return array;
}

// The builder lives on the heap and is freed through the queue, so callers must not delete it.
// Only create() hands it over for deletion, so each chain has to end in create() or be passed to
// another builder.
BuilderJsonObject* objectBuilder()
{
    return new BuilderJsonObject();
}

BuilderJsonObject* objectBuilder(QVariantMap& map)
{
    return new BuilderJsonObject(map);
}

BuilderJsonArray* arrayBuilder()
{
    return new BuilderJsonArray();
}

BuilderJsonArray* arrayBuilder(QVariantList& list)
{
    return new BuilderJsonArray(list);
}

} // namespace QtJson
