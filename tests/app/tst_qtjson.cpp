/*
 * Pins down what QtJson reads and writes, including the places where it is looser than standard
 * JSON. Tables of input and expected output test parse() and serialize() apart from each other,
 * then round trips send the output of one through the other. Pretty printing and the date formats
 * are settings that outlive a case, so cleanup() resets them. The helpers at the top build text
 * that is awkward to write as a literal and judge output with Qt's own parser. The last cases
 * cover cloning, building up values step by step, and a folder of saved inputs.
 */
#include "app/QtJson.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPoint>
#include <QTest>
#include <QUrl>
#include <limits>

namespace {

// Strict check with Qt's own parser, which only takes an array or object at the top.
bool isStrictJson(const QByteArray& text)
{
    QJsonParseError error;
    // A lone value such as 7 becomes [7], which the parser accepts, while damage inside the
    // brackets is still reported.
    QJsonDocument::fromJson('[' + text + ']', &error);
    return error.error == QJsonParseError::NoError;
}

bool hasRawControlByte(const QByteArray& text)
{
    for (const char byte : text) {
        // Where char is signed, the UTF-8 bytes from 0x80 up are negative and would count as
        // control characters without the cast.
        if (static_cast<unsigned char>(byte) < 0x20)
            return true;
    }
    return false;
}

QString nested(const QString& open, const QString& innermost, const QString& close, int depth)
{
    // A depth of 2 with "[" and "]" gives [[]]. The depth counts the repeated pairs only, so a
    // container passed as innermost adds a level of its own.
    return open.repeated(depth) + innermost + close.repeated(depth);
}

// Takes UTF-16 units one by one, so a NUL or a lone surrogate can be placed in the string, where a
// plain literal would end early or not compile.
QString text(std::initializer_list<ushort> units)
{
    QString result;
    for (const ushort unit : units)
        result += QChar(unit);
    return result;
}

} // namespace

class TestQtJson : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void parse_data();
    void parse();
    void parseNullText();
    void malformed_data();
    void malformed();
    void nestingLimit_data();
    void nestingLimit();

    void serialize_data();
    void serialize();
    void serializeFailure_data();
    void serializeFailure();
    void controlCharacters();
    void serializeStrKeepsNul();
    void prettyForm();
    void dateFormats();

    void roundTripText_data();
    void roundTripText();
    void roundTripValue_data();
    void roundTripValue();

    void cloneInsertAppend();
    void builders();

    void fuzzRegressions();
};

// QtTest calls this after each case and each data row, failed ones included, so a setting left
// behind cannot change the output that the next one compares.
void TestQtJson::cleanup()
{
    QtJson::setPrettySerialize(false);
    QtJson::setDateFormat(QString());
    QtJson::setDateTimeFormat(QString());
}

void TestQtJson::parse_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QVariant>("expected");
    // The type has a column of its own because variants compare equal across numeric types: 7 read
    // as int would pass for 7u.
    QTest::addColumn<int>("expectedType");

    // Whole numbers without a sign are read as uint, hence the u suffixes here and below.
    const QVariantList oneTwo{1u, 2u};
    QTest::newRow("object") << R"({"a":1,"b":"x"})" << QVariant(QVariantMap{{"a", 1u}, {"b", "x"}})
                            << int(QMetaType::QVariantMap);
    QTest::newRow("array") << "[1, 2]" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    QTest::newRow("blanks around") << " \t\r\n[1,2] \n" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    // Reading stops after the first complete value and still counts as a success, whatever comes
    // behind it.
    QTest::newRow("trailing value ignored")
        << "[1,2] [3]" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    QTest::newRow("trailing bracket ignored") << "[1,2]]" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    QTest::newRow("trailing words ignored") << "7 and more" << QVariant(7u) << int(QMetaType::UInt);
    // Commas between elements are skipped rather than required, so missing, leading, doubled and
    // trailing ones all give the same list.
    QTest::newRow("commas missing") << "[1 2]" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    QTest::newRow("commas leading doubled trailing")
        << "[,1,,2,]" << QVariant(oneTwo) << int(QMetaType::QVariantList);
    QTest::newRow("object commas loose")
        << R"({,"a":1 "b":2,})" << QVariant(QVariantMap{{"a", 1u}, {"b", 2u}}) << int(QMetaType::QVariantMap);
    QTest::newRow("repeated key keeps last")
        << R"({"a":1,"a":2})" << QVariant(QVariantMap{{"a", 2u}}) << int(QMetaType::QVariantMap);
    // The 1 stands where the opening quote belongs and is passed over in its place, so the key is
    // read as bc up to the next quote. With a letter there instead, as in the bare key row of
    // malformed_data(), the object fails.
    QTest::newRow("key start passed over unseen")
        << R"({1bc":1})" << QVariant(QVariantMap{{"bc", 1u}}) << int(QMetaType::QVariantMap);
    QTest::newRow("empty object") << "{}" << QVariant(QVariantMap()) << int(QMetaType::QVariantMap);
    QTest::newRow("empty array") << "[]" << QVariant(QVariantList()) << int(QMetaType::QVariantList);

    QTest::newRow("true") << "true" << QVariant(true) << int(QMetaType::Bool);
    QTest::newRow("false") << "false" << QVariant(false) << int(QMetaType::Bool);
    // An invalid variant is also what a failure outside a container returns, so only the success
    // flag tells null from an error.
    QTest::newRow("null") << "null" << QVariant() << int(QMetaType::UnknownType);
    // A word is matched without looking at the character after it: truex is true followed by
    // ignored text, and truefalsenull in the next row makes three elements.
    QTest::newRow("true then letters") << "truex" << QVariant(true) << int(QMetaType::Bool);
    QTest::newRow("words without separator")
        << "[truefalsenull]" << QVariant(QVariantList{true, false, QVariant()})
        << int(QMetaType::QVariantList);

    // An unsigned whole number gets the first type that holds it: 4294967295 still fits uint, one
    // more needs qulonglong, and 18446744073709551616 is past 64 bits and stays as its text.
    QTest::newRow("small uint") << "7" << QVariant(7u) << int(QMetaType::UInt);
    QTest::newRow("uint max") << "4294967295" << QVariant(4294967295u) << int(QMetaType::UInt);
    QTest::newRow("beyond uint") << "4294967296" << QVariant(Q_UINT64_C(4294967296))
                                 << int(QMetaType::ULongLong);
    QTest::newRow("beyond 64 bits") << "18446744073709551616" << QVariant("18446744073709551616")
                                    << int(QMetaType::QString);
    // With a minus sign the order is int, qlonglong, text. -2147483649 is one below the range of
    // int, so it moves to the second.
    QTest::newRow("negative int") << "-7" << QVariant(-7) << int(QMetaType::Int);
    QTest::newRow("beyond int") << "-2147483649" << QVariant(Q_INT64_C(-2147483649))
                                << int(QMetaType::LongLong);
    QTest::newRow("beyond negative 64 bits")
        << "-9223372036854775809" << QVariant("-9223372036854775809") << int(QMetaType::QString);
    // The decimal point decides how a number is read. 1e5 has none and does not convert as an
    // integer, so it stays text; 1.5e3 has one and becomes the double 1500.
    QTest::newRow("exponent without point") << "1e5" << QVariant("1e5") << int(QMetaType::QString);
    QTest::newRow("exponent with point") << "1.5e3" << QVariant(1500.0) << int(QMetaType::Double);
    QTest::newRow("decimal") << "-0.25" << QVariant(-0.25) << int(QMetaType::Double);
    // A minus without digits still counts as a number, and like other integers that do not convert
    // it is returned as text.
    QTest::newRow("lone minus") << "-" << QVariant("-") << int(QMetaType::QString);
    QTest::newRow("two points") << "1.2.3" << QVariant(0.0) << int(QMetaType::Double);
    // Too large for a double, so it becomes infinity. Written out again it would turn into null,
    // as the infinity row of serialize_data() shows.
    QTest::newRow("overflowing double")
        << "1.0e999" << QVariant(qInf()) << int(QMetaType::Double);

    // The raw literal keeps the backslashes, so it is the parser that resolves these escapes and
    // not the compiler.
    QTest::newRow("short escapes") << R"("\"\\\/\b\f\n\r\t")" << QVariant(QString("\"\\/\b\f\n\r\t"))
                                   << int(QMetaType::QString);
    QTest::newRow("unicode escape") << R"("\u00e9")" << QVariant(QString::fromUtf8("é"))
                                    << int(QMetaType::QString);
    // Each escape yields one UTF-16 unit; d83d and de00 side by side form the single emoji.
    QTest::newRow("surrogate pair escapes")
        << R"("\ud83d\ude00")" << QVariant(QString::fromUtf8("😀")) << int(QMetaType::QString);
    // Four characters that are not a hex number give the unit 0 instead of an error.
    QTest::newRow("non-hex unicode escape")
        << R"("\uzzzz")" << QVariant(text({0})) << int(QMetaType::QString);
    // The four characters are read as a number, prefix and all.
    QTest::newRow("unicode escape with hex prefix")
        << R"("\u0x41")" << QVariant(QStringLiteral("A")) << int(QMetaType::QString);
    QTest::newRow("unknown escape dropped") << R"("a\qb")" << QVariant("ab") << int(QMetaType::QString);
    QTest::newRow("raw control character kept")
        << QString("\"a") + QChar(1) + "\"" << QVariant(text({'a', 1})) << int(QMetaType::QString);
    QTest::newRow("non-ASCII") << QString::fromUtf8("\"中文\"") << QVariant(QString::fromUtf8("中文"))
                               << int(QMetaType::QString);
}

void TestQtJson::parse()
{
    QFETCH(QString, json);
    QFETCH(QVariant, expected);
    QFETCH(int, expectedType);

    // Starts as the opposite of what is expected, so a call that never sets the flag fails the
    // check. The other cases do the same.
    bool success = false;
    const QVariant value = QtJson::parse(json, success);
    QVERIFY(success);
    QCOMPARE(value.userType(), expectedType);
    QCOMPARE(value, expected);
    // Variant equality lets 1.0 pass for 1 inside a container, but the written texts differ. A
    // single value needs no such check, as its type was compared above.
    if (expectedType == QMetaType::QVariantMap || expectedType == QMetaType::QVariantList)
        QCOMPARE(QtJson::serialize(value), QtJson::serialize(expected));
}

void TestQtJson::parseNullText()
{
    bool success = false;
    const QVariant value = QtJson::parse(QString(), success);
    // Null text succeeds with an invalid value, whereas text that is empty but not null fails in
    // malformed_data().
    QVERIFY(success);
    QVERIFY(!value.isValid());
}

void TestQtJson::malformed_data()
{
    QTest::addColumn<QString>("json");
    // A failed parse still tells what the text began as: an empty map for an object, an empty list
    // for an array and an invalid value for the rest.
    QTest::addColumn<int>("failureType");

    const int invalid = QMetaType::UnknownType;
    const int map = QMetaType::QVariantMap;
    const int list = QMetaType::QVariantList;
    QTest::newRow("empty text") << "" << invalid;
    QTest::newRow("blanks only") << " \n\t" << invalid;
    QTest::newRow("word prefix") << "tru" << invalid;
    QTest::newRow("unknown word") << "nul!" << invalid;
    QTest::newRow("stray close") << "}" << invalid;
    QTest::newRow("stray colon") << ":" << invalid;
    QTest::newRow("stray comma") << "," << invalid;
    QTest::newRow("plus sign") << "+1" << invalid;
    QTest::newRow("unterminated string") << R"("abc)" << invalid;
    // The raw literal ends in a single backslash, so the text breaks off in the middle of an
    // escape.
    QTest::newRow("backslash at end") << R"("abc\)" << invalid;
    QTest::newRow("short unicode escape") << R"("\u12)" << invalid;
    QTest::newRow("unterminated object") << R"({"a":1)" << map;
    QTest::newRow("missing colon") << R"({"a" 1})" << map;
    QTest::newRow("missing value") << R"({"a":})" << map;
    QTest::newRow("bare key") << R"({abc":1})" << map;
    QTest::newRow("unterminated key") << R"({"abc)" << map;
    QTest::newRow("unterminated array") << "[1,2" << list;
    QTest::newRow("bad element") << "[1,:]" << list;
    QTest::newRow("damage deep inside object") << R"({"a":[1,{"b":}]})" << map;
    // The bad word is in a list within a map within a list. The outermost container decides the
    // type that comes back, not the one that holds the damage.
    QTest::newRow("damage deep inside array") << R"([{"a":[tru]}])" << list;
    QTest::newRow("NUL inside value") << QString("[1,") + QChar(0) + "]" << list;
}

void TestQtJson::malformed()
{
    QFETCH(QString, json);
    QFETCH(int, failureType);

    bool success = true;
    const QVariant value = QtJson::parse(json, success);
    QVERIFY(!success);
    QCOMPARE(value.userType(), failureType);
    // The failure value is always empty: nothing half-read leaks out.
    QVERIFY(value.toMap().isEmpty());
    QVERIFY(value.toList().isEmpty());
    // The overload without a flag gives its caller no sign of the failure, so it must not hand out
    // a partly filled map.
    QCOMPARE(QtJson::parse(json).toMap(), QVariantMap());
}

void TestQtJson::nestingLimit_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("success");

    const int limit = QtJson::maxNestingDepth;
    QTest::newRow("arrays at the limit") << nested("[", "", "]", limit) << true;
    QTest::newRow("arrays past the limit") << nested("[", "", "]", limit + 1) << false;
    // The {} in the middle is a level too: limit - 1 wrappers around it reach the limit exactly,
    // and limit wrappers go one past it.
    QTest::newRow("objects at the limit") << nested(R"({"k":)", "{}", "}", limit - 1) << true;
    QTest::newRow("objects past the limit") << nested(R"({"k":)", "{}", "}", limit) << false;
    // Each repeat opens two levels, a list and a map, so limit / 2 repeats reach the limit as long
    // as it is even. The 1 in the middle adds no level, while the [] in the next row adds the one
    // that is too many.
    QTest::newRow("mixed at the limit") << nested(R"([{"k":)", "1", "}]", limit / 2) << true;
    QTest::newRow("mixed past the limit") << nested(R"([{"k":)", "[]", "}]", limit / 2) << false;
    // Deep enough to overflow the stack if every level recursed.
    QTest::newRow("unclosed arrays") << QString(1000000, QLatin1Char('[')) << false;
    QTest::newRow("unclosed objects") << QString(R"({"":)").repeated(200000) << false;
}

void TestQtJson::nestingLimit()
{
    QFETCH(QString, json);
    QFETCH(bool, success);

    bool parsed = !success;
    QtJson::parse(json, parsed);
    QCOMPARE(parsed, success);
}

void TestQtJson::serialize_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("invalid") << QVariant() << QByteArray("null");
    QTest::newRow("null string is a string") << QVariant(QString()) << QByteArray(R"("")");
    QTest::newRow("empty map") << QVariant(QVariantMap()) << QByteArray("{}");
    QTest::newRow("empty list") << QVariant(QVariantList()) << QByteArray("[]");
    QTest::newRow("string list") << QVariant(QStringList{"a", "b"}) << QByteArray(R"(["a","b"])");
    QTest::newRow("int") << QVariant(2) << QByteArray("2");
    QTest::newRow("negative long long")
        << QVariant(std::numeric_limits<qlonglong>::min()) << QByteArray("-9223372036854775808");
    QTest::newRow("uint") << QVariant(4294967295u) << QByteArray("4294967295");
    QTest::newRow("ulonglong") << QVariant(std::numeric_limits<qulonglong>::max())
                               << QByteArray("18446744073709551615");
    QTest::newRow("bool") << QVariant(true) << QByteArray("true");
    // The .0 is what makes parse() read a double again; a plain 2 would come back as uint.
    QTest::newRow("whole double") << QVariant(2.0) << QByteArray("2.0");
    QTest::newRow("half") << QVariant(0.5) << QByteArray("0.5");
    // Doubles are written with six significant digits, so the rest of this value is lost and it
    // would not survive a round trip.
    QTest::newRow("six digits") << QVariant(3.14159265) << QByteArray("3.14159");
    QTest::newRow("large double") << QVariant(1.5e6) << QByteArray("1.5e+06");
    QTest::newRow("whole in six digits") << QVariant(123456.0) << QByteArray("123456.0");
    QTest::newRow("small exponent") << QVariant(-2.5e-9) << QByteArray("-2.5e-09");
    QTest::newRow("float in its precision") << QVariant(0.1f) << QByteArray("0.1");
    // JSON has no form for infinity or NaN. Both are written as null without a failure, and so
    // read back as an invalid value.
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << QByteArray("null");
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << QByteArray("null");
    QTest::newRow("byte array as text") << QVariant(QByteArray("b\"y")) << QByteArray(R"("b\"y")");
    QTest::newRow("url as text") << QVariant(QUrl("https://example.org/a?b=1"))
                                 << QByteArray(R"("https://example.org/a?b=1")");
    QTest::newRow("keys ascending") << QVariant(QVariantMap{{"b", 1}, {"a", 2}})
                                    << QByteArray(R"({"a":2,"b":1})");
    // QMap sorts its keys by UTF-16 unit, which puts B (0x42) before a (0x61).
    QTest::newRow("upper case sorts first")
        << QVariant(QVariantMap{{"a", 1}, {"B", 2}}) << QByteArray(R"({"B":2,"a":1})");
    {
        // A hash is written in its own iteration order.
        const QVariantHash hash{{"z", 1}, {"m", 2}, {"a", 3}, {"q", 4}, {"c", 5}};
        // The order of a QHash is not defined and may change between runs, so the expected text is
        // gathered by walking the hash. The variant shares the same data and is therefore written
        // in the same order.
        QByteArrayList entries;
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            entries << "\"" + it.key().toUtf8() + "\":" + QByteArray::number(it.value().toInt());
        QTest::newRow("hash in its own order") << QVariant(hash) << "{" + entries.join(',') + "}";
    }
    QTest::newRow("nested compact")
        << QVariant(QVariantMap{{"list", QVariantList{1, QVariantMap{{"x", QVariant()}}, QVariantList()}},
                                {"empty", QVariantMap()}})
        << QByteArray(R"({"empty":{},"list":[1,{"x":null},[]]})");
    QTest::newRow("slash unescaped") << QVariant("a/b") << QByteArray(R"("a/b")");
    QTest::newRow("non-ASCII as UTF-8") << QVariant(QString::fromUtf8("é😀")) << QByteArray("\"é😀\"");
    QTest::newRow("quote and backslash") << QVariant(R"(q"b\)") << QByteArray(R"("q\"b\\")");
    QTest::newRow("short escapes") << QVariant(QString("\b\f\n\r\t")) << QByteArray(R"("\b\f\n\r\t")");
    // Two quotes and four control bytes make 6. Without the length the array would end at the NUL,
    // right after the opening quote.
    QTest::newRow("other controls raw") << QVariant(text({0, 1, 0x1b, 0x1f}))
                                        << QByteArray("\"\x00\x01\x1b\x1f\"", 6);
    // JSON requires escapes for control characters up to 0x1f only, so a raw 0x7f still passes the
    // strict check.
    QTest::newRow("DEL stays raw") << QVariant(text({0x7f})) << QByteArray("\"\x7f\"");
    QTest::newRow("escaped key") << QVariant(QVariantMap{{QString("k\n\""), 1}})
                                 << QByteArray(R"({"k\n\"":1})");
    // The expected bytes come from toUtf8() itself, so the row does not depend on which
    // replacement Qt writes for half a pair.
    QTest::newRow("lone surrogate as Qt encodes it")
        << QVariant(text({'a', 0xd800, 'b'})) << "\"a" + QString(QChar(0xd800)).toUtf8() + "b\"";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QByteArray(R"("Thu Feb 29 2024")");
}

void TestQtJson::serialize()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, expected);

    bool success = false;
    const QByteArray text = QtJson::serialize(value, success, 0);
    QVERIFY(success);
    QCOMPARE(text, expected);
    // The size has to be passed: given the pointer alone, fromUtf8() would stop at the NUL in the
    // row of raw controls.
    QCOMPARE(QtJson::serializeStr(value), QString::fromUtf8(expected.constData(), expected.size()));
    // Other control characters go out raw, which strict readers refuse.
    if (!hasRawControlByte(text))
        QVERIFY(isStrictJson(text));
}

void TestQtJson::serializeFailure_data()
{
    QTest::addColumn<QVariant>("value");

    // serialize() refuses QPoint, so the rows place one at the top, in a map and three containers
    // deep to see that the failure reaches the caller from each place.
    QTest::newRow("point") << QVariant(QPoint(1, 2));
    QTest::newRow("point in map") << QVariant(QVariantMap{{"ok", 1}, {"p", QPoint(1, 2)}});
    QTest::newRow("point deep in list")
        << QVariant(QVariantList{1, QVariantMap{{"a", QVariantList{QPoint()}}}});
}

void TestQtJson::serializeFailure()
{
    QFETCH(QVariant, value);

    bool success = true;
    // One value that cannot be written voids the whole text: in the second row the entry "ok" is
    // lost along with the point.
    QVERIFY(QtJson::serialize(value, success, 0).isNull());
    QVERIFY(!success);
    success = true;
    QVERIFY(QtJson::serializeStr(value, success).isNull());
    QVERIFY(!success);
}

void TestQtJson::controlCharacters()
{
    // Every code unit below 0x20, alone and between letters, reads back unchanged:
    // the five with a short escape escaped, the others as their raw byte.
    const QString shortEscapes = QStringLiteral("\b\f\n\r\t");
    for (ushort unit = 0; unit < 0x20; ++unit) {
        const QString original = text({unit, 'x', unit});
        // The same text serves as key and value, so both places where strings are written and read
        // are covered.
        const QByteArray json = QtJson::serialize(QVariantMap{{original, original}});
        // Holds only for compact output, as the line breaks of the pretty form would count as raw
        // control bytes. For \n no raw byte may remain, while for 0x01 the byte itself must be
        // there.
        QCOMPARE(hasRawControlByte(json), !shortEscapes.contains(QChar(unit)));

        bool success = false;
        const QVariantMap back = QtJson::parse(QString::fromUtf8(json.constData(), json.size()), success).toMap();
        QVERIFY(success);
        QCOMPARE(back.value(original).toString(), original);
    }
}

void TestQtJson::serializeStrKeepsNul()
{
    const QString withNul = text({'a', 0, 'b'});
    const QString json = QtJson::serializeStr(QVariantList{withNul, 1});
    // A conversion that went through a zero-terminated string would break off after the a.
    QCOMPARE(json, QStringLiteral("[\"") + withNul + QStringLiteral("\",1]"));
    QCOMPARE(QtJson::parse(json).toList().value(0).toString(), withNul);
}

void TestQtJson::prettyForm()
{
    QtJson::setPrettySerialize(true);
    QVERIFY(QtJson::isPrettySerialize());

    QCOMPARE(QtJson::serialize(QVariantMap{{"a", QVariantList{1, 2}}}),
             QByteArray("{\n    \"a\": [\n        1,\n        2\n    ]\n}"));
    // Empty containers stay on one line even in the pretty form, and the next check shows the same
    // for one standing alone.
    QCOMPARE(QtJson::serialize(QVariantMap{{"e", QVariantMap()}, {"l", QVariantList()}}),
             QByteArray("{\n    \"e\": {},\n    \"l\": []\n}"));
    QCOMPARE(QtJson::serialize(QVariantMap()), QByteArray("{}"));

    QtJson::setPrettySerialize(false);
    QCOMPARE(QtJson::serialize(QVariantMap{{"a", QVariantList{1, 2}}}), QByteArray(R"({"a":[1,2]})"));
}

void TestQtJson::dateFormats()
{
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9));
    QCOMPARE(QtJson::serialize(when), QByteArray(R"("Thu Feb 29 13:05:09 2024")"));

    QtJson::setDateFormat("yyyy-MM-dd");
    QtJson::setDateTimeFormat("yyyy-MM-dd HH:mm:ss");
    QCOMPARE(QtJson::getDateFormat(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(QtJson::getDateTimeFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The two formats are kept apart: the QDateTime takes the one with the time and the QDate the
    // other.
    QCOMPARE(QtJson::serialize(QVariantList{when, when.date()}),
             QByteArray(R"(["2024-02-29 13:05:09","2024-02-29"])"));
}

void TestQtJson::roundTripText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QByteArray>("compact");

    // Keys come out in sorted order, so a moves ahead of b although it was read second.
    QTest::newRow("pretty input") << "{\n  \"b\" : [ 1 , 2.5 ],\n  \"a\" : { \"x\" : null }\n}"
                                  << QByteArray(R"({"a":{"x":null},"b":[1,2.5]})");
    QTest::newRow("loose commas") << "[,1,,true,]" << QByteArray("[1,true]");
    // 1e5 was read as text and so returns in quotes, while 1.5e3 was read as a double and returns
    // as 1500.0, without its exponent.
    QTest::newRow("numbers keep their kind")
        << "[7,-7,4294967296,1e5,1.5e3,0.1]" << QByteArray(R"([7,-7,4294967296,"1e5",1500.0,0.1])");
    QTest::newRow("escapes normalised")
        << R"(["\u00e9\/\u0001\ud83d\ude00"])" << QByteArray("[\"é/\x01😀\"]");
}

void TestQtJson::roundTripText()
{
    QFETCH(QString, json);
    QFETCH(QByteArray, compact);

    bool success = false;
    const QVariant value = QtJson::parse(json, success);
    QVERIFY(success);
    const QByteArray written = QtJson::serialize(value);
    QCOMPARE(written, compact);
    // Once written, the text is stable: reading and writing it again must change nothing.
    QCOMPARE(QtJson::serialize(QtJson::parse(QString::fromUtf8(written))), written);
}

void TestQtJson::roundTripValue_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("proxy record") << QVariant(QVariantMap{{"authChecked", true},
                                                          {"displayName", QString::fromUtf8("代理\n1")},
                                                          {"host", "10.0.0.1"},
                                                          {"port", 8080u},
                                                          {"type", 1u},
                                                          {"password", QString(R"(p"a\ss)")}});
    // None of these needs more than the six significant digits that are written, so they come back
    // exactly.
    QTest::newRow("doubles of six digits") << QVariant(QVariantList{0.1, 0.5, 2.0, 1.5e6, -2.5e-9, 0.0});
    // Each value sits at the very end of the range of its type, so a reader that moved to the next
    // type one step early would return a different kind.
    QTest::newRow("integer limits") << QVariant(
        QVariantList{std::numeric_limits<int>::min(), std::numeric_limits<uint>::max(),
                     std::numeric_limits<qlonglong>::min(), std::numeric_limits<qulonglong>::max()});
    QTest::newRow("all controls and a surrogate pair")
        << QVariant(QVariantList{text({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                       16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}),
                                 text({0xd83d, 0xde00})});
}

void TestQtJson::roundTripValue()
{
    QFETCH(QVariant, value);

    bool success = false;
    const QVariant back = QtJson::parse(QtJson::serializeStr(value), success);
    QVERIFY(success);
    QCOMPARE(back, value);
    // Equality of variants crosses numeric types; the kinds must survive too.
    QCOMPARE(QtJson::serialize(back), QtJson::serialize(value));
}

void TestQtJson::cloneInsertAppend()
{
    // Hashes become maps all the way down through maps; an empty one inside becomes null.
    const QVariant source = QVariantHash{{"h", QVariantHash{{"x", 1}}}, {"e", QVariantMap()}};
    const QVariant copy = QtJson::clone(source);
    QCOMPARE(copy.userType(), int(QMetaType::QVariantMap));
    QCOMPARE(copy.toMap().value("h").userType(), int(QMetaType::QVariantMap));
    QVERIFY(!copy.toMap().value("e").isValid());
    QCOMPARE(QtJson::serialize(copy), QByteArray(R"({"e":null,"h":{"x":1}})"));
    // Nothing to rebuild from: an empty container gives an invalid value.
    QVERIFY(!QtJson::clone(QVariantMap()).isValid());
    QVERIFY(!QtJson::clone(QVariantHash()).isValid());
    QVERIFY(!QtJson::clone(QVariantList()).isValid());
    QVERIFY(!QtJson::clone(QStringList()).isValid());
    QCOMPARE(QtJson::clone(QVariantHash{{"k", 1}}).userType(), int(QMetaType::QVariantMap));
    // The string list comes back as a list of variants, not as a QStringList.
    QCOMPARE(QtJson::clone(QStringList{"a"}), QVariant(QVariantList{"a"}));
    QCOMPARE(QtJson::clone(5), QVariant(5));

    QVariant object = 5;
    // object is not a map, so the 5 is discarded and a new map begun, to which the second call
    // then adds. The hash handed in is stored as a map.
    QtJson::insert(object, "k", QVariantHash{{"x", 1}});
    QtJson::insert(object, "k2", "v");
    QCOMPARE(QtJson::serialize(object), QByteArray(R"({"k":{"x":1},"k2":"v"})"));
    QCOMPARE(object.toMap().value("k").userType(), int(QMetaType::QVariantMap));

    QVariant hash = QVariantHash{{"old", 1}};
    // Here the target changes from hash to map as well, but its old entry is kept.
    QtJson::insert(hash, "new", 2);
    QCOMPARE(hash, QVariant(QVariantMap{{"old", 1}, {"new", 2}}));

    QVariant array = "not a list";
    // append() likewise replaces a target that is not a list. The string list further down keeps
    // its element and becomes a list of variants, since it now has to hold a number.
    QtJson::append(array, 1);
    QtJson::append(array, "two");
    QCOMPARE(array, QVariant(QVariantList{1, "two"}));

    QVariant strings = QStringList{"a"};
    QtJson::append(strings, 2);
    QCOMPARE(strings, QVariant(QVariantList{"a", 2}));
}

void TestQtJson::builders()
{
    QVariantMap start{{"keep", true}};
    // The builder starts with the entries of the given map and overwrites a key that is set twice,
    // so n ends up as 2. Builders passed as values are taken in without a create() of their own.
    const QVariantMap built = QtJson::objectBuilder(start)
                                  ->set("n", 1)
                                  ->set("n", 2)
                                  ->set("list", QtJson::arrayBuilder()->add("x")->add(QtJson::objectBuilder()->set("y", 3)))
                                  ->set("inner", QtJson::objectBuilder())
                                  ->create();
    QCOMPARE(QtJson::serialize(built), QByteArray(R"({"inner":{},"keep":true,"list":["x",{"y":3}],"n":2})"));

    QVariantList first{0};
    const QVariantList list = QtJson::arrayBuilder(first)->add(QtJson::arrayBuilder())->create();
    QCOMPARE(QtJson::serialize(list), QByteArray("[0,[]]"));

    // A created builder waits for the next builder of its class, which deletes it.
    QtJson::BuilderJsonObject* done = QtJson::objectBuilder();
    done->create();
    QVERIFY(QtJson::BuilderJsonObject::created_list.contains(done));
    // Deletes done along with the rest of the list, so the pointer must not be used after this
    // line.
    QtJson::BuilderJsonObject* next = QtJson::objectBuilder();
    QVERIFY(QtJson::BuilderJsonObject::created_list.isEmpty());
    next->create();
    QCOMPARE(QtJson::BuilderJsonObject::created_list.size(), 1);
    QtJson::BuilderJsonArray* array = QtJson::arrayBuilder();
    // Builders of arrays leave the list of the object builders alone, so next is still waiting
    // there.
    QCOMPARE(QtJson::BuilderJsonObject::created_list.size(), 1);
    array->create();
}

void TestQtJson::fuzzRegressions()
{
    // Inputs the fuzzer once found faults with: none may crash, and whatever
    // reads must write back as valid JSON.
    const QDir folder(ZkTest::sourceDir() + "/fuzz/regressions");
    // A missing folder would list no files, and the loop would then pass without having checked
    // anything.
    QVERIFY(folder.exists());
    const QStringList names = folder.entryList(QDir::Files);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        bool success = false;
        const QVariant value = QtJson::parse(QString::fromUtf8(file.readAll()), success);
        // Input that does not parse has done its part once parse() has returned.
        if (!success)
            continue;
        const QByteArray written = QtJson::serialize(value);
        QVERIFY2(isStrictJson(written), qPrintable(name));
        // Control characters other than the five with a short escape are written raw, so a file
        // that parses must not hold one of them in its strings or this check fails.
        QVERIFY2(!hasRawControlByte(written), qPrintable(name));
        QCOMPARE(QtJson::serialize(QtJson::parse(QString::fromUtf8(written))), written);
    }
}

ZK_TEST_MAIN(TestQtJson)
#include "tst_qtjson.moc"
