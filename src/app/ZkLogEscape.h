#pragma once

#include <QByteArray>

#include <cstring>

// A log line stays one line whatever text it carries: a link, a server answer
// or a channel message could otherwise write lines of its own into the log.
// Line feed and carriage return become "\n" and "\r", other control bytes
// "\xNN", and the UTF-8 forms of C1 controls and of U+2028 and U+2029 (line and
// paragraph separators) "\uNNNN". Everything else passes unchanged.
//
// Header-only, so that every log writer, the stand-in SDK's included, escapes
// through this one function.
namespace ZkLogEscape {

inline QByteArray escaped(const char* text, int size)
{
    static const char kHex[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const auto isSpecial = [bytes, size](int i) {
        const unsigned char c = bytes[i];
        if (c < 0x20 || c == 0x7f)
            return 1;
        if (c == 0xc2 && i + 1 < size && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9f)
            return 2;
        if (c == 0xe2 && i + 2 < size && bytes[i + 1] == 0x80 && (bytes[i + 2] == 0xa8 || bytes[i + 2] == 0xa9))
            return 3;
        return 0;
    };
    int first = 0;
    while (first < size && !isSpecial(first))
        ++first;
    if (first == size)
        return QByteArray(text, size);

    QByteArray out(text, first);
    out.reserve(size + 16);
    for (int i = first; i < size; ++i) {
        const unsigned char c = bytes[i];
        switch (isSpecial(i)) {
        case 0:
            out += char(c);
            break;
        case 1:
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            }
            break;
        case 2:
            out += "\\u00";
            out += kHex[bytes[i + 1] >> 4];
            out += kHex[bytes[i + 1] & 0xf];
            i += 1;
            break;
        case 3:
            out += bytes[i + 2] == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
            break;
        }
    }
    return out;
}

inline QByteArray escaped(const QByteArray& text)
{
    return escaped(text.constData(), text.size());
}

inline QByteArray escaped(const char* text)
{
    return text ? escaped(text, int(std::strlen(text))) : QByteArray();
}

} // namespace ZkLogEscape
