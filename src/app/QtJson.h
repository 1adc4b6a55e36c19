#pragma once

#include <QByteArray>
#include <QString>
#include <QQueue>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// JSON over Qt variants: an object is a QVariantMap, an array a QVariantList.
//
// The reader is lenient (commas optional, trailing text ignored) but bounded:
// input nested deeper than maxNestingDepth fails instead of exhausting the stack.
// The writer is compact unless pretty output is on, with object keys ascending;
// only the quote, the backslash and five control characters are escaped.
//
// The settings below are process-wide and unsynchronised: change them only
// while no other thread reads or writes JSON.
namespace QtJson {

// Arrays and objects nested deeper than this make parse() fail.
constexpr int maxNestingDepth = 512;

QVariant parse(const QString& json);
// success is false for malformed input; the result is then the failure value
// of the outermost value (an empty map for an object, an empty list for an array).
QVariant parse(const QString& json, bool& success);

// UTF-8 JSON text, or a null QByteArray when some nested value cannot be written.
QByteArray serialize(const QVariant& data);
// level is the nesting depth of data, used for the pretty form's indentation.
QByteArray serialize(const QVariant& data, bool& success, int level = 0);
QString serializeStr(const QVariant& data);
QString serializeStr(const QVariant& data, bool& success);

void setPrettySerialize(bool enabled);
bool isPrettySerialize();
// Formats for QDate and QDateTime values; empty means Qt::TextDate.
void setDateFormat(const QString& format);
QString getDateFormat();
void setDateTimeFormat(const QString& format);
QString getDateTimeFormat();

// A deep copy in which hashes become maps and string lists become variant lists.
QVariant clone(const QVariant& data);
// v becomes a map (kept if it already holds one) with key set to clone(value).
void insert(QVariant& v, const QString& key, const QVariant& value);
// v becomes a list (kept if it already holds one) with value appended.
void append(QVariant& v, const QVariant& value);

class BuilderJsonArray;

// Builds a QVariantMap with chained calls: objectBuilder()->set("a", 1)->set("b", 2)->create().
// Builders live on the heap; create() hands the builder back to the class,
// and the next builder of the class constructed deletes it. Not thread-safe.
class BuilderJsonObject
{
public:
    BuilderJsonObject();
    explicit BuilderJsonObject(QVariantMap& map);

    BuilderJsonObject* set(const QString& key, const QVariant& value);
    BuilderJsonObject* set(const QString& key, BuilderJsonObject* other);
    BuilderJsonObject* set(const QString& key, BuilderJsonArray* other);
    QVariantMap create();

    // Builders whose create() was called, deleted by the next constructor.
    static QQueue<BuilderJsonObject*> created_list;

private:
    QVariantMap obj;
};

// Builds a QVariantList with chained calls: arrayBuilder()->add(1)->add("x")->create().
class BuilderJsonArray
{
public:
    BuilderJsonArray();
    explicit BuilderJsonArray(QVariantList& list);

    BuilderJsonArray* add(const QVariant& value);
    BuilderJsonArray* add(BuilderJsonObject* other);
    BuilderJsonArray* add(BuilderJsonArray* other);
    QVariantList create();

    static QQueue<BuilderJsonArray*> created_list;

private:
    QVariantList array;
};

BuilderJsonObject* objectBuilder();
BuilderJsonObject* objectBuilder(QVariantMap& map);
BuilderJsonArray* arrayBuilder();
BuilderJsonArray* arrayBuilder(QVariantList& list);

} // namespace QtJson
