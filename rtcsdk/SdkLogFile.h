#pragma once

#include <QFile>
#include <QString>
#include <mutex>

// The SDK's log file: one time-stamped line per call, from any thread;
// control characters in the text are escaped.
// Lines written while it is closed are dropped.
class SdkLogFile
{
public:
    bool open(const QString& path);
    void write(const char* text);
    void close();

private:
    std::mutex m_mutex;
    QFile m_file;
};
