// Feeds arbitrary bytes to the JSON reader and checks the writer's promises on
// whatever it reads: the output is valid compact JSON and reads back to the
// same text when written again.

#include "app/QtJson.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isCompactAndEscaped(const QByteArray& text)
{
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) < 0x20)
            return false;
    }
    return true;
}

bool isValidUtf8(const QByteArray& text)
{
    return QString::fromUtf8(text).toUtf8() == text;
}

bool isStrictJson(const QByteArray& text)
{
    // QJsonDocument only takes an object or array at the top level.
    QJsonParseError error;
    QJsonDocument::fromJson('[' + text + ']', &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    bool parsed = false;
    const QVariant value = QtJson::parse(input, parsed);
    if (!parsed)
        return 0;

    bool written = false;
    const QByteArray text = QtJson::serialize(value, written, 0);
    check(written && !text.isNull());
    check(isCompactAndEscaped(text));
    check(isValidUtf8(text));
    check(isStrictJson(text));

    bool reparsed = false;
    const QVariant again = QtJson::parse(QString::fromUtf8(text), reparsed);
    check(reparsed);
    check(QtJson::serialize(again) == text);
    return 0;
}
