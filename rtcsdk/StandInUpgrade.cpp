/*
 * Turns the scenario's description of a client upgrade into answers to version checks and into a
 * package copy on disk. load() fills the fields that the other methods read, so it comes first. A
 * download then calls copyChunk() with index 0 up to chunks - 1, once each and in that order,
 * because the first call truncates the target and the later ones append. corruptTarget() expects
 * the finished copy. Delays and failure settings are only stored here, for the code that drives
 * the download.
 */
#include "StandInUpgrade.h"

#include "StandInLoopbackFetch.h"
#include "StandInScenarioFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

// Resets the object first, so a missing or malformed "upgrade" object leaves the defaults and not
// the values of an earlier load. A missing object still counts as success.
bool StandInUpgrade::load(const QString& path, QString& error)
{
    *this = StandInUpgrade();
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "upgrade", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    StandInUpgrade loaded;
    loaded.resultCode = object.value(QLatin1String("resultCode")).toInt(0);
    loaded.version = object.value(QLatin1String("version")).toString().toStdString();
    loaded.releaseNote = object.value(QLatin1String("releaseNote")).toString().toStdString();
    loaded.minVersion = object.value(QLatin1String("minVersion")).toInt(0);
    for (const QJsonValue& platform : object.value(QLatin1String("platforms")).toArray())
        loaded.platforms.push_back(platform.toString().toStdString());
    loaded.fileName = object.value(QLatin1String("packageName")).toString().toStdString();
    const QString source = object.value(QLatin1String("package")).toString();
    // A loopback address is kept as written. Any other path is resolved against the scenario
    // file's folder: "pkg/a.bin" named in /tmp/s.json becomes /tmp/pkg/a.bin, while an absolute
    // path stays as it is.
    if (StandInLoopbackFetch::isLoopbackAddress(source))
        loaded.source = source;
    else if (!source.isEmpty())
        loaded.source = QDir(QFileInfo(path).absolutePath()).absoluteFilePath(source);
    loaded.md5 = object.value(QLatin1String("md5")).toString().toStdString();
    // Without a given md5 the local package is read whole and hashed. If it cannot be opened, md5
    // stays empty and load() still succeeds; the trouble only shows when copyChunk() returns
    // false.
    if (loaded.md5.empty() && !loaded.source.isEmpty()) {
        QFile package(loaded.source);
        if (package.open(QIODevice::ReadOnly))
            loaded.md5 = QCryptographicHash::hash(package.readAll(), QCryptographicHash::Md5).toHex().toStdString();
    }
    // Capped like the other delays, so that a slip cannot hang the client.
    loaded.delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(50), 10000);
    // At least 1, because copyChunk() divides by it.
    loaded.chunks = qBound(1, object.value(QLatin1String("chunks")).toInt(10), 1000);
    loaded.chunkMs = qBound(0, object.value(QLatin1String("chunkMs")).toInt(100), 10000);
    loaded.failCode = object.value(QLatin1String("failCode")).toInt(0);
    loaded.corrupt = object.value(QLatin1String("corrupt")).toBool(false);
    loaded.connectionLossAtChunk = object.value(QLatin1String("connectionLossAtChunk")).toInt(-1);
    *this = loaded;
    return true;
}

bool StandInUpgrade::offersFor(const std::string& platform) const
{
    return platforms.empty() || std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
}

KorvSDK::ZkUpgradeCheckResult StandInUpgrade::checkAnswer(const std::string& platform) const
{
    KorvSDK::ZkUpgradeCheckResult result;
    result.resultCode = resultCode;
    // Another platform gets the result code alone; the other fields keep what the record starts
    // with.
    if (!offersFor(platform))
        return result;
    result.texts[0] = KorvSDK::ZkString(fileName.c_str());
    result.texts[2] = KorvSDK::ZkString(version.c_str());
    result.texts[3] = KorvSDK::ZkString(releaseNote.c_str());
    result.texts[4] = KorvSDK::ZkString(md5.c_str());
    result.texts[5] = KorvSDK::ZkString(fileName.empty() ? "" : "app");
    result.values[2] = minVersion;
    return result;
}

QString StandInUpgrade::packageFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("app"));
}

QString StandInUpgrade::targetPath() const
{
    // The service names the file; whatever it says, the stand-in writes only
    // inside the folder.
    const QString name = QFileInfo(QString::fromStdString(fileName)).fileName();
    // Only the last part of the name counts: "../../setup.bin" ends up as setup.bin in the folder.
    // An empty name, or one ending in a slash, gives an empty path, which copyChunk() answers with
    // false.
    return name.isEmpty() ? QString() : QDir(packageFolder()).filePath(name);
}

bool StandInUpgrade::copyChunk(int index) const
{
    const QString target = targetPath();
    if (target.isEmpty())
        return false;
    QDir().mkpath(packageFolder());
    // A package on a loopback page is fetched whole at the first chunk and
    // then handed out in chunks like a local one.
    QString from = source;
    if (StandInLoopbackFetch::isLoopbackAddress(source)) {
        from = target + QStringLiteral(".fetched");
        if (index == 0 && !StandInLoopbackFetch::fetch(source, from))
            return false;
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(index == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
        return false;
    // Multiplying before dividing spreads the remainder, so the chunks join without gaps: 1005
    // bytes in 10 chunks give 0-100, 100-201 and so on, and the last ends at exactly 1005.
    const qint64 size = in.size();
    const qint64 begin = size * index / chunks;
    const qint64 end = size * (index + 1) / chunks;
    in.seek(begin);
    const bool copied = out.write(in.read(end - begin)) == end - begin;
    // The fetched copy serves every chunk, so it goes only after the last one or after a failed
    // write.
    if (from != source && (index + 1 == chunks || !copied))
        QFile::remove(from);
    return copied;
}

bool StandInUpgrade::corruptTarget() const
{
    QFile out(targetPath());
    // ReadWrite keeps the content but creates a missing file, which the size test then turns away.
    if (!out.open(QIODevice::ReadWrite) || out.size() == 0)
        return false;
    out.seek(out.size() / 2);
    char byte = 0;
    out.getChar(&byte);
    out.seek(out.size() / 2);
    // XOR with a non-zero value always changes the byte and keeps the file's length, so only the
    // content differs. A second call would restore it.
    return out.putChar(static_cast<char>(byte ^ 0x5A));
}
