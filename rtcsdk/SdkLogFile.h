#pragma once

#include <QFile>
#include <QString>
#include <mutex>

// The SDK's log file: one time-stamped line per call, from any thread;
// control characters in the text are escaped.
// Lines written while it is closed are dropped.
//
// A meeting logs every tile paint, so the file is bounded as an SDK bounds
// its own: past maxBytes it becomes "<name>.1", the older ones move up to
// "<name>.<keptFiles>", the oldest goes, and a new file starts.
class SdkLogFile
{
public:
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kKeptFiles = 3;

    explicit SdkLogFile(qint64 maxBytes = kMaxBytes, int keptFiles = kKeptFiles);

    bool open(const QString& path);
    void write(const char* text);
    void close();

private:
    bool _openLocked();
    void _rotateLocked();

    const qint64 m_maxBytes;
    const int m_keptFiles;
    std::mutex m_mutex;
    QString m_path;
    qint64 m_size = 0;
    QFile m_file;
};
