#pragma once

#include "PackageTools.h"
#include "support/ClientProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <csignal>

// Looking at an installed client from outside: its window's icon and class
// as the X server holds them, and what its process has loaded.
namespace PackageClient {

// The client's environment for an installed run: the generic edition's
// sign-in form, and the stand-in's scenario beside the installed library.
inline ClientProcess client(const QString& home)
{
    ClientProcess client(home);
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
    env.remove(QStringLiteral("ZK_RTCSDK_SCENARIO"));
    env.remove(QStringLiteral("ZK_ELEVATION_PROGRAM"));
    client.setEnvironment(env);
    return client;
}

inline QString xprop(const QString& window, const QStringList& arguments)
{
    QString output;
    PackageTools::run(QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), window} + arguments, &output, 20000);
    return output;
}

// The largest of the window's _NET_WM_ICON pictures (non-premultiplied
// ARGB, as the property holds them); a null image when there is none.
inline QImage windowIcon(const QString& window)
{
    const QString text = xprop(window, {QStringLiteral("-notype"), QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    const QStringList values = text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QImage largest;
    for (int i = 0; i + 1 < values.size();) {
        const int width = values.at(i).trimmed().toInt();
        const int height = values.at(i + 1).trimmed().toInt();
        if (width <= 0 || height <= 0 || i + 2 + width * height > values.size())
            return {};
        if (width * height > largest.width() * largest.height()) {
            largest = QImage(width, height, QImage::Format_ARGB32);
            for (int p = 0; p < width * height; ++p)
                largest.setPixel(p % width, p / width, values.at(i + 2 + p).trimmed().toUInt());
        }
        i += 2 + width * height;
    }
    return largest;
}

// The class half of the window's WM_CLASS.
inline QString windowClass(const QString& window)
{
    const QRegularExpression pattern(QStringLiteral("WM_CLASS\\S* = \"[^\"]*\", \"([^\"]*)\""));
    return pattern.match(xprop(window, {QStringLiteral("WM_CLASS")})).captured(1);
}

// Files of our own libraries the process has mapped.
inline QStringList loadedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    const QRegularExpression ours(QStringLiteral("(/\\S*/lib(zk_\\w+|rtcsdk)\\.so)$"));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = ours.match(QString::fromLocal8Bit(line)).captured(1);
        if (!path.isEmpty() && !found.contains(path))
            found << path;
    }
    return found;
}

// Ids of the processes running `program` (the installed client of one root).
inline QList<qint64> processesOf(const QString& program)
{
    QList<qint64> found;
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            found << pid;
    }
    return found;
}

inline void terminate(const QString& program)
{
    for (qint64 pid : processesOf(program))
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

} // namespace PackageClient
