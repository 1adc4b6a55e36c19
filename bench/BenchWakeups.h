#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Times the threads of this process went to sleep, and so woke again: the
// voluntary context switches of the threads alive now, summed.
inline long processWakeups()
{
    long total = 0;
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
    }
    return total;
}
