/*
 * Swaps in a Qt message handler for the guard's lifetime. The handler is a plain function without
 * an object, so its state sits in globals, and only one guard may live at a time.
 */
#include "shell/ZkPlatformStartGuard.h"

#include "shell/ZkDisplayCheck.h"

namespace {
QtMessageHandler g_previous = nullptr;
std::function<void(const QString&)> g_noDisplay;
QString g_reason;
} // namespace

ZkPlatformStartGuard::ZkPlatformStartGuard(int argc, char** argv,
                                           std::function<void(const QString& reason)> noDisplay)
{
    g_noDisplay = std::move(noDisplay);
    // Callback and reason are ready before the handler that reads them is installed.
    g_reason = ZkDisplayCheck::connectionLost(argc, argv);
    g_previous = qInstallMessageHandler(&ZkPlatformStartGuard::_onMessage);
}

ZkPlatformStartGuard::~ZkPlatformStartGuard()
{
    // The handler goes first, then the callback it uses.
    qInstallMessageHandler(g_previous);
    g_noDisplay = nullptr;
}

void ZkPlatformStartGuard::_onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's words when no platform could be started, just before its abort:
    // the user reads ours instead.
    if (type == QtFatalMsg && g_noDisplay && text.contains(QLatin1String("no Qt platform plugin could be initialized")))
        g_noDisplay(g_reason);
    if (g_previous)
        g_previous(type, context, text);
}
