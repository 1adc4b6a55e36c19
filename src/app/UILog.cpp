/*
 * Formats a printf-style message into a temporary heap buffer, puts the tag in front and passes
 * the line to the service backend's log as UTF-8.
 */
#include "app/UILog.h"

#include "app/ZkServiceBackend.h"

#include <QString>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

namespace {
constexpr int kBufferSize = 500;
}

void UILogImpl(const char* tag, int level, const char* format, ...)
{
    Q_UNUSED(level)
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
    // The nothrow allocation yields null on failure, and the message is then dropped.
    if (!buffer)
        return;
    buffer[0] = '\0';
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.get(), kBufferSize, format, arguments);
    va_end(arguments);
    buffer[kBufferSize - 1] = '\0';

    // A cut inside a multi-byte character decodes to a replacement character.
    const QString line = QLatin1String(tag) + QLatin1Char(' ') + QString::fromUtf8(buffer.get());
    ZkServiceBackend::instance()->log(line.toUtf8().constData());
}
