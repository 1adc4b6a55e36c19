#include "app/ZkMessageLog.h"

#include "app/ZkLogEscape.h"
#include "app/ZkServiceBackend.h"

#include <QByteArray>

#include <cstdio>

namespace {
bool g_toTerminal = false;

const char* typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

void writeToTerminal(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A message raised while logging one must not come back here.
    static thread_local bool busy = false;
    if (busy)
        return;
    busy = true;
    QByteArray line = QByteArrayLiteral("Qt ") + typeName(type);
    if (context.category && qstrcmp(context.category, "default") != 0)
        line += QByteArrayLiteral(" ") + context.category;
    // Escaped here already, so that a NUL shows rather than cuts the line.
    line += QByteArrayLiteral(": ") + ZkLogEscape::escaped(text.toUtf8());
    ZkServiceBackend::instance()->log(line.constData());
    // A fatal message ends the process: the reason must be seen somewhere.
    if (g_toTerminal || type == QtFatalMsg)
        writeToTerminal(line);
    busy = false;
}
} // namespace

QtMessageHandler ZkMessageLog::install()
{
    g_toTerminal = !qEnvironmentVariableIsEmpty("ZK_LOG_TO_TERMINAL");
    return qInstallMessageHandler(handleMessage);
}

void ZkMessageLog::tellUser(const QString& text)
{
    const QByteArray line = text.toUtf8();
    writeToTerminal(line);
    ZkServiceBackend::instance()->log((QByteArrayLiteral("UI ") + line).constData());
}
