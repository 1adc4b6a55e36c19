#pragma once

#include <QJsonObject>
#include <QString>

// How the stand-in's parts read their piece of the scenario file. A file that
// is not JSON reads as empty, so each part keeps its defaults.
namespace StandInScenarioFile {

enum Found
{
    Absent,
    Present,
    // There, but not an object; `error` says which.
    Malformed,
    // The file cannot be read; `error` says why.
    Unreadable,
};

// The scenario's bytes. Only a regular file of at most kMaxBytes is read, and
// it is opened without blocking, so that a pipe, a device or a huge file named
// as the scenario cannot hold up or swamp the SDK's start; false, with `error`
// saying why, otherwise.
constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
bool readBytes(const QString& path, QByteArray& bytes, QString& error);
// The file's top object; false, with `error` set, when it cannot be read.
bool readRoot(const QString& path, QJsonObject& root, QString& error);
// Lets the file kept from the last read go, once the parts that read it as
// the SDK starts have read; a later read parses it again.
void forget();
// The object `name` of `root`.
Found objectIn(const QJsonObject& root, const char* name, QJsonObject& object, QString& error);
// The object `name` of the file at `path`.
Found readObject(const QString& path, const char* name, QJsonObject& object, QString& error);

} // namespace StandInScenarioFile
